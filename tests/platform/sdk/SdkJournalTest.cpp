/*
 * Checks a journal that appends each SDK call as one line of JSON to analytics.jsonl and logs the
 * same text. The file and the log are separate paths: when the file cannot be opened or written,
 * or is not a regular file, the problem is reported once and calls go on to the log. Each test
 * prepares the directory before it makes a journal, because what is found on opening decides how
 * the journal behaves.
 */
#include "platform/sdk/SdkJournal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/log/LogCapture.h"
#include "platform/sdk/JournalText.h"
#include "support/FileSizeLimit.h"
#include "support/ScratchDirectory.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

int Errors(const LogCapture& log) {
    int n = 0;
    for (const auto& line : log.Lines()) n += line.level == LogLevel::Error;
    return n;
}

class SdkJournalTest : public ::testing::Test {
protected:
    ScratchDirectory dir;
    LogCapture log;
};

TEST_F(SdkJournalTest, WritesOneCompactLinePerCallInKeyOrderAndLogsIt) {
    const fs::path data = dir / "nested" / "data";  // made by the journal
    SdkJournal journal(data);
    EXPECT_EQ(journal.file(), data / "analytics.jsonl");
    // The keys come out as z, a, m, and y before b inside, in the order given; sorted keys would
    // put a first.
    journal.Write({{"z", 1}, {"a", "two"}, {"m", {{"y", true}, {"b", nullptr}}}});
    journal.Write({{"sdk", "x"}});

    EXPECT_EQ(JournalText(journal.file()),
              "{\"z\":1,\"a\":\"two\",\"m\":{\"y\":true,\"b\":null}}\n{\"sdk\":\"x\"}\n");
    EXPECT_TRUE(log.Contains(LogLevel::Info, R"(SDK call {"sdk":"x"})"));
    EXPECT_EQ(Errors(log), 0);
}

TEST_F(SdkJournalTest, JournalsOnOneDirectoryAppend) {
    {
        SdkJournal earlierRun(dir.Path());
        earlierRun.Write({{"n", 1}});
    }
    // Both are open at once, after an earlier one has closed. Each record takes 8 bytes, so once a
    // has written record 2 its own position would be 16, just where b then puts record 3. Record 4
    // must land after it, at the end of the file as it is by then, and not at the position a
    // remembers.
    SdkJournal a(dir.Path());
    SdkJournal b(dir.Path());
    a.Write({{"n", 2}});
    b.Write({{"n", 3}});
    a.Write({{"n", 4}});
    EXPECT_EQ(JournalText(dir / "analytics.jsonl"), "{\"n\":1}\n{\"n\":2}\n{\"n\":3}\n{\"n\":4}\n");
}

// What counts is whether the file ends in a newline. A torn tail gets one and stays behind as a
// broken line of its own, so the new record can still be parsed; a whole or empty file gets no
// extra newline.
TEST_F(SdkJournalTest, ALineTornByACrashIsEndedBeforeTheNextRecord) {
    const struct {
        const char* name;
        std::string earlier;  // what an earlier run left
        std::string after;    // the file after one more record
    } cases[] = {
        {"Torn", "{\"n\":1}\n{\"n\":2,\"par", "{\"n\":1}\n{\"n\":2,\"par\n{\"n\":3}\n"},
        {"TornFirstLine", "{\"n\"", "{\"n\"\n{\"n\":3}\n"},
        {"Whole", "{\"n\":1}\n", "{\"n\":1}\n{\"n\":3}\n"},
        {"Empty", "", "{\"n\":3}\n"},
    };
    for (const auto& c : cases) {
        const fs::path data = dir / c.name;
        fs::create_directories(data);
        std::ofstream(data / "analytics.jsonl", std::ios::binary) << c.earlier;
        {
            SdkJournal journal(data);
            journal.Write({{"n", 3}});
        }
        EXPECT_EQ(JournalText(data / "analytics.jsonl"), c.after) << c.name;
        // Opening alone changes nothing.
        { SdkJournal idle(data); }
        EXPECT_EQ(JournalText(data / "analytics.jsonl"), c.after) << c.name;
    }
    EXPECT_EQ(Errors(log), 0);
}

