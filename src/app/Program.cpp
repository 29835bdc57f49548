#include "app/Program.h"

#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <variant>

#include <fmt/format.h>

#include "app/Autoplayer.h"
#include "app/CommandLine.h"
#include "app/HeadlessLoop.h"
#include "app/OutputPathGuard.h"
#include "app/RunProgress.h"
#include "app/RunSummary.h"
#include "app/RunTally.h"
#include "app/StopSignals.h"
#include "app/WindowLoop.h"
#include "content/ContentDirectory.h"
#include "content/DebugStartLevel.h"
#include "content/GameSession.h"
#include "content/Scenes.h"
#include "content/Templates.h"
#include "content/UiSprites.h"
#include "game/Core/ConfigAssets/ContentLibrary.h"
#include "game/Core/ConfigAssets/ContentLoader.h"
#include "game/Core/Save/SimpleSaver.h"
#include "game/PlayerSystems/UserInput.h"
#include "platform/audio/backend_mixer_MixerAudioBackend.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputScriptError.h"
#include "platform/io/StagedFile.h"
#include "platform/log/Log.h"
#include "platform/render/backend_gl_GlSceneRenderer.h"
#include "platform/routines/RoutineFailure.h"
#include "platform/store/DataDirectory.h"
#include "platform/ui/FontAtlas.h"
#include "platform/ui/backend_gl_GlUiRenderer.h"
#include "platform/window/Window.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// Play goes on while saves fail; a run whose last save failed says so once, at its end. Its summary
// still counts the coins won, which are then not banked. True when it had to say so.
bool ReportUnsaved(const platform::PrefsStore& prefs) {
    const std::optional<std::string>& problem = prefs.SaveProblem();
    if (!problem) return false;
    platform::Log::Error(fmt::format("the run's progress is not saved: {} could not be written ({})",
                                     prefs.File().string(), *problem));
    return true;
}

}  // namespace

