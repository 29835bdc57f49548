#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "content/GameSession.h"
#include "harness/GameContent.h"
#include "platform/screen/Screen.h"

namespace VALMOR::Core::GameScene {
class LevelManager;
}

namespace harness {

// The game on the headless engine as a fixed-step run plays it: a session over a content pack and a
// data folder, the device clock driven from DeviceClock::kFixedStepEpoch, frames of 1/60 s with the
// clock moved on by each. Tests, benchmarks and tools boot it to its first level through here.
class GameHarness {
public:
    using ContentPack = GameContent::ContentPack;

    static constexpr double kFrameSeconds = 1.0 / 60.0;
    // A phone's portrait screen, the window's default.
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 1170;
    // Boots that take longer than this many frames have failed.
    static constexpr int kMaxBootFrames = 900;

    struct Options {
        // Where the save and the journal go; empty: a new folder of the harness's own, removed with it.
        std::filesystem::path dataDirectory{};
        // The screen the touch input and the camera see; unset: the engine's default.
        std::optional<int> width = kWidth;
        std::optional<int> height = kHeight;
        platform::Screen::Insets insets{};
        std::uint32_t seed = 1;
        bool diagnosticKeys = true;
        // The one-based level the game starts at (through the debug start level when not 1).
        int level = 1;
        // Changes the pack before the session is made.
        std::function<ContentPack(ContentPack)> adjust{};
        // Runs before every frame (a window pumps its events there).
        std::function<void()> beforeFrame{};
    };

    // The shipped content of the source tree.
    explicit GameHarness(Options options);
    GameHarness();
    // `content` must outlive the harness.
    GameHarness(const GameContent& content, Options options);
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // A handle on the game: a const harness still plays it.
    content::GameSession& session() const { return *session_; }
    platform::Engine& engine() const { return session_->engine(); }
    // The pack the session plays (adjusted and with the start level applied).
    const ContentPack& pack() const { return pack_; }
    const GameContent::ContentLibrary& library() const { return content_->library(); }
    const std::filesystem::path& dataDirectory() const { return dataDirectory_; }

    // Loads the scene of `sceneBuildIndex` at once.
    void Start(int sceneBuildIndex);
    // Starts the boot scene and runs until Ready(); false if it never was within kMaxBootFrames.
    bool BootToFirstLevel();
    // The first level is built and play can start: its manager is up, the loading screen has faded
    // out and the targeting has its ring and the character's ball.
    bool Ready();

    void Frame();
    void Frames(int count);
    // The frames run since the harness was made.
    int frames() const { return frames_; }
    // Runs frames until `done` holds (checked before each frame); false if it never did in `maxFrames`.
    bool RunUntil(const std::function<bool()>& done, int maxFrames);

    // The current level's manager; nullptr while none is loaded.
    VALMOR::Core::GameScene::LevelManager* level();

private:
    class OwnFolder;

    GameHarness(std::unique_ptr<GameContent> ownContent, const GameContent* content, Options options);

    std::unique_ptr<GameContent> ownContent_;
    const GameContent* content_;
    Options options_;
    std::unique_ptr<OwnFolder> ownFolder_;
    std::filesystem::path dataDirectory_;
    ContentPack pack_;
    std::unique_ptr<content::GameSession> session_;
    int frames_ = 0;
};

}  // namespace harness
