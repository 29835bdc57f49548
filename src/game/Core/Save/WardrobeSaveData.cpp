/*
 * Turns the owned list and the worn map into JSON text and back. Each reader clears its container
 * first, parses without exceptions, keeps the usable names and counts the others. The result is a
 * phrase for the caller to log, empty when no entry was refused.
 */
#include "game/Core/Save/WardrobeSaveData.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

namespace VALMOR::Core::Save {

namespace {

// Worded to follow the key in the caller's message: saved "OwnedLooks" holds 2 entries that are
// not look names.
std::string Skipped(int count) {
    return count == 1
               ? std::string("holds 1 entry that is not a look name; it counts for nothing")
               : fmt::format("holds {} entries that are not look names; they count for nothing", count);
}

// Names read from a save are valid UTF-8 (the parser refuses anything else), but a name set in code
// might not be: it is written with replacement characters rather than failing the save.
std::string Dump(const nlohmann::json& json) {
    // An indent of -1 selects the compact form, and the false keeps non-ASCII characters as UTF-8
    // instead of escaping them.
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::string WardrobeSaveData::OwnedToJson() const {
    return Dump(nlohmann::json(Owned));
}

std::string WardrobeSaveData::WornToJson() const {
    return Dump(nlohmann::json(Worn));
}

std::string WardrobeSaveData::ReadOwned(std::string_view text) {
    Owned.clear();
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    // This also catches invalid JSON, which parses to a discarded value.
    if (!json.is_array()) return "is not a JSON list of look names; nothing in it counts";
    int bad = 0;
    for (const nlohmann::json& entry : json) {
        // The type test must come first, since get_ref to a string throws on an entry of another
        // type.
        if (!entry.is_string() || entry.get_ref<const std::string&>().empty()) {
            ++bad;
            continue;
        }
        const std::string& name = entry.get_ref<const std::string&>();
        // The first occurrence keeps its place: ["a","b","a"] gives a, b. A repeat is not counted
        // as bad, so it causes no warning.
        if (std::find(Owned.begin(), Owned.end(), name) == Owned.end()) Owned.push_back(name);
    }
    return bad == 0 ? std::string() : Skipped(bad);
}

std::string WardrobeSaveData::ReadWorn(std::string_view text) {
    Worn.clear();
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!json.is_object()) return "is not a JSON object of look names by slot; nothing in it counts";
    int bad = 0;
    // Slot names are not checked, so an entry for an unknown slot is kept and written out again by
    // WornToJson.
    for (const auto& [slot, entry] : json.items()) {
        if (!entry.is_string() || entry.get_ref<const std::string&>().empty()) {
            ++bad;
            continue;
        }
        Worn[slot] = entry.get<std::string>();
    }
    return bad == 0 ? std::string() : Skipped(bad);
}

}  // namespace VALMOR::Core::Save