TEST_F(SdkJournalTest, InvalidUtf8IsReplacedNotThrown) {
    SdkJournal journal(dir.Path());
    // The literal is split because b is a hex digit: written together, \xffb would be read as a
    // single escape. The lone byte 0xFF becomes U+FFFD, the bytes EF BF BD.
    EXPECT_NO_THROW(journal.Write({{"s", std::string("a\xff"
                                                     "b")}}));
    EXPECT_EQ(JournalText(journal.file()),
              "{\"s\":\"a\xef\xbf\xbd"
              "b\"}\n");
}

TEST_F(SdkJournalTest, UnusableDirectoryLogsOneErrorAndCallsGoOn) {
    // A regular file where the directory should be: no permission bits help, so this fails for root too.
    std::ofstream(dir / "blocker") << "x";
    const fs::path data = dir / "blocker" / "data";
    // Opening fails here, as nothing can be created below a regular file. The two writes that
    // follow add no error of their own.
    SdkJournal journal(data);
    EXPECT_NO_THROW(journal.Write({{"n", 1}}));
    EXPECT_NO_THROW(journal.Write({{"n", 2}}));

    EXPECT_EQ(Errors(log), 1);
    EXPECT_TRUE(log.Mentions(LogLevel::Error, (data / "analytics.jsonl").string()));
    EXPECT_TRUE(log.Contains(LogLevel::Info, R"(SDK call {"n":2})"));
}

TEST_F(SdkJournalTest, FailedWriteLogsOneError) {
    SdkJournal journal(dir.Path());
    {
        // Starts after the journal has opened its file, so it is the writes that fail and not the
        // opening. The second failure is not reported again.
        const FileSizeLimit full(0);
        journal.Write({{"n", 1}});
        journal.Write({{"n", 2}});
    }
    EXPECT_EQ(Errors(log), 1);
    EXPECT_TRUE(log.Mentions(LogLevel::Error, "cannot write the SDK journal " + journal.file().string()));
    EXPECT_TRUE(log.Contains(LogLevel::Info, R"(SDK call {"n":2})"));
}

// A FIFO nobody reads would stop the game once its buffer is full; a device swallows the calls.
TEST_F(SdkJournalTest, AJournalThatIsNotARegularFileIsNeverWrittenWithOneWarning) {
    const fs::path fifo = dir / "fifo" / "analytics.jsonl";
    fs::create_directory(dir / "fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Held open for reading without waiting, so that a journal writing into it is seen, never blocks.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    fs::create_directory(dir / "device");
    fs::create_symlink("/dev/null", dir / "device" / "analytics.jsonl");
    for (const fs::path& data : {dir / "fifo", dir / "device"}) {
        SCOPED_TRACE(data.filename().string());
        // A capture for each case keeps the count of lines exact; the fixture's log spans both
        // cases.
        LogCapture caseLog;
        SdkJournal journal(data);
        journal.Write({{"n", 1}});
        journal.Write({{"n", 2}});
        EXPECT_EQ(caseLog.Lines().size(), 3u) << "the warning, then the calls logged";
        EXPECT_TRUE(
            caseLog.Contains(LogLevel::Warning, "the SDK journal " + journal.file().string() +
                                                    " is not a regular file; SDK calls are only logged"));
        EXPECT_TRUE(caseLog.Contains(LogLevel::Info, R"(SDK call {"n":2})"));
    }
    char byte = 0;
    // One byte read would mean that a record went in. An empty FIFO gives 0 or an error instead,
    // and the read does not wait because the descriptor was opened with O_NONBLOCK.
    EXPECT_NE(::read(reader, &byte, 1), 1) << "nothing was written into the FIFO";
    ::close(reader);
    EXPECT_TRUE(fs::is_fifo(fifo));
}

}  // namespace
}  // namespace platform
