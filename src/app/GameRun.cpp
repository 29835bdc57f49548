#include "app/GameRun.h"

#include <exception>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "app/CommandLine.h"
#include "app/HeadlessLoop.h"
#include "app/RunSummary.h"
#include "content/Scenes.h"
#include "game/Core/ConfigAssets/ContentPack.h"
#include "game/Core/Save/SimpleSaver.h"
#include "game/PlayerSystems/PlayerThrow.h"
#include "game/PlayerSystems/UserInput.h"
#include "platform/io/StagedFile.h"
#include "platform/log/Log.h"
#include "platform/screen/Screen.h"
#include "platform/ui/EventSystem.h"

namespace app {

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

int StartScene(const LaunchOptions& options) {
    if (!options.scene) return content::SceneIndex::kBoot;
    // The command line takes only the names of the table.
    return content::SceneNamed(*options.scene).value_or(content::SceneIndex::kTest);
}

}  // namespace

GameRun::GameRun(const LaunchOptions& options, const std::filesystem::path& dataDirectory,
                 const platform::TemplateLibrary& library, VALMOR::Core::ConfigAssets::ContentPack pack,
                 std::ostream& out)
    : options_(options),
      out_(&out),
      wallStart_(std::chrono::steady_clock::now()),
      session_({dataDirectory, options.seed, options.DiagnosticKeys()}, library, std::move(pack)) {
    if (options_.autoplay) bot_.emplace(*options_.autoplay, options_.seed);
}

