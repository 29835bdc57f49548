/*
 * Plants a component in a headless, self-playing game that breaks the run on purpose, then checks
 * what the failed run leaves behind. The component polls the run's own preferences each update and
 * strikes once the level has counted a try, so there is unsaved progress at stake. Depending on
 * the case, the exception leaves an update directly or comes out of a routine. Exit code, saved
 * file, printed summary and log are examined after the run object has been destroyed.
 */
#include "app/GameRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>

#include "app/LaunchOptions.h"
#include "platform/log/LogCapture.h"
#include "platform/routines/NextFrame.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineHandle.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/store/PrefsStore.h"
#include "support/ScenarioGame.h"
#include "support/ScratchDirectory.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Breaks the run the frame after the level counted its try, which is not saved until the run ends.
class BreaksOnceATryIsCounted : public platform::Component {
public:
    enum class How { ThrowFromUpdate, FailARoutine };

    // Has to be called before the first frame, because Update reads through the pointer without a
    // null check. The store is not owned and must outlive this component.
    void Break(const platform::PrefsStore& prefs, How how) {
        prefs_ = &prefs;
        how_ = how;
    }

    void Update() override {
        if (broken_ || prefs_->GetInt("tryNumber") == 0) return;
        // Set before either failure: the counter stays nonzero, so a later Update would otherwise
        // start a second failure.
        broken_ = true;
        if (how_ == How::ThrowFromUpdate) throw std::runtime_error("the breaker broke");
        StartRoutine(Fail());
    }

private:
    platform::Routine Fail() {
        // Waiting a frame makes the throw happen when the routine is resumed, not inside Update's
        // call to StartRoutine.
        co_await platform::NextFrame{};
        throw std::runtime_error("the breaker's routine broke");
    }

    const platform::PrefsStore* prefs_ = nullptr;
    How how_ = How::ThrowFromUpdate;
    bool broken_ = false;
};

struct FailureCase {
    const char* name;
    BreaksOnceATryIsCounted::How how;
    const char* error;  // in the one error line
};

void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.name;
}

class GameRunFailureTest : public ::testing::TestWithParam<FailureCase> {};

// Every way a headless run can fail ends alike: the store flushed, the summary printed, the error
// named, exit code 1.
TEST_P(GameRunFailureTest, FlushesTheStoreAndNamesTheError) {
    platform::ScratchDirectory dir;
    const auto content = scenarios::FixtureContent::Load();
    LaunchOptions options;
    options.headless = true;
    options.autoplay = 1.0;
    options.levels = 1;
    options.summary = true;
    std::ostringstream out;
    platform::LogCapture log;
    int code = 0;
    {
        GameRun run(options, dir.Path(), content->library(), content->pack(), out);
        platform::GameObject& breaker = run.session().engine().CreateObject("breaker");
        // The object exists before Play starts, so it must survive the scene loads that follow to
        // see the try counted.
        breaker.DontDestroyOnLoad();
        breaker.AddComponent<BreaksOnceATryIsCounted>().Break(run.session().prefs(), GetParam().how);
        code = run.Play(std::nullopt, nullptr);
    }
    EXPECT_EQ(code, 1);
    // A second store reads the file afresh, so a count held only in the run's memory would not
    // pass.
    EXPECT_EQ(platform::PrefsStore(dir / "prefs.json").GetInt("tryNumber"), 1)
        << "the try counter is on disk";
    EXPECT_NE(out.str().find("\"levels_won\""), std::string::npos) << out.str();
    const auto named = std::count_if(log.Lines().begin(), log.Lines().end(), [](const auto& line) {
        return line.level == platform::LogLevel::Error &&
               line.text.find("the run failed after ") != std::string::npos &&
               line.text.find(GetParam().error) != std::string::npos;
    });
    // Exactly one, so an error that is logged twice fails as well as one that is never named.
    EXPECT_EQ(named, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, GameRunFailureTest,
    ::testing::Values(FailureCase{"PlainException", BreaksOnceATryIsCounted::How::ThrowFromUpdate,
                                  "the breaker broke"},
                      FailureCase{"RoutineFailure", BreaksOnceATryIsCounted::How::FailARoutine,
                                  "the breaker's routine broke"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app
