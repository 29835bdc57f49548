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

#include "app/GameRun.h"
#include "app/OutputPathGuard.h"
#include "content/ContentDirectory.h"
#include "content/DebugStartLevel.h"
#include "content/Templates.h"
#include "content/UiSprites.h"
#include "game/Core/ConfigAssets/ContentLibrary.h"
#include "game/Core/ConfigAssets/ContentLoader.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/backend_mixer_MixerAudioBackend.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputScriptError.h"
#include "platform/input/TouchInput.h"
#include "platform/io/StagedFile.h"
#include "platform/log/Log.h"
#include "platform/render/backend_gl_GlSceneRenderer.h"
#include "platform/store/DataDirectory.h"
#include "platform/ui/FontAtlas.h"
#include "platform/ui/backend_gl_GlUiRenderer.h"
#include "platform/window/Window.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// The steps of a start, in order. Each either readies what the run needs or refuses the run with its
// exit code, the report written; the last plays.
class Launch {
public:
    Launch(const LaunchOptions& options, const fs::path& programDirectory, std::ostream& out,
           std::ostream& err)
        : options_(options), programDirectory_(programDirectory), out_(out), err_(err) {}

    // The content loaded and valid; a --validate run ends here.
    std::optional<int> Content();
    // The files the run will write over are checked first: a refused one costs no window.
    std::optional<int> Files();
    // Opened before anything is written, so a machine without a display is told at once.
    std::optional<int> Window();
    // The input script to replay, and the record staged beside its file: a bad script or a record that
    // cannot be written is refused before anything runs.
    std::optional<int> Record();
    // The session over the content, and the run to its end.
    int Session();

private:
    const LaunchOptions& options_;
    const fs::path& programDirectory_;
    std::ostream& out_;
    std::ostream& err_;
    const std::chrono::steady_clock::time_point programStart_ = std::chrono::steady_clock::now();

    fs::path contentDir_;
    content::ContentLibrary library_;
    std::optional<VALMOR::Core::ConfigAssets::ContentPack> pack_;
    fs::path dataDir_;
    std::optional<fs::path> recordFile_;
    std::optional<fs::path> screenshotFile_;
    // Declared before the run, which goes first: the engine's sound device closes before the window,
    // and the renderers' GL objects go while its context is there.
    std::unique_ptr<platform::Window> window_;
    WindowLoop::Draw draw_;
    std::optional<platform::InputScript> script_;
    std::unique_ptr<platform::StagedFile> record_;
    std::optional<platform::InputRecorder> recorder_;
};

std::optional<int> Launch::Content() {
    contentDir_ = content::ContentDirectory::Resolve(options_.contentDir, programDirectory_);
    std::error_code error;
    if (!fs::is_directory(contentDir_, error)) {
        err_ << fmt::format("hoops: the content folder {} {}.\n", contentDir_.string(),
                            fs::exists(contentDir_, error) ? "is not a folder" : "does not exist");
        return 2;
    }
    content::RegisterTemplates(library_);
    auto loaded = VALMOR::Core::ConfigAssets::ContentLoader::Load(contentDir_, library_);
    if (!loaded.report.ok()) {
        err_ << fmt::format("hoops: the content in {} is invalid:\n{}", contentDir_.string(),
                            loaded.report.Text());
        return 2;
    }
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
    auto ui = std::make_shared<platform::GlUiRenderer>(platform::FontAtlas::kDefaultFont, *sprites);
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

int Launch::Session() {
    GameRun run(options_, dataDir_, library_, std::move(*pack_), out_);
    platform::Engine& engine = run.session().engine();
    std::optional<GameRun::InWindow> inWindow;
    if (window_) {
        auto sound = platform::MixerAudioBackend::Open();
        if (const std::string* problem = std::get_if<std::string>(&sound)) {
            platform::Log::Warning(fmt::format("{}; the game runs silent", *problem));
        } else {
            engine.audio().SetBackend(
                std::get<std::unique_ptr<platform::MixerAudioBackend>>(std::move(sound)));
        }
        inWindow =
            GameRun::InWindow{window_.get(),
                              {dataDir_, screenshotFile_, options_.screenshotAt.value_or(0.0), programStart_},
                              draw_};
    }
    if (script_) engine.touch().Play(std::move(*script_));
    if (recorder_) engine.touch().SetRecorder(&*recorder_);
    return run.Play(inWindow, record_.get());
}

}  // namespace

int Program::Run(const LaunchOptions& options, const fs::path& programDirectory, std::ostream& out,
                 std::ostream& err) {
    if (options.headless && !options.validate && !options.seconds && !options.levels) {
        err << "hoops: --headless needs a stop condition: --seconds S or --levels N.\n";
        return 2;
    }
    // Failures before the session have no store to flush; the run's own end in GameRun::Play.
    try {
        Launch launch(options, programDirectory, out, err);
        for (const auto step : {&Launch::Content, &Launch::Files, &Launch::Window, &Launch::Record}) {
            if (const std::optional<int> code = (launch.*step)()) return *code;
        }
        return launch.Session();
    } catch (const std::exception& e) {
        platform::Log::Error(e.what());
        return 1;
    }
}

}  // namespace app
