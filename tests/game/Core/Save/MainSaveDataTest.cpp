/*
 * Checks the settings record on its own, without a store: its two flags start off,
 * SetDefaultValues turns them on, and the JSON text survives a round trip.
 */
#include "game/Core/Save/MainSaveData.h"

#include <gtest/gtest.h>

#include "game/Core/ConfigAssets/SO_BasicSettings.h"

namespace VALMOR::Core::Save {
namespace {

TEST(MainSaveDataTest, ANewRecordHasBothOffAndDefaultsTurnBothOn) {
    MainSaveData record;
    EXPECT_FALSE(record.SoundOn);
    EXPECT_FALSE(record.VibrationOn);
    record.SetDefaultValues(ConfigAssets::SO_BasicSettings{});
    EXPECT_TRUE(record.SoundOn);
    EXPECT_TRUE(record.VibrationOn);
}

TEST(MainSaveDataTest, JsonFormHasBothMembersInOrderWithoutWhitespaceAndReadsBack) {
    const struct {
        MainSaveData record;
        const char* json;
    } cases[] = {
        {{true, true}, R"({"SoundOn":true,"VibrationOn":true})"},
        {{true, false}, R"({"SoundOn":true,"VibrationOn":false})"},
        {{false, true}, R"({"SoundOn":false,"VibrationOn":true})"},
        {{false, false}, R"({"SoundOn":false,"VibrationOn":false})"},
    };
    // The text is compared character by character, so member order and spacing count as part of
    // the saved format. The four rows cover each combination of the flags, which would expose two
    // members being swapped.
    for (const auto& c : cases) {
        EXPECT_EQ(c.record.ToJson(), c.json);
        EXPECT_EQ(MainSaveData::FromJson(c.json), c.record) << c.json;
    }
}

}  // namespace
}  // namespace VALMOR::Core::Save
