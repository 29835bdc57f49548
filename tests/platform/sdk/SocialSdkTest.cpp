/*
 * Checks that Initialize finishes within the call itself, journalling and then running its
 * optional callback, and that ActivateApp is accepted only after it.
 */
#include "platform/sdk/SocialSdk.h"

#include <gtest/gtest.h>

#include "platform/log/LogCapture.h"
#include "platform/sdk/JournalText.h"
#include "platform/sdk/SdkJournal.h"
#include "support/ScratchDirectory.h"

namespace platform {
namespace {

class SocialSdkTest : public ::testing::Test {
protected:
    ScratchDirectory dir;
    LogCapture log;
    SdkJournal journal{dir.Path()};
    SocialSdk sdk{journal};
};

TEST_F(SocialSdkTest, InitializeCompletesInsideTheCallThenActivates) {
    int completions = 0;
    // The state is already set when the callback runs, so activating from inside it is accepted
    // and journalled second.
    sdk.Initialize([&] {
        ++completions;
        EXPECT_TRUE(sdk.IsInitialized());
        sdk.ActivateApp();
    });
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(JournalText(journal.file()),
              "{\"sdk\":\"social\",\"call\":\"initialize\"}\n"
              "{\"sdk\":\"social\",\"call\":\"activate_app\"}\n");
}

TEST_F(SocialSdkTest, ActivateBeforeInitializeIsRefused) {
    EXPECT_FALSE(sdk.IsInitialized());
    sdk.ActivateApp();
    EXPECT_EQ(JournalText(journal.file()), "");
    EXPECT_TRUE(log.Mentions(LogLevel::Warning, "social"));

    // The refused activation is not kept for later: after this call the journal holds the
    // initialize record alone.
    sdk.Initialize();  // no callback
    EXPECT_TRUE(sdk.IsInitialized());
    EXPECT_EQ(JournalText(journal.file()), "{\"sdk\":\"social\",\"call\":\"initialize\"}\n");
}

}  // namespace
}  // namespace platform
