// The program in the browser: the same start as the desktop's, then the run's frames handed to the
// browser, which calls back once per animation frame after main has returned.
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

    // The start; the exit code when it refuses or fails.
    std::optional<int> Begin() {
        if (const std::optional<int> code = launch_.Prepare()) return code;
        if (const std::optional<int> code = launch_.Begin()) return code;
        saves_.emplace(launch_.run()->session().prefs().File());
        return std::nullopt;
    }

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

}  // namespace

int main(int argc, char** argv) {
    const app::CommandLine::Result parsed = app::CommandLine::Parse(argc, argv);
    if (const auto* exit = std::get_if<app::CommandLine::Exit>(&parsed)) {
        std::fprintf(exit->code == 0 ? stdout : stderr, "%s\n", exit->text.c_str());
        return exit->code;
    }
    auto run = std::make_unique<BrowserRun>(std::get<app::LaunchOptions>(parsed));
    try {
        if (const std::optional<int> code = run->Begin()) return *code;
    } catch (const std::exception& e) {
        platform::Log::Error(e.what());
        return 1;
    }
    platform::BrowserFrames::Start(
        [run = std::shared_ptr<BrowserRun>(std::move(run))] { return run->Frame(); });
    return 0;
}
