#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "content/ContentDirectory.h"
#include "content/LevelHudTemplate.h"
#include "content/UiSprites.h"
#include "game/BallSystems/Ball.h"
#include "game/Core/ConfigAssets/SO_GameSettings.h"
#include "game/LevelServices/TargetingSystem.h"
#include "game/PlayerSystems/Player.h"
#include "game/PlayerSystems/Skins/CharacterSkin.h"
#include "harness/GameHarness.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/backend_gl_GlSceneRenderer.h"
#include "platform/scene/SceneGraph.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/FontAtlas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/backend_gl_GlUiRenderer.h"
#include "platform/window/Window.h"
#include "support/PinnedGlDriver.h"
#include "support/ScratchDirectory.h"
#include "support/XvfbServer.h"

namespace app {
namespace {

using platform::Vector2;
using platform::Vector3;

struct Pixel {
    int r, g, b;
};

int Channel(float c) {
    return static_cast<int>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
}

bool Near(const Pixel& p, const platform::Color& c, int tolerance) {
    return std::abs(p.r - Channel(c.r)) <= tolerance && std::abs(p.g - Channel(c.g)) <= tolerance &&
           std::abs(p.b - Channel(c.b)) <= tolerance;
}

// The first shipped level in the game's own window on a private X server with Mesa's software GL,
// drawn as the program draws it (the scene, then the UI), fingers arriving as the window's touch
// events. Probes compare the frame with one drawn with a piece's renderers switched off, at the
// place where the main camera shows that piece.
//
// Run alone (as CTest runs every test), the window opens on Xvfb's display; run in one process with
// the offscreen GL tests, SDL keeps the driver it started first and the probes run there.
class WindowedGame : public ::testing::Test {
protected:
    using Adjust = std::function<void(VALMOR::Core::ConfigAssets::ContentPack&)>;

