#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>

#include "app/GameRun.h"
#include "app/LaunchOptions.h"
#include "app/WindowLoop.h"
#include "content/Templates.h"
#include "game/Core/ConfigAssets/ContentPack.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputScript.h"
#include "platform/io/StagedFile.h"
#include "platform/window/Window.h"

namespace app {

// The steps of a start, in order. Each either readies what the run needs or refuses the run with its
// exit code, the report written; the last plays. A platform that calls the game once a frame takes
// Begin and then Frame, once a frame, in place of Session.
class Launch {
public:
    // All four must outlive the launch.
    Launch(const LaunchOptions& options, const std::filesystem::path& programDirectory, std::ostream& out,
           std::ostream& err)
        : options_(options), programDirectory_(programDirectory), out_(out), err_(err) {}
    Launch(const Launch&) = delete;
    Launch& operator=(const Launch&) = delete;

    // The content loaded and valid; a --validate run ends here.
    std::optional<int> Content();
    // The files the run will write over are checked first: a refused one costs no window.
    std::optional<int> Files();
    // Opened before anything is written, so a machine without a display is told at once.
    std::optional<int> Window();
    // The input script to replay, and the record staged beside its file: a bad script or a record that
    // cannot be written is refused before anything runs.
    std::optional<int> Record();
    // The four steps above in order: the exit code of the first that refuses the run.
    std::optional<int> Prepare();
    // The session over the content, and the run to its end.
    int Session();

    // The session over the content, its first scene started in the window: the exit code when that fails.
    std::optional<int> Begin();
    // One frame of the begun run: its exit code once it is over, nothing while it goes on.
    std::optional<int> Frame();
    // The run once Begin or Session has made it; null before.
    GameRun* run() { return run_.get(); }

private:
    // The run and what its window needs; the sound device opened.
    void MakeRun();

    const LaunchOptions& options_;
    const std::filesystem::path& programDirectory_;
    std::ostream& out_;
    std::ostream& err_;
    const std::chrono::steady_clock::time_point programStart_ = std::chrono::steady_clock::now();

    std::filesystem::path contentDir_;
    content::ContentLibrary library_;
    std::optional<VALMOR::Core::ConfigAssets::ContentPack> pack_;
    std::filesystem::path dataDir_;
    std::optional<std::filesystem::path> recordFile_;
    std::optional<std::filesystem::path> screenshotFile_;
    // Declared before the run, which goes first: the engine's sound device closes before the window,
    // and the renderers' GL objects go while its context is there.
    std::unique_ptr<platform::Window> window_;
    WindowLoop::Draw draw_;
    std::optional<platform::InputScript> script_;
    std::unique_ptr<platform::StagedFile> record_;
    std::optional<platform::InputRecorder> recorder_;
    std::unique_ptr<GameRun> run_;
    std::optional<GameRun::InWindow> inWindow_;
};

}  // namespace app
