/*
 * Checks how queued and scripted key events turn into the states read by GetKeyDown, GetKey and
 * GetKeyUp, and that key names convert both ways. Events wait until the next Frame call applies
 * them; the down and up flags describe that frame alone, while the held state lasts until the key
 * goes up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/input/Keyboard.h"
#include "platform/input/ScriptFromText.h"
#include "platform/input/TouchInput.h"

namespace platform {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class KeyboardTest : public ::testing::Test {
protected:
    Engine engine;
    Keyboard& keys = engine.keyboard();
};

TEST_F(KeyboardTest, AScriptedKeyIsDownInItsFrameAndHeldUntilItGoesUp) {
    engine.touch().Play(ScriptFromText(R"({"frame":1,"type":"key_down","key":"G"}
{"frame":3,"type":"key_up","key":"G"}
{"frame":3,"type":"key_down","key":"H"}
)"));
    struct Expected {
        bool down, held, up, heldH;
    };
    // One row per frame, from 0. G goes down in frame 1, is held through frame 2 and goes up in
    // frame 3, where it no longer reads as held; H goes down in that same frame and is still held
    // in frame 4.
    const std::vector<Expected> frames = {
        {false, false, false, false}, {true, true, false, false},  {false, true, false, false},
        {false, false, true, true},   {false, false, false, true},
    };
    for (std::size_t i = 0; i < frames.size(); ++i) {
        engine.Frame(kFrame);
        const std::string at = "frame " + std::to_string(i);
        EXPECT_EQ(keys.GetKeyDown(Key::G), frames[i].down) << at;
        EXPECT_EQ(keys.GetKey(Key::G), frames[i].held) << at;
        EXPECT_EQ(keys.GetKeyUp(Key::G), frames[i].up) << at;
        EXPECT_EQ(keys.GetKey(Key::H), frames[i].heldH) << at;
        EXPECT_FALSE(keys.GetKeyDown(Key::Space)) << at;
    }
}

TEST_F(KeyboardTest, RepeatsAndStrayUpsChangeNothing) {
    keys.QueueKeyDown(Key::G);
    keys.QueueKeyDown(Key::G);
    engine.Frame(kFrame);
    EXPECT_TRUE(keys.GetKeyDown(Key::G));

    keys.QueueKeyDown(Key::G);  // auto-repeat of a held key
    keys.QueueKeyUp(Key::Space);
    engine.Frame(kFrame);
    EXPECT_FALSE(keys.GetKeyDown(Key::G));
    EXPECT_TRUE(keys.GetKey(Key::G));
    EXPECT_FALSE(keys.GetKeyUp(Key::Space));
}

TEST_F(KeyboardTest, APressWithinOneFrameReadsDownAndUpButNotHeld) {
    // Both events belong to one frame: the down and up flags are both set, while the held state is
    // the one after the last event.
    keys.QueueKeyDown(Key::Digit7);
    keys.QueueKeyUp(Key::Digit7);
    engine.Frame(kFrame);
    EXPECT_TRUE(keys.GetKeyDown(Key::Digit7));
    EXPECT_TRUE(keys.GetKeyUp(Key::Digit7));
    EXPECT_FALSE(keys.GetKey(Key::Digit7));
}

TEST(KeyNameTest, NamesReadBackAsTheirKeys) {
    // Casting each index works only while the Key values run from 0 to kKeyCount - 1 without gaps.
    for (int i = 0; i < kKeyCount; ++i) {
        const Key key = static_cast<Key>(i);
        EXPECT_EQ(KeyFromName(KeyName(key)), key) << KeyName(key);
    }
    EXPECT_EQ(KeyName(Key::G), "G");
    EXPECT_EQ(KeyName(Key::Digit0), "0");
    EXPECT_EQ(KeyName(Key::Escape), "Escape");
    // Names are case-sensitive: G is a key and g is not.
    EXPECT_EQ(KeyFromName("g"), std::nullopt);
}

}  // namespace
}  // namespace platform
