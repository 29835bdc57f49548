#pragma once

#include <optional>
#include <string_view>

namespace VALMOR::Core::ConfigAssets {
struct SO_BasicSettings;
}

namespace VALMOR::Core::Save {

// The saved settings record. A new record has both settings off.
struct MainSaveData {
    bool SoundOn = false;
    bool VibrationOn = false;

    // Both on; the settings are not read.
    void SetDefaultValues(const ConfigAssets::SO_BasicSettings& basicSettings);

    // {"SoundOn":true,"VibrationOn":true}: these two members in this order, no whitespace. One of four
    // fixed texts, so a save builds nothing.
    std::string_view ToJson() const;
    // Members in any order; a missing (or non-boolean) member stays false and others are ignored.
    // nullopt when the text yields no record: the literal null, invalid JSON, or not an object.
    static std::optional<MainSaveData> FromJson(std::string_view text);

    friend bool operator==(const MainSaveData&, const MainSaveData&) = default;
};

}  // namespace VALMOR::Core::Save
