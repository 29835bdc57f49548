#include "app/GameRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "app/LaunchOptions.h"
#include "platform/engine/Engine.h"
#include "platform/input/TouchInput.h"
#include "platform/log/LogCapture.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/screen/Screen.h"
#include "platform/store/PrefsStore.h"
#include "support/OffscreenWindow.h"
#include "support/ScenarioGame.h"
#include "support/ScratchDirectory.h"

namespace app {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Throws from its update once the level has counted its try, which is not saved until the run ends.
class ThrowsOnceATryIsCounted : public platform::Component {
public:
    explicit ThrowsOnceATryIsCounted(const platform::PrefsStore& prefs) : prefs_(&prefs) {}
    void Update() override {
        if (!thrown_ && prefs_->GetInt("tryNumber") != 0) {
            thrown_ = true;
            throw std::runtime_error("the breaker broke");
        }
    }

private:
    const platform::PrefsStore* prefs_;
    bool thrown_ = false;
};

// A windowed run driven one frame at a time by its caller, as the browser drives it, against the same
// run played by GameRun::Play. The window steps in fixed frames (a --screenshot run whose picture time
// never comes), so both runs are the same frame for frame.
class GameRunFramesTest : public ::testing::Test {
protected:
    void SetUp() override {
        offscreen_.emplace();
        if (!offscreen_->window()) GTEST_SKIP() << "no GL window: " << offscreen_->problem();
        options_.autoplay = 1.0;
        options_.levels = 1;
        options_.seed = 7;
    }

    GameRun::InWindow InWindow(const fs::path& dir) {
        return {offscreen_->window(),
                {.dataDirectory = dir, .screenshot = dir / "never.png", .screenshotAt = 1e6},
                {}};
    }

    // Begin, then Frame until the run answers its exit code.
    static int DriveFrames(GameRun& run, const GameRun::InWindow& window) {
        if (const std::optional<int> code = run.Begin(window)) return *code;
        for (int frame = 0; frame < 100000; ++frame) {
            if (const std::optional<int> code = run.Frame(nullptr)) return *code;
        }
        ADD_FAILURE() << "the run never ended";
        return -1;
    }

    std::optional<platform::test::OffscreenWindow> offscreen_;
    LaunchOptions options_;
    std::unique_ptr<harness::GameContent> content_ = scenarios::FixtureContent::Load();
    std::ostringstream out_;
};

TEST_F(GameRunFramesTest, FrameByFrameTheRunPlaysAsPlayDoesAndSavesTheSame) {
    platform::ScratchDirectory played;
    platform::ScratchDirectory driven;
    int playedFrames = 0;
    {
        GameRun run(options_, played.Path(), content_->library(), content_->pack(), out_);
        EXPECT_EQ(run.Play(InWindow(played.Path()), nullptr), 0);
        playedFrames = run.frames();
    }
    {
        GameRun run(options_, driven.Path(), content_->library(), content_->pack(), out_);
        EXPECT_EQ(DriveFrames(run, InWindow(driven.Path())), 0);
        EXPECT_EQ(run.frames(), playedFrames);
    }
    const std::string saved = Read(played / "prefs.json");
    EXPECT_FALSE(saved.empty());
    EXPECT_EQ(Read(driven / "prefs.json"), saved);
    EXPECT_FALSE(fs::exists(driven / "never.png"));
}

TEST_F(GameRunFramesTest, AFrameThatFailsEndsTheRunWithTheStoreFlushed) {
    platform::ScratchDirectory dir;
    platform::LogCapture log;
    int code = 0;
    {
        GameRun run(options_, dir.Path(), content_->library(), content_->pack(), out_);
        platform::GameObject& breaker = run.session().engine().CreateObject("breaker");
        breaker.DontDestroyOnLoad();
        breaker.AddComponent<ThrowsOnceATryIsCounted>(run.session().prefs());
        code = DriveFrames(run, InWindow(dir.Path()));
    }
    EXPECT_EQ(code, 1);
    EXPECT_EQ(platform::PrefsStore(dir / "prefs.json").GetInt("tryNumber"), 1)
        << "the try counter is on disk";
    EXPECT_TRUE(log.Mentions(platform::LogLevel::Error, "the breaker broke")) << "the error is named";
}

// CanThrow answers what a player's drag would do (the page's test and the "play can start" line rely on
// it): a drag from the middle queued the first frame it says yes throws; one queued the frame before,
// while the loading screen's cover still takes every touch, does not. The runs step in fixed frames, so
// the second is the first frame for frame.
TEST_F(GameRunFramesTest, ADragThrowsFromTheFirstFrameTheRunSaysItCan) {
    options_.autoplay.reset();
    int ready = 0;
    for (const int early : {0, 1}) {
        SCOPED_TRACE(early ? "queued a frame early" : "queued on time");
        platform::ScratchDirectory dir;
        GameRun run(options_, dir.Path(), content_->library(), content_->pack(), out_);
        ASSERT_FALSE(run.Begin(InWindow(dir.Path())));
        int frames = 0;
        while (early ? frames < ready - 1 : !run.CanThrow() && frames < 600) {
            ASSERT_FALSE(run.Frame(nullptr));
            ++frames;
        }
        if (!early) ready = frames;
        ASSERT_GT(ready, 1);
        ASSERT_LT(ready, 600) << "the run never could throw";

        platform::TouchInput& touch = run.session().engine().touch();
        const platform::Screen& screen = run.session().engine().screen();
        const platform::Vector2 middle{screen.width() * 0.5f, screen.height() * 0.5f};
        touch.Press(0, middle);
        for (int step = 1; step <= 6; ++step) {
            ASSERT_FALSE(run.Frame(nullptr));
            touch.MoveTo(
                0, middle + platform::Vector2{0.0f, screen.height() * 0.04f * static_cast<float>(step)});
        }
        touch.Release(0);
        for (int frame = 0; frame < 30; ++frame) ASSERT_FALSE(run.Frame(nullptr));
        EXPECT_EQ(run.counts().throws, early ? 0 : 1);
    }
}

}  // namespace
}  // namespace app
