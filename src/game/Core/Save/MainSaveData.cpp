/*
 * Converts the two-flag settings record to JSON text through a lookup table and back through a
 * parser; the member names in both places have to match for a saved record to load again.
 */
#include "game/Core/Save/MainSaveData.h"

#include <nlohmann/json.hpp>

namespace VALMOR::Core::Save {

void MainSaveData::SetDefaultValues(const ConfigAssets::SO_BasicSettings&) {
    SoundOn = true;
    VibrationOn = true;
}

std::string_view MainSaveData::ToJson() const {
    static constexpr std::string_view kTexts[2][2] = {
        {R"({"SoundOn":false,"VibrationOn":false})", R"({"SoundOn":false,"VibrationOn":true})"},
        {R"({"SoundOn":true,"VibrationOn":false})", R"({"SoundOn":true,"VibrationOn":true})"}};
    // Sound is the first index and vibration the second: sound on with vibration off picks
    // kTexts[1][0].
    return kTexts[SoundOn ? 1 : 0][VibrationOn ? 1 : 0];
}

std::optional<MainSaveData> MainSaveData::FromJson(std::string_view text) {
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    // With exceptions off, invalid text parses to a discarded value, which is not an object
    // either.
    if (!json.is_object()) return std::nullopt;
    MainSaveData record;
    const auto read = [&json](const char* name, bool& field) {
        const auto found = json.find(name);
        // {"SoundOn":1,"VibrationOn":true} leaves SoundOn false and sets VibrationOn.
        if (found != json.end() && found->is_boolean()) field = found->get<bool>();
    };
    read("SoundOn", record.SoundOn);
    read("VibrationOn", record.VibrationOn);
    return record;
}

}  // namespace VALMOR::Core::Save
