#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace VALMOR::Core::Save {

// What the player bought in the shop and what they wear, as saved: the names of the owned looks, and
// for each slot ("Uniform", "Skin", "Ball") the name of the look worn there. The save store reads and
// writes it; the shop decides which names mean something.
struct WardrobeSaveData {
    // In the order bought, without repeats.
    std::vector<std::string> Owned;
    // Slot name to look name; a slot without an entry wears its default.
    std::map<std::string, std::string> Worn;

    // ["uniform_red","ball_sky"], no whitespace.
    std::string OwnedToJson() const;
    // {"Ball":"ball_sky","Uniform":"uniform_red"}, members in name order, no whitespace.
    std::string WornToJson() const;

    // Reads `text` into Owned, replacing it. Entries that are not names, and repeats, are dropped;
    // text that is not a JSON list leaves Owned empty. Returns what was wrong ("" when nothing was),
    // for the caller's one warning: "holds 1 entry that is not a look name; it counts for nothing".
    std::string ReadOwned(std::string_view text);
    // The same for Worn, from a JSON object of names.
    std::string ReadWorn(std::string_view text);

    friend bool operator==(const WardrobeSaveData&, const WardrobeSaveData&) = default;
};

}  // namespace VALMOR::Core::Save
