#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>
#include <variant>

#include <fmt/format.h>

#include "app/CommandLine.h"
#include "app/HeadlessLoop.h"
#include "content/ContentDirectory.h"
#include "content/DebugStartLevel.h"
#include "content/GameSession.h"
#include "content/Scenes.h"
#include "content/Templates.h"
#include "game/Core/ConfigAssets/ContentLoader.h"
#include "platform/di/TemplateLibrary.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputScriptError.h"
#include "platform/log/Log.h"
#include "platform/store/DataDirectory.h"

namespace {

// The folder of the running program, for content installed beside it; empty when unknown.
std::filesystem::path ProgramDirectory(const char* argv0) {
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) exe = std::filesystem::absolute(argv0, error);
    return error ? std::filesystem::path() : exe.parent_path();
}

}  // namespace

int main(int argc, char** argv) {
    const app::CommandLine::Result parsed = app::CommandLine::Parse(argc, argv);
    if (const auto* exit = std::get_if<app::CommandLine::Exit>(&parsed)) {
        std::fprintf(exit->code == 0 ? stdout : stderr, "%s\n", exit->text.c_str());
        return exit->code;
    }
    const app::LaunchOptions& options = std::get<app::LaunchOptions>(parsed);
    if (!options.validate && !options.headless) {
        std::fprintf(stderr, "hoops: this build has no window yet; run with --headless.\n");
        return 2;
    }
    if (!options.validate && !options.seconds) {
        std::fprintf(stderr, "hoops: --headless needs a stop condition: --seconds S.\n");
        return 2;
    }
    try {
        platform::TemplateLibrary library;
        content::RegisterTemplates(library);
        const std::filesystem::path contentDir =
            content::ContentDirectory::Resolve(options.contentDir, ProgramDirectory(argv[0]));
        auto loaded = VALMOR::Core::ConfigAssets::ContentLoader::Load(contentDir, library);
        if (!loaded.report.ok()) {
            std::fprintf(stderr, "hoops: the content in %s is invalid:\n%s", contentDir.c_str(),
                         loaded.report.Text().c_str());
            return 2;
        }
        if (options.validate) {
            std::printf("%s: content is valid (%zu levels).\n", contentDir.c_str(),
                        loaded.pack->BasicSettings->GameLevels().size());
            return 0;
        }
        // A bad script is refused before anything runs: no partial replay.
        std::optional<platform::InputScript> script;
        if (options.inputScript) {
            try {
                script = platform::InputScript::Load(*options.inputScript);
            } catch (const platform::InputScriptError& e) {
                std::fprintf(stderr, "hoops: input script refused: %s\n", e.what());
                return 2;
            }
        }
        std::ofstream recordStream;
        if (options.recordScript) {
            recordStream.open(*options.recordScript, std::ios::out | std::ios::trunc);
            if (!recordStream) {
                std::fprintf(stderr, "hoops: cannot write the input record %s\n",
                             options.recordScript->c_str());
                return 2;
            }
        }
        platform::InputRecorder recorder(recordStream);

        VALMOR::Core::ConfigAssets::ContentPack pack = std::move(*loaded.pack);
        if (options.startLevel) pack = content::WithDebugStartLevel(std::move(pack), *options.startLevel);

        const auto wallStart = std::chrono::steady_clock::now();
        content::GameSession session({platform::DataDirectory::Resolve(options.dataDir), options.seed},
                                     library, std::move(pack));
        if (script) session.engine().touch().Play(std::move(*script));
        if (options.recordScript) session.engine().touch().SetRecorder(&recorder);
        session.Start(content::SceneIndex::kBoot);
        app::HeadlessLoop loop(session.engine());
        loop.RunFor(*options.seconds);
        session.FlushStore();
        if (options.recordScript && !recordStream.flush()) {
            platform::Log::Error("could not write the input record " + options.recordScript->string());
            return 1;
        }
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;
        platform::Log::Info(fmt::format("hoops: {} frames, {:.2f} s of game time in {:.3f} s.", loop.frames(),
                                        session.engine().time().time, wall.count()));
    } catch (const std::exception& e) {
        platform::Log::Error(e.what());
        return 1;
    }
    return 0;
}
