/*
 * Checks that publisher calls are journalled at once while the ready report waits for a frame of
 * the engine. Initialize writes its record and leaves the report pending; the next Frame makes
 * IsReady true and calls the listeners before the objects update. Listeners can be added before or
 * after that moment, are told once, and drop out with their owner or with the SDK itself.
 */
#include "platform/sdk/PublisherSdk.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/log/LogCapture.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/sdk/JournalText.h"
#include "platform/sdk/SdkJournal.h"
#include "support/ScratchDirectory.h"

namespace platform {
namespace {

// Notes each Update, to place the ready call within its frame.
class UpdateProbe : public Component {
public:
    // Not owned. It has to be set before the first frame, as Update uses it without a check.
    std::vector<std::string>* events = nullptr;

protected:
    void Update() override { events->push_back("update"); }
};

class PublisherSdkTest : public ::testing::Test {
protected:
    void Frame() { engine.Frame(1.0 / 60.0); }

    ScratchDirectory dir;
    LogCapture log;
    Engine engine;
    SdkJournal journal{dir.Path()};
    // Built from the journal and the engine, so it is declared after both and is destroyed before
    // them.
    PublisherSdk sdk{journal, engine};
    std::vector<std::string> events;
};

TEST_F(PublisherSdkTest, CallsAreJournalledExactly) {
    sdk.Initialize();
    sdk.NotifyLevelStarted(3);
    sdk.NotifyLevelCompleted(0);
    // 2^40 is 1099511627776; a level number cut to 32 bits would be journalled as 0.
    sdk.NotifyLevelFailed(std::int64_t{1} << 40);
    EXPECT_EQ(JournalText(journal.file()),
              "{\"sdk\":\"publisher\",\"call\":\"initialize\"}\n"
              "{\"sdk\":\"publisher\",\"call\":\"level_started\",\"level\":3}\n"
              "{\"sdk\":\"publisher\",\"call\":\"level_completed\",\"level\":0}\n"
              "{\"sdk\":\"publisher\",\"call\":\"level_failed\",\"level\":1099511627776}\n");
    EXPECT_TRUE(
        log.Contains(LogLevel::Info, R"(SDK call {"sdk":"publisher","call":"level_started","level":3})"));
}

TEST_F(PublisherSdkTest, ReadyArrivesOnceAtTheStartOfTheNextFrame) {
    engine.CreateObject("probe").AddComponent<UpdateProbe>().events = &events;
    // Records what IsReady says at the moment of the call, so a listener told before the state
    // changes would leave "not ready" in the list.
    sdk.AddReadyListener(nullptr, [&] { events.push_back(sdk.IsReady() ? "ready" : "not ready"); });
    sdk.Initialize();
    EXPECT_TRUE(events.empty()) << "never inside Initialize";
    EXPECT_FALSE(sdk.IsReady());

    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"ready", "update"}));
    Frame();
    sdk.Initialize();  // written again, reported no more
    Frame();
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"ready", "update", "update", "update", "update"}));
}

TEST_F(PublisherSdkTest, WithoutInitializeNoReady) {
    int told = 0;
    sdk.AddReadyListener(nullptr, [&] { ++told; });
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(told, 0);
    EXPECT_FALSE(sdk.IsReady());
    EXPECT_EQ(JournalText(journal.file()), "");
}

TEST_F(PublisherSdkTest, LateListenersAreToldAtTheFollowingFrame) {
    sdk.Initialize();
    Frame();
    ASSERT_TRUE(sdk.IsReady());

    std::vector<int> told;
    // The listener adds another while the SDK is still telling listeners. The inner one has to
    // wait for the next frame, so the list grows to 1, then 1 and 2, and then stays, as each is
    // told once.
    sdk.AddReadyListener(nullptr, [&] {
        told.push_back(1);
        sdk.AddReadyListener(nullptr, [&] { told.push_back(2); });  // added while telling
    });
    EXPECT_TRUE(told.empty()) << "never inside AddReadyListener";
    Frame();
    EXPECT_EQ(told, (std::vector{1}));
    Frame();
    EXPECT_EQ(told, (std::vector{1, 2}));
    Frame();
    EXPECT_EQ(told, (std::vector{1, 2}));
}

TEST_F(PublisherSdkTest, ListenerOfADestroyedOwnerIsDropped) {
    GameObject& boot = engine.CreateObject("boot");
    GameObject& stays = engine.CreateObject("stays");
    int bootTold = 0, staysTold = 0;
    sdk.AddReadyListener(&boot, [&] { ++bootTold; });
    sdk.AddReadyListener(&stays, [&] { ++staysTold; });
    // The object goes at the end of the frame and Initialize comes after it, so its listener is
    // still waiting when the owner disappears. The other owner shows that the rest are still told.
    engine.Destroy(boot);
    Frame();  // boot goes at the end of this frame
    sdk.Initialize();
    Frame();
    EXPECT_EQ(bootTold, 0);
    EXPECT_EQ(staysTold, 1);
}

TEST_F(PublisherSdkTest, DestroyedSdkLeavesTheEngine) {
    int told = 0;
    {
        // Destroyed with its ready report still pending, while the engine lives on. The next frame
        // must not call back into the SDK that is gone, so leaving has to withdraw the report.
        PublisherSdk shortLived(journal, engine);
        shortLived.AddReadyListener(nullptr, [&] { ++told; });
        shortLived.Initialize();
    }
    Frame();
    EXPECT_EQ(told, 0);
}

}  // namespace
}  // namespace platform