    // Opens a window of this size on a private X server and plays the first second of level 1 in it,
    // on the shipped content as `adjust` changes it.
    void StartGame(int width, int height, const Adjust& adjust = {}) {
        width_ = width;
        height_ = height;
        xvfb_.emplace(1080, 2400);
        if (xvfb_->display().empty()) GTEST_SKIP() << "no X server for the window test: " << xvfb_->problem();
        setenv("DISPLAY", xvfb_->display().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        platform::test::PinGlDriver();
        auto opened = platform::Window::Open({width, height});
        ASSERT_TRUE(std::holds_alternative<std::unique_ptr<platform::Window>>(opened))
            << "Xvfb runs on " << xvfb_->display()
            << " but the window did not open: " << std::get<std::string>(opened);
        window_ = std::get<std::unique_ptr<platform::Window>>(std::move(opened));
        scene_.emplace();
        ui_.emplace(content::ContentDirectory::Font(content::ContentDirectory::SourceTree()), sprites_);

        harness_.emplace(
            harness::GameHarness::Options{.dataDirectory = dir_.Path(),
                                          .width = std::nullopt,
                                          .height = std::nullopt,
                                          .adjust =
                                              [&adjust](VALMOR::Core::ConfigAssets::ContentPack pack) {
                                                  if (adjust) adjust(pack);
                                                  return pack;
                                              },
                                          .beforeFrame = [this] { window_->PumpEvents(engine()); }});
        ASSERT_TRUE(harness_->BootToFirstLevel()) << "the first level never got ready";
        // A second of the level.
        Frames(60);
        player_ = engine().FindObjectOfType<VALMOR::PlayerSystems::Player>();
        ASSERT_NE(player_, nullptr);
        camera_ = MainCamera();
        ASSERT_NE(camera_, nullptr);
    }
    void TearDown() override {
        harness_.reset();
        ui_.reset();
        scene_.reset();
        window_.reset();
        xvfb_.reset();
    }

    platform::Engine& engine() { return harness_->engine(); }
    void Frames(int count) { harness_->Frames(count); }
    // A finger event as a touch screen sends it, at window pixels.
    void PushFinger(Uint32 type, const Vector2& at) {
        SDL_Event event{};
        event.tfinger.type = type;
        event.tfinger.fingerId = 0;
        event.tfinger.x = at.x / width_;
        event.tfinger.y = at.y / height_;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    VALMOR::LevelServices::TargetingSystem* Targeting() {
        return engine().FindObjectOfType<VALMOR::LevelServices::TargetingSystem>();
    }
    platform::Camera* MainCamera() {
        for (const auto& object : engine().objects().objects()) {
            auto* camera = object->GetComponent<platform::Camera>();
            if (camera && camera->isActiveAndEnabled() && camera->isMainCamera) return camera;
        }
        return nullptr;
    }
    void Draw() {
        window_->DrawableSize(drawableWidth_, drawableHeight_);
        scene_->Draw(engine(), drawableWidth_, drawableHeight_);
        ui_->Draw(engine(), drawableWidth_, drawableHeight_);
        int width = 0;
        int height = 0;
        window_->ReadPixels(pixels_, width, height);
        window_->Swap();
    }
    // The pixel at (x, y) of the last frame, origin at the bottom-left as the camera projects.
    Pixel At(int x, int y) const {
        x = std::clamp(x, 0, drawableWidth_ - 1);
        y = std::clamp(y, 0, drawableHeight_ - 1);
        const std::uint8_t* p =
            &pixels_[(static_cast<std::size_t>(drawableHeight_ - 1 - y) * drawableWidth_ + x) * 4];
        return {p[0], p[1], p[2]};
    }
    std::vector<Pixel> Around(const Vector3& at, int radius) const {
        std::vector<Pixel> pixels;
        for (int y = -radius; y <= radius; ++y) {
            for (int x = -radius; x <= radius; ++x) {
                pixels.push_back(At(static_cast<int>(at.x) + x, static_cast<int>(at.y) + y));
            }
        }
        return pixels;
    }
    Vector3 OnScreen(const Vector3& world, const std::string& what) const {
        const Vector3 screen = camera_->WorldToScreenPoint(world);
        EXPECT_TRUE(screen.x >= 0 && screen.x < width_ && screen.y >= 0 && screen.y < height_ && screen.z > 0)
            << what << " is off screen at " << screen.x << ", " << screen.y;
        return screen;
    }
    // How many pixels around where the camera shows `world` change when `hide`'s renderers are off.
    int ChangedWhenHidden(const platform::GameObject& hide, const Vector3& world, int radius) {
        const Vector3 screen = OnScreen(world, hide.name());
        Draw();
        const std::vector<Pixel> shown = Around(screen, radius);
        std::vector<platform::Renderer*> renderers = hide.GetComponentsInChildren<platform::Renderer>();
        for (platform::Renderer* r : renderers) r->SetEnabled(false);
        Draw();
        const std::vector<Pixel> hidden = Around(screen, radius);
        for (platform::Renderer* r : renderers) r->SetEnabled(true);
        int changed = 0;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const Pixel& a = shown[i];
            const Pixel& b = hidden[i];
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24) ++changed;
        }
        return changed;
    }
    // Whether most of the pixels around the middle of the player's shirt pass `inColour`.
    ::testing::AssertionResult ShirtDrawnIn(const std::function<bool(const Pixel&)>& inColour) {
        const platform::Renderer& torso = *player_->CharacterSkin().characterRenderer;
        const Vector3 shirt = OnScreen(torso.transform().position(), "the shirt");
        Draw();
        const std::vector<Pixel> around = Around(shirt, 4);
        const auto matching = std::count_if(around.begin(), around.end(), inColour);
        const Pixel middle = At(static_cast<int>(shirt.x), static_cast<int>(shirt.y));
        if (matching > static_cast<long>(around.size()) * 3 / 4) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << matching << " of " << around.size() << " pixels match; (" << middle.r << ", " << middle.g
               << ", " << middle.b << ") at its middle";
    }
    platform::LineRenderer* PreviewLine() {
        for (const auto& object : engine().objects().objects()) {
            auto* line = object->GetComponent<platform::LineRenderer>();
            if (line && line->isActiveAndEnabled() && line->positionCount() >= 2) return line;
        }
        return nullptr;
    }
    // Drags up from the lower screen (power grows as the finger rises) over `frames` frames; window
    // pixels, from the top.
    Vector2 Drag(float pixels, int frames) {
        const Vector2 start{0.5f * width_, 0.7f * height_};
        PushFinger(SDL_FINGERDOWN, start);
        Frames(1);
        Vector2 at = start;
        for (int i = 1; i <= frames; ++i) {
            at = start - Vector2(0.0f, pixels * static_cast<float>(i) / static_cast<float>(frames));
            PushFinger(SDL_FINGERMOTION, at);
            Frames(1);
        }
        return at;
    }

