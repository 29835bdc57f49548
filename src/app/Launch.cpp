/*
 * Carries a start from checked options to a running game: content, output paths, window, then
 * input script and record are readied in turn, and a GameRun is built from what they left in the
 * members. Each step answers nothing to go on or an exit code to stop, with refusals reported on
 * the error stream. Later steps read what earlier ones stored, so their order matters. After that,
 * control goes either through Session, which plays to the end, or through Begin and repeated Frame
 * calls.
 */
#include "app/Launch.h"

#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <variant>

#include <fmt/format.h>

#include "app/OutputPathGuard.h"
#include "content/ContentDirectory.h"
#include "content/DebugStartLevel.h"
#include "content/UiSprites.h"
#include "game/Core/ConfigAssets/ContentLoader.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipCache.h"
#include "platform/audio/backend_mixer_MixerAudioBackend.h"
#include "platform/input/InputScriptError.h"
#include "platform/input/TouchInput.h"
#include "platform/log/Log.h"
#include "platform/render/backend_gl_GlSceneRenderer.h"
#include "platform/store/DataDirectory.h"
#include "platform/ui/FontAtlas.h"
#include "platform/ui/backend_gl_GlUiRenderer.h"

namespace app {

namespace fs = std::filesystem;

std::optional<int> Launch::Content() {
    contentDir_ = content::ContentDirectory::Resolve(options_.contentDir, programDirectory_);
    // With an error_code, a path that cannot be examined makes these checks answer false instead
    // of throwing, so it ends in the report below.
    std::error_code error;
    if (!fs::is_directory(contentDir_, error)) {
        err_ << fmt::format("hoops: the content folder {} {}.\n", contentDir_.string(),
                            fs::exists(contentDir_, error) ? "is not a folder" : "does not exist");
        return 2;
    }
    // Registered before loading, since the pack is resolved against this library; MakeRun hands
    // the same one to the run.
    content::RegisterTemplates(library_);
    auto loaded = VALMOR::Core::ConfigAssets::ContentLoader::Load(contentDir_, library_);
    if (!loaded.report.ok()) {
        err_ << fmt::format("hoops: the content in {} is invalid:\n{}", contentDir_.string(),
                            loaded.report.Text());
        return 2;
    }
    // Code 0 still ends the start: Prepare stops on a code being present, not on its value. The
    // pack is left unset on this path.
    if (options_.validate) {
        out_ << loaded.report.WarningsText();
        out_ << fmt::format("{}: content is valid ({} levels).\n", contentDir_.string(),
                            loaded.pack->BasicSettings->GameLevels().size());
        return 0;
    }
    pack_ = std::move(*loaded.pack);
    if (options_.startLevel) pack_ = content::WithDebugStartLevel(std::move(*pack_), *options_.startLevel);
    return std::nullopt;
}

std::optional<int> Launch::Files() {
    dataDir_ = platform::DataDirectory::Resolve(options_.dataDir);
    const OutputPathGuard guard({options_.inputScript, dataDir_, contentDir_});
    // The tuples hold pointers, so one body serves both options and writes straight to the
    // members. With only --record given, the --screenshot pass is skipped and screenshotFile_
    // stays empty.
    for (auto [option, given, real] : {std::tuple{"--record", &options_.recordScript, &recordFile_},
                                       std::tuple{"--screenshot", &options_.screenshot, &screenshotFile_}}) {
        if (!*given) continue;
        auto target = guard.Resolve(option, **given);
        if (const std::string* problem = std::get_if<std::string>(&target)) {
            err_ << "hoops: " << *problem << ".\n";
            return 2;
        }
        *real = std::get<fs::path>(std::move(target));
    }
    return std::nullopt;
}

std::optional<int> Launch::Window() {
    // window_ stays null here, and MakeRun takes that as the sign to set up neither sound nor
    // inWindow_.
    if (options_.headless) return std::nullopt;
    platform::Window::Options size;
    if (options_.window) size = {options_.window->width, options_.window->height};
    auto opened = platform::Window::Open(size);
    if (const std::string* problem = std::get_if<std::string>(&opened)) {
        err_ << "hoops: cannot open the game window (" << *problem
             << "); run with --headless to play without one.\n";
        return 1;
    }
    window_ = std::get<std::unique_ptr<platform::Window>>(std::move(opened));
    // The scene, then the UI over it; both need the window's GL context, current from here on.
    auto scene = std::make_shared<platform::GlSceneRenderer>();
    auto sprites = std::make_shared<const platform::SpriteSheet>(content::UiSprites::Build());
    auto ui =
        std::make_shared<platform::GlUiRenderer>(content::ContentDirectory::Font(contentDir_), *sprites);
    // The lambda shares ownership of both renderers and the sprite sheet, so they live as long as
    // any copy of draw_, including the one in inWindow_.
    draw_ = [scene, ui, sprites](platform::Engine& engine, int width, int height) {
        scene->Draw(engine, width, height);
        ui->Draw(engine, width, height);
    };
    return std::nullopt;
}

std::optional<int> Launch::Record() {
    if (options_.inputScript) {
        try {
            script_ = platform::InputScript::Load(*options_.inputScript);
        } catch (const platform::InputScriptError& e) {
            err_ << "hoops: input script refused: " << e.what() << "\n";
            return 2;
        }
    }
    if (recordFile_) {
        try {
            // Output goes to a staged file; the target is replaced only when GameRun::Finish
            // commits it.
            record_ = std::make_unique<platform::StagedFile>(*recordFile_);
        } catch (const std::runtime_error& e) {
            err_ << fmt::format("hoops: --record: \"{}\" cannot be written: {}.\n",
                                options_.recordScript->string(), e.what());
            return 2;
        }
        recorder_.emplace(record_->stream());
    }
    return std::nullopt;
}

std::optional<int> Launch::Prepare() {
    // Files and Window both use the contentDir_ that Content resolves, so Content has to come
    // first.
    for (const auto step : {&Launch::Content, &Launch::Files, &Launch::Window, &Launch::Record}) {
        if (const std::optional<int> code = (this->*step)()) return code;
    }
    return std::nullopt;
}

// Needs a Prepare that answered nothing, and works once per launch because the pack is moved into
// the run.
void Launch::MakeRun() {
    // Without a window nothing is heard: the clips' samples are never read, so never made.
    platform::ClipCache::Shared().SetDeferred(!window_);
    run_ = std::make_unique<GameRun>(options_, dataDir_, library_, std::move(*pack_), out_);
    platform::Engine& engine = run_->session().engine();
    if (window_) {
        auto sound = platform::MixerAudioBackend::Open();
        if (const std::string* problem = std::get_if<std::string>(&sound)) {
            platform::Log::Warning(fmt::format("{}; the game runs silent", *problem));
        } else {
            engine.audio().SetBackend(
                std::get<std::unique_ptr<platform::MixerAudioBackend>>(std::move(sound)));
        }
        // Left empty without a window, which makes GameRun::Play take its headless path.
        inWindow_ =
            GameRun::InWindow{window_.get(),
                              {dataDir_, screenshotFile_, options_.screenshotAt.value_or(0.0), programStart_},
                              draw_};
    }
    // Attached before the scene starts, so replay and recording cover the run from its first
    // frame. The engine keeps a pointer to recorder_, which is declared before run_ and so
    // outlives it.
    if (script_) engine.touch().Play(std::move(*script_));
    if (recorder_) engine.touch().SetRecorder(&*recorder_);
}

int Launch::Session() {
    MakeRun();
    return run_->Play(inWindow_, record_.get());
}

std::optional<int> Launch::Begin() {
    MakeRun();
    // A headless launch has no window to begin in; that is a caller's mistake, so it throws
    // instead of answering an exit code.
    if (!inWindow_) throw std::logic_error("a run begun frame by frame needs its window");
    return run_->Begin(*inWindow_);
}

// Call only after Begin answered nothing, and stop at the first exit code: the run drops its loop
// when it ends.
std::optional<int> Launch::Frame() {
    return run_->Frame(record_.get());
}

}  // namespace app
