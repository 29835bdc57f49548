// The program in the browser: the same start as the desktop's, then the run's frames handed to the
// browser, which calls back once per animation frame after main has returned.
#include <emscripten.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "app/CommandLine.h"
#include "app/Launch.h"
#include "platform/engine/Engine.h"
#include "platform/haptics/Haptics.h"
#include "platform/haptics/backend_web_BrowserVibration.h"
#include "platform/log/Log.h"
#include "platform/store/backend_web_BrowserSaves.h"
#include "platform/window/backend_web_BrowserFrames.h"

namespace {

// Everything a run needs from main's return until its last frame.
class BrowserRun {
public:
    // The site's files sit at the root of the page's file system: the content in /content.
    explicit BrowserRun(app::LaunchOptions options)
        : options_(std::move(options)), launch_(options_, programDirectory_, std::cout, std::cerr) {}

    // The start; the exit code when it refuses or fails. A headless run has no frames to wait for: it
    // plays to its end here, holding the page meanwhile, and its saves are written back once.
    std::optional<int> Begin() {
        if (const std::optional<int> code = launch_.Prepare()) return code;
        if (options_.headless) {
            const int code = launch_.Session();
            platform::BrowserSaves::WriteBack();
            return code;
        }
        if (const std::optional<int> code = launch_.Begin()) return code;
        launch_.run()->session().engine().haptics().SetBackend(
            std::make_unique<platform::BrowserVibration>());
        saves_.emplace(launch_.run()->session().prefs().File());
        return std::nullopt;
    }

    // The throws of the begun run so far.
    int Throws() { return launch_.run() ? launch_.run()->counts().throws : 0; }
    // A drag would throw now: a level's input is open.
    bool CanThrow() { return launch_.run() && launch_.run()->CanThrow(); }

    // One frame; true once the run is over.
    bool Frame() {
        const std::optional<int> code = launch_.Frame();
        saves_->AfterFrame();
        if (!code) return false;
        platform::Log::Info("the run ended with exit code " + std::to_string(*code));
        return true;
    }

private:
    app::LaunchOptions options_;
    std::filesystem::path programDirectory_{"/"};
    app::Launch launch_;
    std::optional<platform::BrowserSaves> saves_;
};

// The run the browser's frames drive, for the page to ask about.
BrowserRun* g_run = nullptr;

}  // namespace

// The throws of the run so far: what a test in the browser drives by mouse and touch and counts.
extern "C" EMSCRIPTEN_KEEPALIVE int hoops_throws() {
    return g_run ? g_run->Throws() : 0;
}
extern "C" EMSCRIPTEN_KEEPALIVE int hoops_can_throw() {
    return g_run && g_run->CanThrow() ? 1 : 0;
}

int main(int argc, char** argv) {
    const app::CommandLine::Result parsed = app::CommandLine::Parse(argc, argv);
    if (const auto* exit = std::get_if<app::CommandLine::Exit>(&parsed)) {
        std::fprintf(exit->code == 0 ? stdout : stderr, "%s\n", exit->text.c_str());
        return exit->code;
    }
    auto run = std::make_unique<BrowserRun>(std::get<app::LaunchOptions>(parsed));
    try {
        if (const std::optional<int> code = run->Begin()) {
            platform::Log::Info("the run ended with exit code " + std::to_string(*code));
            return *code;
        }
    } catch (const std::exception& e) {
        platform::Log::Error(e.what());
        return 1;
    }
    g_run = run.get();
    platform::BrowserFrames::Start([run = std::shared_ptr<BrowserRun>(std::move(run))] {
        const bool over = run->Frame();
        if (over) g_run = nullptr;
        return over;
    });
    return 0;
}
