// A store whose saves are made at the ends of frames: one write a frame, its disk flush off the frame,
// and a file that is whole and current whenever the program is killed.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "platform/log/LogCapture.h"
#include "platform/store/PrefsFrameWriter.h"
#include "platform/store/PrefsStore.h"
#include "support/ScratchDirectory.h"
#include "support/TextFile.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

ino_t Inode(const fs::path& file) {
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 ? info.st_ino : 0;
}

class PrefsFrameSavesTest : public ::testing::Test {
protected:
    PrefsFrameSavesTest() {
        PrefsStore first(file);
        first.SetInt("Coins", 1);
        first.Save();
    }

    ScratchDirectory dir;
    fs::path file = dir / "prefs.json";
    LogCapture log;
};

TEST_F(PrefsFrameSavesTest, TheSavesOfAFrameAreOneWriteAsItEnds) {
    PrefsStore store(file);
    store.SaveAtFrameEnds();
    const ino_t before = Inode(file);
    store.SetInt("Coins", 2);
    store.Save();
    store.SetString("MainSaveData", "{}");
    store.Save();
    EXPECT_EQ(support::ReadText(file), R"({"ints":{"Coins":1},"strings":{}})") << "nothing written mid-frame";
    EXPECT_TRUE(store.IsDirty());

    store.EndFrame();
    EXPECT_EQ(support::ReadText(file), R"({"ints":{"Coins":2},"strings":{"MainSaveData":"{}"}})");
    EXPECT_FALSE(store.IsDirty());
    const ino_t written = Inode(file);
    EXPECT_NE(written, before);

    store.EndFrame();
    store.SetInt("Coins", 3);  // changed, not saved: left for the next save or the program's end
    store.EndFrame();
    EXPECT_EQ(Inode(file), written) << "a frame without a save writes nothing";
    store.Flush();
    EXPECT_EQ(Inode(file), written);
    EXPECT_TRUE(store.IsDirty());
}

TEST_F(PrefsFrameSavesTest, AnEnginesFramesWriteTheSavesAndTheWriterWritesWhatIsLeft) {
    PrefsStore store(file);
    Engine engine;
    {
        PrefsFrameWriter writer(engine, store);
        store.SetInt("Coins", 5);
        store.Save();
        EXPECT_EQ(PrefsStore(file).GetInt("Coins"), 1);
        engine.Frame(1.0 / 60.0);
        EXPECT_EQ(PrefsStore(file).GetInt("Coins"), 5);
        store.SetInt("Coins", 6);
        store.Save();
    }
    EXPECT_EQ(PrefsStore(file).GetInt("Coins"), 6) << "asked for before the writer went";
    EXPECT_FALSE(store.IsDirty());
}

TEST_F(PrefsFrameSavesTest, AFailedFrameSaveIsReportedAndTheNextOneWritesAll) {
    PrefsStore store(file);
    store.SaveAtFrameEnds();
    fs::create_directory(dir / "prefs.json.tmp");
    store.SetInt("Coins", 9);
    store.Save();
    store.EndFrame();
    ASSERT_TRUE(store.SaveProblem().has_value());
    EXPECT_NE(store.SaveProblem()->find("prefs.json.tmp"), std::string::npos);
    EXPECT_TRUE(store.IsDirty());
    EXPECT_EQ(PrefsStore(file).GetInt("Coins"), 1);

    fs::remove(dir / "prefs.json.tmp");
    store.Save();
    store.EndFrame();
    EXPECT_FALSE(store.SaveProblem().has_value());
    EXPECT_EQ(PrefsStore(file).GetInt("Coins"), 9);
}

// A child plays levels, each ending in a frame with two saves (the reward, then the level), and tells
// the test each level it has completed; the test kills it after a random number of them, wherever it
// then is. The file is whole every time and holds at least the last level told.
TEST_F(PrefsFrameSavesTest, KilledAtAnyMomentTheFileIsWholeAndHoldsTheLastCompletedLevel) {
    std::mt19937 random(7);
    const std::string padding(3000, 'x');  // a save of a few kilobytes: writing takes a while
    for (int kill = 0; kill < 50; ++kill) {
        SCOPED_TRACE(kill);
        int reports[2];
        ASSERT_EQ(::pipe(reports), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(reports[0]);
            PrefsStore store(file);
            store.SaveAtFrameEnds();
            for (int level = 1;; ++level) {
                store.SetInt("Coins", level * 10);
                store.Save();
                store.SetInt("LastLevelPassed", level);
                store.SetString("MainSaveData", padding + std::to_string(level));
                store.Save();
                store.EndFrame();
                if (::write(reports[1], &level, sizeof level) != sizeof level) ::_exit(1);
            }
        }
        ::close(reports[1]);
        const int reportsToRead = std::uniform_int_distribution<int>(1, 120)(random);
        int completed = 0;
        for (int read = 0; read < reportsToRead; ++read) {
            int level = 0;
            ssize_t n = 0;
            do {
                n = ::read(reports[0], &level, sizeof level);
            } while (n < 0 && errno == EINTR);
            ASSERT_EQ(n, static_cast<ssize_t>(sizeof level));
            completed = level;
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(reports[0]);
        ASSERT_TRUE(WIFSIGNALED(status));

        const std::string text = support::ReadText(file);
        const nlohmann::json saved = nlohmann::json::parse(text, nullptr, false);
        ASSERT_FALSE(saved.is_discarded()) << text.substr(0, 200);
        const PrefsStore reopened(file);
        EXPECT_GE(reopened.GetInt("LastLevelPassed"), completed);
        EXPECT_EQ(reopened.GetInt("Coins"), reopened.GetInt("LastLevelPassed") * 10);
        EXPECT_EQ(reopened.GetString("MainSaveData"),
                  padding + std::to_string(reopened.GetInt("LastLevelPassed")));
    }
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
}

}  // namespace
}  // namespace platform