int GameRun::Play(const std::optional<InWindow>& window, platform::StagedFile* record) {
    try {
        session_.Start(StartScene(options_));
        if (window) {
            PlayInWindow(*window);
        } else {
            PlayHeadless();
        }
        session_.FlushStore();
        if (const std::optional<int> code = Stopped()) return *code;
        return Finish(record);
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
}

bool GameRun::FrameDone() {
    ++frames_;
    platform::Engine& engine = session_.engine();
    tally_.Follow(engine);
    if (!startCoins_ && tally_.FollowsALevel()) startCoins_ = SavedCoins();
    if (bot_) bot_->Tick(engine);
    const bool levelsOver = options_.levels && tally_.counts().levelEnds() >= *options_.levels;
    if (options_.headless) {
        progress_.Tick(tally_.counts(), engine.time().time);
        return levelsOver || signals_->caught() != 0;
    }
    NotePlayable();
    return levelsOver || (options_.seconds && engine.time().time >= *options_.seconds);
}

void GameRun::PlayInWindow(const InWindow& window) {
    programStart_ = window.options.programStart;
    WindowLoop loop(*window.window, session_.engine(), window.options);
    loop.SetDraw(window.draw);
    loop.Run([this] { return FrameDone(); });
}

std::optional<int> GameRun::Begin(const InWindow& window) {
    try {
        session_.Start(StartScene(options_));
        programStart_ = window.options.programStart;
        loop_.emplace(*window.window, session_.engine(), window.options);
        loop_->SetDraw(window.draw);
        frameDone_ = [this] { return FrameDone(); };
        return std::nullopt;
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
}

std::optional<int> GameRun::Frame(platform::StagedFile* record) {
    try {
        if (!loop_->Frame(frameDone_)) return std::nullopt;
        loop_.reset();
        session_.FlushStore();
        return Finish(record);
    } catch (const std::exception& e) {
        loop_.reset();
        return Fail(e.what());
    }
}

void GameRun::PlayHeadless() {
    HeadlessLoop loop(session_.engine());
    signals_.emplace();
    // A --levels run without --seconds gets game time for as many levels as it was asked for.
    const double gameSeconds =
        options_.seconds ? *options_.seconds : *options_.levels * CommandLine::kMaxSecondsPerLevel;
    loop.RunFor(gameSeconds, [this] { return FrameDone(); });
}

std::optional<int> GameRun::Stopped() {
    if (!options_.headless) return std::nullopt;
    const int signal = signals_->caught();
    signals_.reset();
    const double gameSeconds = session_.engine().time().time;
    // Asked to stop: the frame is over and the store flushed; the record is not kept.
    if (signal) {
        Summarize();
        platform::Log::Warning(fmt::format("hoops: stopped by {} after {} frames, {:.2f} s of game time",
                                           StopSignals::Name(signal), frames_, gameSeconds));
        ReportUnsaved(session_.prefs());
        return StopSignals::ExitCode(signal);
    }
    if (options_.levels && !options_.seconds && tally_.counts().levelEnds() < *options_.levels) {
        Summarize();
        platform::Log::Error(fmt::format("--levels {}: only {} levels ended in {:.0f} s of game time",
                                         *options_.levels, tally_.counts().levelEnds(), gameSeconds));
        ReportUnsaved(session_.prefs());
        return 1;
    }
    return std::nullopt;
}

int GameRun::Finish(platform::StagedFile* record) {
    // A run whose progress could not be saved has not gone well: its record is not kept either.
    const bool unsaved = session_.prefs().SaveProblem().has_value();
    if (record && !unsaved) {
        if (const std::optional<std::string> problem = record->Commit()) {
            platform::Log::Error(fmt::format("could not write the input record {}: {}; it is left as it was",
                                             record->target().string(), *problem));
            return 1;
        }
    }
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart_;
    platform::Log::Info(fmt::format("hoops: {} frames, {:.2f} s of game time in {:.3f} s.", frames_,
                                    session_.engine().time().time, wall.count()));
    Summarize();
    return ReportUnsaved(session_.prefs()) ? 1 : 0;
}

int GameRun::Fail(std::string_view what) {
    // What was saved before the failure is kept; the record of a failed run is not.
    session_.FlushStore();
    Summarize();
    platform::Log::Error(fmt::format("the run failed after {} frames: {}", frames_, what));
    return 1;
}

void GameRun::NotePlayable() {
    // Logged once: how long a player waits from start until a drag can throw. Looked for only once a
    // level is there, for the few frames until its input opens; scenes without levels never look.
    if (playable_ || !tally_.FollowsALevel() || !CanThrow()) return;
    playable_ = true;
    const std::chrono::duration<double> waited = std::chrono::steady_clock::now() - programStart_;
    platform::Log::Info(
        fmt::format("window: play can start {:.3f} s after start (frame {})", waited.count(), frames_));
}

bool GameRun::CanThrow() {
    const platform::Engine& engine = session_.engine();
    const auto* input = engine.FindObjectOfType<VALMOR::PlayerSystems::UserInput>();
    const auto* thrower = engine.FindObjectOfType<VALMOR::PlayerSystems::PlayerThrow>();
    if (!input || !input->InputAllowed() || !thrower || !thrower->ThrowEnabled()) return false;
    // A finger on UI is not the character's: the loading screen's cover takes every touch while it fades.
    const auto* ui = engine.FindObjectOfType<platform::EventSystem>();
    const platform::Vector2 middle{engine.screen().width() * 0.5f, engine.screen().height() * 0.5f};
    return !ui || !ui->IsPointerOverUI(middle);
}

std::optional<int> GameRun::SavedCoins() {
    platform::Scope* scope = session_.project().scope();
    const auto* saver = scope ? scope->TryResolve<VALMOR::Core::Save::SimpleSaver>() : nullptr;
    return saver ? std::optional<int>(saver->Coins()) : std::nullopt;
}

void GameRun::Summarize() {
    if (!options_.summary) return;
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart_;
    const int banked = startCoins_ ? SavedCoins().value_or(*startCoins_) - *startCoins_ : 0;
    const RunSummary summary{tally_.counts(), banked, session_.engine().time().time, wall.count()};
    *out_ << summary.ToJson() << "\n";
}

}  // namespace app
