#include <cstdio>
#include <exception>
#include <variant>

#include "app/CommandLine.h"
#include "app/HeadlessLoop.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/PrefsStore.h"

int main(int argc, char** argv) {
    const app::CommandLine::Result parsed = app::CommandLine::Parse(argc, argv);
    if (const auto* exit = std::get_if<app::CommandLine::Exit>(&parsed)) {
        std::fprintf(exit->code == 0 ? stdout : stderr, "%s\n", exit->text.c_str());
        return exit->code;
    }
    const app::LaunchOptions& options = std::get<app::LaunchOptions>(parsed);
    if (!options.headless) {
        std::fprintf(stderr, "hoops: this build has no window yet; run with --headless.\n");
        return 2;
    }
    if (!options.seconds) {
        std::fprintf(stderr, "hoops: --headless needs a stop condition: --seconds S.\n");
        return 2;
    }
    try {
        platform::PrefsStore store(platform::DataDirectory::Resolve(options.dataDir) / "prefs.json");
        platform::Engine engine(platform::EngineOptions{options.seed});
        app::HeadlessLoop loop(engine);
        loop.RunFor(*options.seconds);
        if (store.IsDirty()) store.Save();
    } catch (const std::exception& e) {
        platform::Log::Error(e.what());
        return 1;
    }
    return 0;
}
