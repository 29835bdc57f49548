#include "game/PlayerSystems/PlayerThrow.h"
#include "game/PlayerSystems/UserInput.h"

#include <gtest/gtest.h>

#include "game/PlayerSystems/PlayerCharacterFixture.h"
#include "platform/input/TouchInput.h"
#include "platform/screen/Screen.h"

namespace app {
namespace {

// The bot's arithmetic (the throw's power for the aim point, the input's drag for a power) against the
// game's own throw: the power puts the target point on the aim point, and the drag sets that power
// through the real touch input.
class AutoplayerThrowTest : public VALMOR::PlayerSystems::testing::PlayerCharacterFixture,
                            public ::testing::WithParamInterface<float> {};

TEST_P(AutoplayerThrowTest, ItsDragSetsThePowerThatAimsAtTheAimPoint) {
    Build();
    aim->transform().SetPosition({0.0f, 3.0f, GetParam()});
    Ready();
    const float power =
        VALMOR::PlayerSystems::PlayerThrow::PowerOnTheAimPoint(thrower->GetLevelStepDistance());
    const float drag = input->DragPixelsTo(power, engine.screen().height());
    engine.touch().Press(0, {300.0f, 200.0f});
    Frame();
    for (int step = 1; step <= 4; ++step) {
        engine.touch().MoveTo(0, {300.0f, 200.0f + drag * static_cast<float>(step) / 4.0f});
        Frame();
    }
    EXPECT_NEAR(input->MasterValue(), power, 1e-4f);
    EXPECT_NEAR(thrower->GetTargetForThrowPower().z, GetParam(), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(AimPoints, AutoplayerThrowTest, ::testing::Values(4.0f, 6.5f, 10.0f),
                         [](const ::testing::TestParamInfo<float>& info) {
                             return "At" + std::to_string(static_cast<int>(info.param * 10.0f)) +
                                    "Decimetres";
                         });

}  // namespace
}  // namespace app
