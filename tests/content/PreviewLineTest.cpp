#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "game/Core/ConfigAssets/SO_BasicSettings.h"
#include "game/Core/ConfigAssets/SO_Level.h"
#include "game/PlayerSystems/Player.h"
#include "game/PlayerSystems/PlayerThrow.h"
#include "game/PlayerSystems/UserInput.h"
#include "platform/input/TouchInput.h"
#include "platform/render/LineRenderer.h"
#include "support/ShippedLevel.h"

namespace content {
namespace {

using platform::Color;
using platform::Vector2;

// The shipped player's preview line on level 1, and a finger to aim with.
class PreviewLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.ready());
        player = game.engine().FindObjectOfType<VALMOR::PlayerSystems::Player>();
        ASSERT_NE(player, nullptr);
        input = game.engine().FindObjectOfType<VALMOR::PlayerSystems::UserInput>();
        ASSERT_NE(input, nullptr);
        line = player->gameObject().GetComponentInChildren<platform::LineRenderer>(true);
        ASSERT_NE(line, nullptr);
    }

    // Holds the finger `pixels` above where it went down, over a few frames.
    void DragTo(float pixels) {
        if (!down) {
            game.engine().touch().Press(0, kStart);
            game.Frames(2);
            down = true;
        }
        game.engine().touch().MoveTo(0, kStart + Vector2(0.0f, pixels));
        game.Frames(3);
    }
    float MostOpaque() const {
        float most = 0.0f;
        for (const auto& key : line->colorGradient().alphaKeys()) most = std::max(most, key.alpha);
        return most;
    }

    static constexpr Vector2 kStart{0.5f * harness::GameHarness::kWidth,
                                    0.3f * harness::GameHarness::kHeight};
    support::ShippedLevel game;
    VALMOR::PlayerSystems::Player* player = nullptr;
    VALMOR::PlayerSystems::UserInput* input = nullptr;
    platform::LineRenderer* line = nullptr;
    bool down = false;
};

TEST_F(PreviewLineTest, IsFaintBelowTheLeastThrowingPowerAndFullFromIt) {
    const float least = player->PlayerThrow().minimumThrowPower;
    // 100 px up a phone's screen does not yet reach the least power.
    DragTo(100.0f);
    ASSERT_TRUE(line->isActiveAndEnabled()) << "no preview while aiming";
    ASSERT_LT(input->MasterValue(), least);
    EXPECT_LE(MostOpaque(), 0.25f) << "at power " << input->MasterValue();

    struct Case {
        const char* what;
        float power;
    };
    for (const Case& c : {Case{"the least power", least}, Case{"full power", 1.0f}}) {
        SCOPED_TRACE(c.what);
        // A pixel past the exact drag, so rounding of the finger's position cannot leave it short.
        DragTo(input->DragPixelsTo(c.power, harness::GameHarness::kHeight) + (c.power < 1.0f ? 1.0f : 0.0f));
        ASSERT_GE(input->MasterValue(), least);
        EXPECT_FLOAT_EQ(MostOpaque(), 1.0f) << "at power " << input->MasterValue();
    }

    // Back below it, faint again.
    DragTo(input->DragPixelsTo(least, harness::GameHarness::kHeight) - 20.0f);
    ASSERT_LT(input->MasterValue(), least);
    EXPECT_LE(MostOpaque(), 0.25f);
}

// Relative luminance of an sRGB colour and the contrast ratio of two (1 to 21), as the web's
// accessibility guidelines define them.
float Luminance(const Color& c) {
    const auto linear = [](float v) {
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}
float Contrast(const Color& a, const Color& b) {
    const float la = Luminance(a);
    const float lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
Color Over(const Color& top, float alpha, const Color& under) {
    return {top.r * alpha + under.r * (1.0f - alpha), top.g * alpha + under.g * (1.0f - alpha),
            top.b * alpha + under.b * (1.0f - alpha), 1.0f};
}

TEST_F(PreviewLineTest, StandsOutFromEveryLevelsSkyAlongItsWholeLength) {
    // As drawn at full power; what meets the sky is the outline where there is one.
    DragTo(input->DragPixelsTo(1.0f, harness::GameHarness::kHeight));
    const platform::Gradient& look = line->colorGradient();
    const auto& levels = game.pack().BasicSettings->GameLevels();
    ASSERT_FALSE(levels.empty());
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const Color sky = levels[i]->LevelEnvironmentConfig->LevelColorsSet->BackgroundColor;
        SCOPED_TRACE("level " + std::to_string(i + 1));
        float least = 21.0f;
        for (int k = 0; k <= 20; ++k) {
            const Color at = look.Evaluate(static_cast<float>(k) / 20.0f);
            const Color edge = line->outlineWidth > 0.0f
                                   ? Over(line->outlineColor, line->outlineColor.a * at.a, sky)
                                   : Over(at, at.a, sky);
            least = std::min(least, Contrast(edge, sky));
        }
        EXPECT_GE(least, 3.0f);
    }
}

}  // namespace
}  // namespace content