    // The window's size in pixels.
    int width_ = 0;
    int height_ = 0;
    std::optional<platform::test::XvfbServer> xvfb_;
    std::unique_ptr<platform::Window> window_;
    std::optional<platform::GlSceneRenderer> scene_;
    platform::SpriteSheet sprites_ = content::UiSprites::Build();
    std::optional<platform::GlUiRenderer> ui_;
    platform::ScratchDirectory dir_;
    std::optional<harness::GameHarness> harness_;
    VALMOR::PlayerSystems::Player* player_ = nullptr;
    platform::Camera* camera_ = nullptr;
    std::vector<std::uint8_t> pixels_;
    int drawableWidth_ = 0;
    int drawableHeight_ = 0;
};

class WindowedLevelTest : public WindowedGame {
protected:
    void SetUp() override { StartGame(540, 1170); }
};

TEST_F(WindowedLevelTest, TheCharacterItsColumnAndTheRingAreDrawnWhereTheCameraShowsThem) {
    Draw();
    ASSERT_EQ(drawableWidth_, width_);
    ASSERT_EQ(drawableHeight_, height_);
    EXPECT_TRUE(Near(At(1, height_ - 2), camera_->backgroundColor, 2))
        << "the sky is not the camera's background";
    int drawn = 0;
    for (int y = 0; y < height_; y += 5) {
        for (int x = 0; x < width_; x += 5) {
            if (!Near(At(x, y), camera_->backgroundColor, 6)) ++drawn;
        }
    }
    EXPECT_GT(drawn, (width_ / 5) * (height_ / 5) / 20) << "less than 5% of the frame shows the scene";

    // The character from its feet up, the column just under its feet, the ring's rim.
    const Vector3 feet = player_->transform().position();
    EXPECT_GT(ChangedWhenHidden(player_->gameObject(), feet + Vector3{0.0f, 1.0f, 0.0f}, 6), 20);
    const platform::GameObject* column = nullptr;
    float nearest = 1e9f;
    for (const auto& object : engine().objects().objects()) {
        if (object->name() != "Column" || !object->activeInHierarchy()) continue;
        const float d = glm::length(object->transform().position() - feet);
        if (d < nearest) {
            nearest = d;
            column = object.get();
        }
    }
    ASSERT_NE(column, nullptr);
    EXPECT_GT(ChangedWhenHidden(*column, column->transform().position() - Vector3{0.0f, 1.5f, 0.0f}, 6), 20);
    const platform::Transform* ring = Targeting()->TargetObject()->transform().parent();
    ASSERT_NE(ring, nullptr);
    EXPECT_GT(ChangedWhenHidden(ring->gameObject(), ring->position(), 25), 20);
}

TEST_F(WindowedLevelTest, AimingShowsThePreviewLineAndTheThrownBallFlies) {
    const Vector2 end = Drag(240.0f, 20);
    platform::LineRenderer* line = PreviewLine();
    ASSERT_NE(line, nullptr) << "no preview line while dragging";
    Draw();
    EXPECT_GE(scene_->stats().linesDrawn, 1);
    std::vector<Pixel> shown;
    const std::size_t count = line->positionCount();
    std::vector<Vector3> probes;
    for (const float t : {0.1f, 0.2f, 0.3f}) {
        probes.push_back(OnScreen(
            line->GetPosition(static_cast<std::size_t>(t * static_cast<float>(count - 1))), "the line"));
        shown.push_back(At(static_cast<int>(probes.back().x), static_cast<int>(probes.back().y)));
    }
    line->SetEnabled(false);
    Draw();
    line->SetEnabled(true);
    for (std::size_t i = 0; i < probes.size(); ++i) {
        const Pixel without = At(static_cast<int>(probes[i].x), static_cast<int>(probes[i].y));
        // The preview is a light line: it brightens what is behind it.
        EXPECT_GT(shown[i].r + shown[i].g + shown[i].b, without.r + without.g + without.b + 30)
            << "no line at " << probes[i].x << ", " << probes[i].y;
    }

    // Released, the ball leaves the hand; half a second on it is in the air, drawn where it is.
    PushFinger(SDL_FINGERUP, end);
    const platform::GameObject* ball = Targeting()->BallObject();
    ASSERT_NE(ball, nullptr);
    const Vector3 inHand = ball->transform().position();
    Frames(45);
    ASSERT_EQ(Targeting()->BallObject(), ball) << "the thrown ball was replaced before it landed";
    const Vector3 inFlight = ball->transform().position();
    EXPECT_GT(inFlight.z - inHand.z, 1.0f) << "the ball did not fly toward the ring";
    EXPECT_GT(ChangedWhenHidden(*ball, inFlight, 4), 15) << "the ball in flight is not drawn";
}

// The player in a red uniform, as the game settings can dress it.
class WindowedSkinTest : public WindowedGame {
protected:
    void SetUp() override {
        StartGame(540, 1170, [](VALMOR::Core::ConfigAssets::ContentPack& pack) {
            auto settings = std::make_shared<VALMOR::Core::ConfigAssets::SO_GameSettings>(*pack.GameSettings);
            settings->PlayerSkinSet.UniformTexture = "uniform_red";
            pack.GameSettings = settings;
        });
    }
};

// Whether most of the pixels around the middle of the player's shirt pass `inColour`; the middle
// pixel in the failure message.

TEST_F(WindowedSkinTest, ThePlayersShirtIsDrawnInItsUniformsColour) {
    EXPECT_TRUE(ShirtDrawnIn([](const Pixel& p) { return p.r > 120 && p.r > 2 * p.g && p.r > 2 * p.b; }))
        << "the shirt is not red";
}

// The player after a run in which the shop sold it the green uniform.
class WindowedWardrobeTest : public WindowedGame {
protected:
    void SetUp() override {
        platform::PrefsStore prefs(dir_ / "prefs.json");
        prefs.SetString("OwnedLooks", R"(["uniform_green"])");
        prefs.SetString("WornLooks", R"({"Uniform":"uniform_green"})");
        prefs.Save();
        StartGame(540, 1170);
    }
};

TEST_F(WindowedWardrobeTest, ThePlayersShirtIsDrawnInTheUniformTheShopSold) {
    EXPECT_TRUE(ShirtDrawnIn([](const Pixel& p) { return p.g > 100 && p.g > p.r + 40 && p.g > p.b + 30; }))
        << "the shirt is not green";
}

struct WindowSize {
    int width, height;
};

// The HUD's labels at two window sizes: each label's ink lies inside the rect its layout gives it, as
// a finger would find it on the screen.
class WindowedHudTest : public WindowedGame, public ::testing::WithParamInterface<WindowSize> {
protected:
    void SetUp() override { StartGame(GetParam().width, GetParam().height); }

