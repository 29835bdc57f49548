/*
 * Checks that event parameters, handed over as JSON text, reach the journal as one escaped string
 * inside the record, and that a warning is logged just when that text is not valid JSON.
 */
#include "platform/sdk/AnalyticsSdk.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/log/LogCapture.h"
#include "platform/sdk/JournalText.h"
#include "platform/sdk/SdkJournal.h"
#include "support/ScratchDirectory.h"

namespace platform {
namespace {

class AnalyticsSdkTest : public ::testing::Test {
protected:
    ScratchDirectory dir;
    LogCapture log;
    SdkJournal journal{dir.Path()};
    AnalyticsSdk sdk{journal};
};

// The text is escaped a second time on its way into the record: \" in the parameters becomes \\\"
// in the file, and the two characters \n become \\n, so the record still takes one line.
TEST_F(AnalyticsSdkTest, ParametersAreWrittenAsAnEscapedString) {
    sdk.ReportEvent("level_start", R"({"level_number":5,"level_name":"Level_\"05\"","level_random":true})");
    sdk.ReportEvent("level_finish", "{\"note\":\"a\\\\b\\nc\",\"name\":\"é\"}");
    sdk.ReportEvent("empty", "{}");
    EXPECT_EQ(
        JournalText(journal.file()),
        R"({"sdk":"analytics","event":"level_start","params":"{\"level_number\":5,\"level_name\":\"Level_\\\"05\\\"\",\"level_random\":true}"})"
        "\n"
        R"({"sdk":"analytics","event":"level_finish","params":"{\"note\":\"a\\\\b\\nc\",\"name\":\"é\"}"})"
        "\n"
        R"({"sdk":"analytics","event":"empty","params":"{}"})"
        "\n");
    EXPECT_FALSE(log.Mentions(LogLevel::Warning, "analytics"));
}

// Text cut off after the colon is journalled unchanged, so the event is not lost; the warning
// names the event it came with.
TEST_F(AnalyticsSdkTest, InvalidParametersAreSentAsGivenWithAWarning) {
    sdk.ReportEvent("level_start", "{\"level_number\":");
    EXPECT_EQ(JournalText(journal.file()),
              R"({"sdk":"analytics","event":"level_start","params":"{\"level_number\":"})"
              "\n");
    EXPECT_TRUE(log.Mentions(LogLevel::Warning, "level_start"));
}

}  // namespace
}  // namespace platform
