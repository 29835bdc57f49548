/*
 * Checks what Event does when its handlers change while it is being raised, and what Event and
 * AuthoredEvent do once the object tied to a handler is destroyed. Handlers push numbers or names
 * into a log or count their calls, so the result shows who ran and, where it matters, in what
 * order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/events/AuthoredEvent.h"
#include "platform/events/Event.h"
#include "platform/scene/GameObject.h"

namespace platform {
namespace {

TEST(EventTest, HandlersRunInOrderAndOnesAddedDuringARaiseWaitForTheNext) {
    Event<int> event;
    std::vector<int> calls;
    event.Subscribe([&](int v) {
        calls.push_back(v);
        // Each raise adds one more handler. Raise(1) logs 1 and 11 while the new handler waits;
        // Raise(2) logs 2, 12 and then 102 from the handler added the first time.
        event.Subscribe([&](int w) { calls.push_back(100 + w); });
    });
    event.Subscribe([&](int v) { calls.push_back(10 + v); });
    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<int>{1, 11}));
    calls.clear();
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<int>{2, 12, 102}));
}

TEST(EventTest, UnsubscribeAndClearDuringARaiseStopLaterHandlers) {
    Event<> event;
    std::vector<int> calls;
    Subscription second;
    event.Subscribe([&] {
        calls.push_back(1);
        // The subscription is captured by reference because it is assigned after this handler is
        // subscribed; by the time of the raise it names the handler that logs 2.
        event.Unsubscribe(second);
    });
    second = event.Subscribe([&] { calls.push_back(2); });
    event.Subscribe([&] {
        calls.push_back(3);
        event.Clear();
    });
    event.Subscribe([&] { calls.push_back(4); });
    event.Raise();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    EXPECT_TRUE(event.empty());
    event.Raise();  // nothing left, nothing happens
    EXPECT_EQ(calls.size(), 2u);
}

TEST(EventTest, HandlerOfADestroyedOwnerIsNeverCalled) {
    Engine engine;
    GameObject& owner = engine.CreateObject("owner");
    Event<> event;
    int calls = 0;
    event.Subscribe(&owner, [&] { ++calls; });
    event.Raise();
    engine.Destroy(owner);
    // A frame runs between Destroy and the second raise. The event is empty at the end, so the
    // handler of a dead owner is dropped and not just skipped.
    engine.Frame(0.01);
    event.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(event.empty());
}

TEST(AuthoredEventTest, InvokesConfiguredCallsSkippingDestroyedTargets) {
    Engine engine;
    GameObject& kept = engine.CreateObject("kept");
    GameObject& gone = engine.CreateObject("gone");
    AuthoredEvent shown;
    std::vector<std::string> calls;
    shown.AddCall(&kept, [&] { calls.push_back("kept"); });
    shown.AddCall(&gone, [&] { calls.push_back("gone"); });
    engine.Destroy(gone);
    engine.Frame(0.01);
    shown.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"kept"}));
}

}  // namespace
}  // namespace platform