int Program::Run(const LaunchOptions& options, const fs::path& programDirectory, std::ostream& out,
                 std::ostream& err) {
    const auto programStart = std::chrono::steady_clock::now();
    if (options.headless && !options.validate && !options.seconds && !options.levels) {
        err << "hoops: --headless needs a stop condition: --seconds S or --levels N.\n";
        return 2;
    }
    try {
        const fs::path contentDir = content::ContentDirectory::Resolve(options.contentDir, programDirectory);
        std::error_code error;
        if (!fs::is_directory(contentDir, error)) {
            err << fmt::format("hoops: the content folder {} {}.\n", contentDir.string(),
                               fs::exists(contentDir, error) ? "is not a folder" : "does not exist");
            return 2;
        }
        content::ContentLibrary library;
        content::RegisterTemplates(library);
        auto loaded = VALMOR::Core::ConfigAssets::ContentLoader::Load(contentDir, library);
        if (!loaded.report.ok()) {
            err << fmt::format("hoops: the content in {} is invalid:\n{}", contentDir.string(),
                               loaded.report.Text());
            return 2;
        }
        if (options.validate) {
            out << loaded.report.WarningsText();
            out << fmt::format("{}: content is valid ({} levels).\n", contentDir.string(),
                               loaded.pack->BasicSettings->GameLevels().size());
            return 0;
        }

        // The files the run will write over are checked first: a refused one costs no window.
        const fs::path dataDir = platform::DataDirectory::Resolve(options.dataDir);
        const OutputPathGuard guard({options.inputScript, dataDir, contentDir});
        std::optional<fs::path> recordFile;
        std::optional<fs::path> screenshotFile;
        for (auto [option, given, real] :
             {std::tuple{"--record", &options.recordScript, &recordFile},
              std::tuple{"--screenshot", &options.screenshot, &screenshotFile}}) {
            if (!*given) continue;
            auto target = guard.Resolve(option, **given);
            if (const std::string* problem = std::get_if<std::string>(&target)) {
                err << "hoops: " << *problem << ".\n";
                return 2;
            }
            *real = std::get<fs::path>(std::move(target));
        }

        // Opened before anything is written, so a machine without a display is told at once. Declared
        // before the session, which goes first: the engine's sound device closes before the window.
        std::unique_ptr<platform::Window> window;
        if (!options.headless) {
            platform::Window::Options size;
            if (options.window) size = {options.window->width, options.window->height};
            auto opened = platform::Window::Open(size);
            if (const std::string* problem = std::get_if<std::string>(&opened)) {
                err << "hoops: cannot open the game window (" << *problem
                    << "); run with --headless to play without one.\n";
                return 1;
            }
            window = std::get<std::unique_ptr<platform::Window>>(std::move(opened));
        }
        // A bad script is refused before anything runs: no partial replay.
        std::optional<platform::InputScript> script;
        if (options.inputScript) {
            try {
                script = platform::InputScript::Load(*options.inputScript);
            } catch (const platform::InputScriptError& e) {
                err << "hoops: input script refused: " << e.what() << "\n";
                return 2;
            }
        }
        // The record is staged beside its file and replaces it only once the run has gone well.
        std::unique_ptr<platform::StagedFile> record;
        std::optional<platform::InputRecorder> recorder;
        if (recordFile) {
            try {
                record = std::make_unique<platform::StagedFile>(*recordFile);
            } catch (const std::runtime_error& e) {
                err << fmt::format("hoops: --record: \"{}\" cannot be written: {}.\n",
                                   options.recordScript->string(), e.what());
                return 2;
            }
            recorder.emplace(record->stream());
        }

        VALMOR::Core::ConfigAssets::ContentPack pack = std::move(*loaded.pack);
        if (options.startLevel) pack = content::WithDebugStartLevel(std::move(pack), *options.startLevel);

        const auto wallStart = std::chrono::steady_clock::now();
        RunTally tally;  // outlives the session whose events it joins
        content::GameSession session({dataDir, options.seed, options.DiagnosticKeys()}, library,
                                     std::move(pack));
        if (window) {
            auto sound = platform::MixerAudioBackend::Open();
            if (const std::string* problem = std::get_if<std::string>(&sound)) {
                platform::Log::Warning(fmt::format("{}; the game runs silent", *problem));
            } else {
                session.engine().audio().SetBackend(
                    std::get<std::unique_ptr<platform::MixerAudioBackend>>(std::move(sound)));
            }
        }
        if (script) session.engine().touch().Play(std::move(*script));
        if (recorder) session.engine().touch().SetRecorder(&*recorder);
        session.Start(!options.scene                        ? content::SceneIndex::kBoot
                      : *options.scene == "throw"           ? content::SceneIndex::kThrow
                      : *options.scene == "obstacles"       ? content::SceneIndex::kObstacles
                      : *options.scene == "obstacles-sheet" ? content::SceneIndex::kObstaclesSheet
                      : *options.scene == "capture"         ? content::SceneIndex::kCapture
                                                            : content::SceneIndex::kTest);
        // Coins the run banks: the balance it ends with over the one it had loaded when the first level
        // came up (the save store loads during the boot; nothing is banked before a level is played).
        std::optional<int> startCoins;
        const auto savedCoins = [&]() -> std::optional<int> {
            platform::Scope* scope = session.project().scope();
            const auto* saver = scope ? scope->TryResolve<VALMOR::Core::Save::SimpleSaver>() : nullptr;
            return saver ? std::optional<int>(saver->Coins()) : std::nullopt;
        };
        RunProgress progress;
        std::optional<Autoplayer> bot;
        if (options.autoplay) bot.emplace(*options.autoplay, options.seed);
        const auto summarize = [&] {
            if (!options.summary) return;
            const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;
            const int banked = startCoins ? savedCoins().value_or(*startCoins) - *startCoins : 0;
            const RunSummary summary{tally.counts(), banked, session.engine().time().time, wall.count()};
            out << summary.ToJson() << "\n";
        };
        // After every frame: whether the --levels run is over.
        const auto followFrame = [&] {
            tally.Follow(session.engine());
            if (!startCoins && tally.FollowsALevel()) startCoins = savedCoins();
            if (bot) bot->Tick(session.engine());
            return options.levels && tally.counts().levelEnds() >= *options.levels;
        };
        int frames = 0;
        if (window) {
            WindowLoop loop(*window, session.engine(),
                            {dataDir, screenshotFile, options.screenshotAt.value_or(0.0), programStart});
            // The scene, then the UI over it; both need the window's GL context, current from here on.
            auto scene = std::make_shared<platform::GlSceneRenderer>();
            auto sprites = std::make_shared<const platform::SpriteSheet>(content::UiSprites::Build());
            auto ui = std::make_shared<platform::GlUiRenderer>(platform::FontAtlas::kDefaultFont, *sprites);
            loop.SetDraw([scene, ui, sprites](platform::Engine& engine, int width, int height) {
                scene->Draw(engine, width, height);
                ui->Draw(engine, width, height);
            });
            // Logged once: how long a player waits from start until a drag can throw. Looked for only
            // once a level is there, for the few frames until its input opens; scenes without levels
            // never look.
            bool playable = false;
            const auto notePlayable = [&] {
                if (playable || !tally.FollowsALevel()) return;
                const auto* input = session.engine().FindObjectOfType<VALMOR::PlayerSystems::UserInput>();
                if (!input || !input->InputAllowed()) return;
                playable = true;
                const std::chrono::duration<double> waited = std::chrono::steady_clock::now() - programStart;
                platform::Log::Info(fmt::format("window: play can start {:.3f} s after start (frame {})",
                                                waited.count(), loop.frames()));
            };
            try {
                loop.Run([&] {
                    const bool levelsOver = followFrame();
                    notePlayable();
                    return levelsOver ||
                           (options.seconds && session.engine().time().time >= *options.seconds);
                });
            } catch (const std::exception& e) {
                session.FlushStore();
                platform::Log::Error(
                    fmt::format("the run failed after {} frames: {}", loop.frames(), e.what()));
                return 1;
            }
            frames = loop.frames();
            session.FlushStore();
        } else {
            HeadlessLoop loop(session.engine());
            const StopSignals signals;
            // A --levels run without --seconds gets game time for as many levels as it was asked for.
            const double gameSeconds =
                options.seconds ? *options.seconds : *options.levels * CommandLine::kMaxSecondsPerLevel;
            try {
                loop.RunFor(gameSeconds, [&] {
                    const bool levelsOver = followFrame();
                    progress.Tick(tally.counts(), session.engine().time().time);
                    return levelsOver || signals.caught() != 0;
                });
            } catch (const platform::RoutineFailure& e) {
                // What was saved before the failure is kept; the record of a failed run is not.
                session.FlushStore();
                summarize();
                platform::Log::Error(
                    fmt::format("the run failed after {} frames: {}", loop.frames(), e.what()));
                return 1;
            }
            frames = loop.frames();
            session.FlushStore();
            // Asked to stop: the frame is over and the store flushed; the record is not kept.
            if (const int signal = signals.caught()) {
                summarize();
                platform::Log::Warning(
                    fmt::format("hoops: stopped by {} after {} frames, {:.2f} s of game time",
                                StopSignals::Name(signal), frames, session.engine().time().time));
                ReportUnsaved(session.prefs());
                return StopSignals::ExitCode(signal);
            }
            if (options.levels && !options.seconds && tally.counts().levelEnds() < *options.levels) {
                summarize();
                platform::Log::Error(fmt::format("--levels {}: only {} levels ended in {:.0f} s of game time",
                                                 *options.levels, tally.counts().levelEnds(),
                                                 session.engine().time().time));
                ReportUnsaved(session.prefs());
                return 1;
            }
        }
        // A run whose progress could not be saved has not gone well: its record is not kept either.
        const bool unsaved = session.prefs().SaveProblem().has_value();
        if (record && !unsaved) {
            if (const std::optional<std::string> problem = record->Commit()) {
                platform::Log::Error(
                    fmt::format("could not write the input record {}: {}; it is left as it was",
                                record->target().string(), *problem));
                return 1;
            }
        }
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;
        platform::Log::Info(fmt::format("hoops: {} frames, {:.2f} s of game time in {:.3f} s.", frames,
                                        session.engine().time().time, wall.count()));
        summarize();
        if (ReportUnsaved(session.prefs())) return 1;
    } catch (const std::exception& e) {
        platform::Log::Error(e.what());
        return 1;
    }
    return 0;
}

}  // namespace app
