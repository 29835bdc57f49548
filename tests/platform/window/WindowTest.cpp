/*
 * Drives a window on an offscreen GL driver. The input tests put events on SDL's queue, Pump hands
 * them to the engine and runs one frame, and the checks then read the engine's input state or the
 * window's own flags. A pushed event shows nowhere before Pump, so the pump must come between push
 * and check. The last test uses no events: it draws with GL and reads the pixels back.
 */
#include "platform/window/Window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "support/OffscreenWindow.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/input/Key.h"
#include "platform/input/Keyboard.h"
#include "platform/input/TouchInput.h"
#include "platform/screen/Screen.h"

namespace platform {
namespace {

// GL on Mesa's software renderer through EGL: no X server needed.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        offscreen_.emplace();
        window_ = offscreen_->window();
        // A skip in SetUp keeps the test body from running, so the bodies use window_ without a
        // null check.
        if (!window_) GTEST_SKIP() << "no GL window on the offscreen driver: " << offscreen_->problem();
    }
    void TearDown() override { offscreen_.reset(); }

    // SDL returns 1 for a queued event, 0 for a filtered one and a negative number on error, so
    // only 1 will do.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    static void PushFinger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event event{};
        // SDL gives touch positions as fractions of the window, 0 to 1, with y growing downwards.
        event.tfinger = {type, SDL_GetTicks(), 1, id, x, y, 0.0f, 0.0f, 1.0f, 0};
        Push(event);
    }
    static void PushKey(Uint32 type, SDL_Keycode key) {
        SDL_Event event{};
        event.key.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = key;
        Push(event);
    }
    // One frame of the engine on what the window received.
    void Pump() {
        window_->PumpEvents(engine_);
        engine_.Frame(1.0f / 60.0f);
    }
    std::vector<std::uint8_t> Read(int& width, int& height) {
        std::vector<std::uint8_t> rgba;
        window_->ReadPixels(rgba, width, height);
        return rgba;
    }

    std::optional<platform::test::OffscreenWindow> offscreen_;
    // Comes from offscreen_, so it is not to be used once TearDown has reset that.
    Window* window_ = nullptr;
    Engine engine_;
};

TEST_F(WindowTest, FingersReachTheEngineInWindowPixelsWithYUp) {
    Pump();
    // The camera and the UI measure in the touch layer's screen size: the window's.
    EXPECT_EQ(engine_.screen().width(), 540);
    EXPECT_EQ(engine_.screen().height(), 1170);

    // Expected x is 0.25 * 540 = 135. The engine's y grows upwards, so it is (1 - 0.75) * 1170 =
    // 292.5.
    PushFinger(SDL_FINGERDOWN, 3, 0.25f, 0.75f);
    Pump();
    ASSERT_EQ(engine_.touch().fingers().size(), 1u);
    const Finger& finger = *engine_.touch().fingers()[0];
    EXPECT_EQ(finger.id(), 3);
    EXPECT_TRUE(finger.IsTouching());
    EXPECT_FLOAT_EQ(finger.screenPosition().x, 135.0f);
    EXPECT_FLOAT_EQ(finger.screenPosition().y, 292.5f);

    // The reference taken above is read again after this pump, so the motion has to update the
    // same Finger object.
    PushFinger(SDL_FINGERMOTION, 3, 0.5f, 0.5f);
    Pump();
    EXPECT_FLOAT_EQ(finger.screenPosition().x, 270.0f);
    EXPECT_FLOAT_EQ(finger.screenPosition().y, 585.0f);

    PushFinger(SDL_FINGERUP, 3, 0.5f, 0.5f);
    Pump();
    // A lifted finger is still listed in the frame of its release, only no longer touching.
    ASSERT_EQ(engine_.touch().fingers().size(), 1u);
    EXPECT_FALSE(engine_.touch().fingers()[0]->IsTouching());
}

TEST_F(WindowTest, KeysScreenshotAndClose) {
    PushKey(SDL_KEYDOWN, SDLK_g);
    PushKey(SDL_KEYDOWN, SDLK_7);
    PushKey(SDL_KEYDOWN, SDLK_F12);
    Pump();
    EXPECT_TRUE(engine_.keyboard().GetKeyDown(Key::G));
    EXPECT_TRUE(engine_.keyboard().GetKeyDown(Key::Digit7));
    EXPECT_FALSE(engine_.keyboard().GetKeyDown(Key::H));
    EXPECT_TRUE(window_->TakeScreenshotRequest());
    EXPECT_FALSE(window_->TakeScreenshotRequest()) << "one press, one screenshot";
    EXPECT_FALSE(window_->quitRequested());

    PushKey(SDL_KEYUP, SDLK_g);
    Pump();
    // In the frame of the release GetKeyUp is true while GetKey is already false.
    EXPECT_TRUE(engine_.keyboard().GetKeyUp(Key::G));
    EXPECT_FALSE(engine_.keyboard().GetKey(Key::G));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    Pump();
    EXPECT_TRUE(window_->quitRequested());
}

TEST_F(WindowTest, ReadsBackTheFrameTopRowFirst) {
    int width = 0;
    int height = 0;
    window_->DrawableSize(width, height);
    ASSERT_GE(width, 540);
    ASSERT_GE(height, 1170);
    // Blue below, red on the top half.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    // GL counts rows from the bottom, so the top half starts at height / 2. Taking height - height
    // / 2 rows covers the extra row of an odd height.
    glScissor(0, height / 2, width, height - height / 2);
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    int readWidth = 0;
    int readHeight = 0;
    const std::vector<std::uint8_t> rgba = Read(readWidth, readHeight);
    ASSERT_EQ(readWidth, width);
    ASSERT_EQ(readHeight, height);
    ASSERT_EQ(rgba.size(), static_cast<std::size_t>(width) * height * 4);
    const auto pixel = [&](int x, int y) {
        // Row 0 is the top one here, the reverse of GL's order.
        const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 4;
        return std::vector<int>{rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
    };
    EXPECT_EQ(pixel(0, 0), (std::vector<int>{255, 0, 0, 255}));
    // The last red row: with a height of 1170 it is row 584 from the top, which is GL row 585,
    // where the scissor box begins.
    EXPECT_EQ(pixel(width - 1, height / 2 - 1), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(pixel(width - 1, height - 1), (std::vector<int>{0, 0, 255, 255}));
    // Swapping comes after the reading because the back buffer's content is undefined once it has
    // been swapped.
    window_->Swap();
}

}  // namespace
}  // namespace platform