    platform::Text* Label(const std::string& objectName) {
        for (const auto& object : engine().objects().objects()) {
            if (object->name() != objectName || !object->activeInHierarchy()) continue;
            if (auto* text = object->GetComponentInChildren<platform::Text>()) return text;
        }
        return nullptr;
    }
};

TEST_P(WindowedHudTest, LabelsAreDrawnWhereTheirLayoutPutsThem) {
    for (const char* name : {content::LevelHudTemplate::kLevelNumber, content::LevelHudTemplate::kBalance}) {
        SCOPED_TRACE(name);
        platform::Text* label = Label(name);
        ASSERT_NE(label, nullptr);
        ASSERT_FALSE(label->text.empty());
        const auto* layout = label->GetComponent<platform::RectTransform>();
        ASSERT_NE(layout, nullptr);
        // Screen pixels from the bottom-left, the frame's rows read from the bottom to match.
        const platform::Rect rect = layout->ScreenRect();
        Draw();
        const std::vector<std::uint8_t> shown = pixels_;
        label->SetEnabled(false);
        Draw();
        label->SetEnabled(true);
        int inside = 0;
        int outside = 0;
        const float margin = 4.0f;
        for (int y = 0; y < drawableHeight_; ++y) {
            for (int x = 0; x < drawableWidth_; ++x) {
                const std::size_t at =
                    (static_cast<std::size_t>(drawableHeight_ - 1 - y) * drawableWidth_ + x) * 4;
                const int change = std::abs(shown[at] - pixels_[at]) +
                                   std::abs(shown[at + 1] - pixels_[at + 1]) +
                                   std::abs(shown[at + 2] - pixels_[at + 2]);
                if (change < 24) continue;
                const float px = static_cast<float>(x) + 0.5f;
                const float py = static_cast<float>(y) + 0.5f;
                const bool in = px >= rect.min.x - margin && px <= rect.max.x + margin &&
                                py >= rect.min.y - margin && py <= rect.max.y + margin;
                ++(in ? inside : outside);
            }
        }
        EXPECT_GT(inside, 50) << "the label draws nothing in its rect";
        EXPECT_EQ(outside, 0) << "the label draws outside its rect";
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowedHudTest,
                         ::testing::Values(WindowSize{540, 1170}, WindowSize{1080, 1920}),
                         [](const ::testing::TestParamInfo<WindowSize>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace app
