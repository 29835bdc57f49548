#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string_view>

#include "app/Autoplayer.h"
#include "app/LaunchOptions.h"
#include "app/RunProgress.h"
#include "app/RunTally.h"
#include "app/StopSignals.h"
#include "app/WindowLoop.h"
#include "content/GameSession.h"

namespace platform {
class StagedFile;
class TemplateLibrary;
class Window;
}  // namespace platform
namespace VALMOR::Core::ConfigAssets {
struct ContentPack;
}

namespace app {

// One run of the game once everything it was given is checked: the session, and what follows it frame
// by frame (the tally, the bot, the progress line, the stop conditions). The window's loop and the
// headless one both drive it through FrameDone, once a frame; a platform that calls the game once a
// frame can drive it the same way.
//
// Play is the one way a run ends badly: whatever fails, the store is flushed (the try counter too),
// the summary printed when asked for, the error named, and the exit code is 1.
class GameRun {
public:
    // A window to play in, and what its loop needs; the window must outlive the run.
    struct InWindow {
        platform::Window* window = nullptr;
        WindowLoop::Options options{};
        WindowLoop::Draw draw{};
    };

    // `library` is the one `pack` was loaded against; it and `out` (for the summary) must outlive the run.
    GameRun(const LaunchOptions& options, const std::filesystem::path& dataDirectory,
            const platform::TemplateLibrary& library, VALMOR::Core::ConfigAssets::ContentPack pack,
            std::ostream& out);
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    content::GameSession& session() { return session_; }

    // Starts the scene the options name and plays until the run is over: in `window` when given, else
    // headless. `record` (may be null) replaces its file only when the run went well. Answers with the
    // exit code.
    int Play(const std::optional<InWindow>& window, platform::StagedFile* record);

    // The same run for a platform that calls the game once a frame and paces the frames itself: Begin
    // starts the scene in `window`, then Frame plays one frame each call. Both answer the exit code
    // once the run is over (as Play does), nothing while it goes on.
    std::optional<int> Begin(const InWindow& window);
    std::optional<int> Frame(platform::StagedFile* record);

    // What the run does after each engine frame; true when the run is over.
    bool FrameDone();
    int frames() const { return frames_; }
    // A drag from the middle of the screen would throw now: a level's input is open, its character holds
    // a ball ready to throw, and no UI covers the middle.
    bool CanThrow();
    // What the run has done so far, from the game's own events.
    const RunCounts& counts() const { return tally_.counts(); }

private:
    void PlayInWindow(const InWindow& window);
    void PlayHeadless();
    // The exit code of a headless run that ended early (a signal, or too few levels); nothing otherwise.
    std::optional<int> Stopped();
    // The end of a run whose loop is over: the record, the closing lines.
    int Finish(platform::StagedFile* record);
    int Fail(std::string_view what);
    void NotePlayable();
    std::optional<int> SavedCoins();
    void Summarize();

    LaunchOptions options_;
    std::ostream* out_;
    const std::chrono::steady_clock::time_point wallStart_;
    RunTally tally_;  // outlives the session whose events it joins
    content::GameSession session_;
    RunProgress progress_;
    std::optional<Autoplayer> bot_;
    // The balance loaded when the first level came up (the store loads during the boot): the coins the
    // run banks are the balance it ends with over this one.
    std::optional<int> startCoins_;
    std::optional<StopSignals> signals_;                    // a headless run's, while it plays
    std::chrono::steady_clock::time_point programStart_{};  // a window's run: when the program started
    bool playable_ = false;
    int frames_ = 0;
    // A run driven frame by frame: its loop, and the question each frame asks.
    std::optional<WindowLoop> loop_;
    std::function<bool()> frameDone_;
};

}  // namespace app
