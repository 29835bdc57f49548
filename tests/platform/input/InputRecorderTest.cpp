/*
 * Checks that InputRecorder writes the input an engine acted on as script lines, and that playing
 * those lines in a second engine gives the same input state frame by frame. The first test
 * compares exact text. The second feeds seeded random events to a live engine, takes a Snapshot
 * after each frame, then plays the recording through ScriptFromText and compares the snapshots.
 * Events are queued before the Frame call that applies them, and the recorder is set before the
 * first of them.
 */
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/engine/Engine.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/Keyboard.h"
#include "platform/input/ScriptFromText.h"
#include "platform/input/TouchInput.h"
#include "platform/screen/Screen.h"

namespace platform {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Everything a game can read of the input in one frame.
std::string Snapshot(Engine& engine) {
    std::string text;
    for (const Finger* f : engine.touch().fingers()) {
        // fmt prints a float in the shortest form that reads back to the same value, so equal text
        // means equal coordinates.
        text += fmt::format("[{} at {},{} moved {},{} {}] ", f->id(), f->screenPosition().x,
                            f->screenPosition().y, f->ScreenDelta().x, f->ScreenDelta().y,
                            f->IsTouching() ? "touching" : "lifted");
    }
    const Keyboard& keys = engine.keyboard();
    for (Key key : {Key::G, Key::H}) {
        text += fmt::format("{}:{}{}{} ", KeyName(key), keys.GetKeyDown(key), keys.GetKey(key),
                            keys.GetKeyUp(key));
    }
    return text;
}

TEST(InputRecorderTest, WritesTheEventsThatTookEffectInScriptLines) {
    Engine engine;
    std::ostringstream out;
    InputRecorder recorder(out);
    engine.touch().SetRecorder(&recorder);

    engine.touch().Press(0, {540, 600});
    engine.keyboard().QueueKeyDown(Key::G);
    engine.Frame(kFrame);
    engine.touch().MoveTo(0, {540.5f, 650.25f});
    engine.touch().Release(1);               // not down: dropped
    engine.keyboard().QueueKeyDown(Key::G);  // a repeat: dropped
    engine.Frame(kFrame);
    // Nothing is queued for this frame, number 2, so the expected text goes straight from frame 1
    // to frame 3.
    engine.Frame(kFrame);
    engine.touch().Press(0, {541, 651});  // already down: a move
    engine.touch().Release(0);
    engine.keyboard().QueueKeyUp(Key::G);
    engine.Frame(kFrame);

    EXPECT_EQ(out.str(),
              "{\"frame\":0,\"finger\":0,\"type\":\"down\",\"x\":540,\"y\":600}\n"
              "{\"frame\":0,\"type\":\"key_down\",\"key\":\"G\"}\n"
              "{\"frame\":1,\"finger\":0,\"type\":\"move\",\"x\":540.5,\"y\":650.25}\n"
              "{\"frame\":3,\"finger\":0,\"type\":\"move\",\"x\":541,\"y\":651}\n"
              "{\"frame\":3,\"finger\":0,\"type\":\"up\"}\n"
              "{\"frame\":3,\"type\":\"key_up\",\"key\":\"G\"}\n");
}

TEST(InputRecorderTest, ReplayingARecordingGivesTheSameStatesEveryFrame) {
    constexpr int kFrames = 200;
    std::mt19937 rng(7);
    auto roll = [&](unsigned sides) { return static_cast<int>(rng() % sides); };
    // Positions come in hundredths of a pixel, such as 12345 giving 123.45, so the script has to
    // carry fractions without loss.
    auto somewhere = [&] { return Vector2(roll(108000) / 100.0f, roll(192000) / 100.0f); };

    Engine live;
    std::ostringstream out;
    InputRecorder recorder(out);
    live.touch().SetRecorder(&recorder);
    // Only the live engine is given this size. QueueUp at {0.5, 0.25} lands on pixel (500, 1500)
    // here, and the replay can match without the same size because the script holds pixels and not
    // window fractions.
    live.screen().SetSize(1000, 2000);
    std::vector<std::string> liveStates;
    for (int frame = 0; frame < kFrames; ++frame) {
        // Three fingers and two keys doing anything, stray and repeated events included.
        for (int finger = 0; finger < 3; ++finger) {
            // The roll gives 0 to 2 actions, so a finger may go down and up, or up twice, within
            // one frame.
            for (int action = roll(3); action > 0; --action) {
                switch (roll(5)) {
                    case 0:
                        live.touch().Press(finger, somewhere());
                        break;
                    case 1:
                        live.touch().MoveTo(finger, somewhere());
                        break;
                    case 2:
                        live.touch().Release(finger);
                        break;
                    case 3:
                        live.touch().QueueMove(finger, {roll(1000) / 999.0f, roll(1000) / 999.0f});
                        break;
                    default:
                        live.touch().QueueUp(finger, {0.5f, 0.25f});
                        break;
                }
            }
        }
        if (roll(4) == 0) live.keyboard().QueueKeyDown(roll(2) ? Key::G : Key::H);
        if (roll(4) == 0) live.keyboard().QueueKeyUp(roll(2) ? Key::G : Key::H);
        live.Frame(kFrame);
        liveStates.push_back(Snapshot(live));
    }

    // Without this check the comparison below could pass on a recording that lacks a whole kind of
    // event.
    for (const char* type : {"down", "move", "up", "key_down", "key_up"}) {
        EXPECT_NE(out.str().find(fmt::format("\"type\":\"{}\"", type)), std::string::npos)
            << type << " never recorded";
    }

    Engine replay;
    replay.touch().Play(ScriptFromText(out.str(), "recording.jsonl"));
    for (int frame = 0; frame < kFrames; ++frame) {
        replay.Frame(kFrame);
        ASSERT_EQ(Snapshot(replay), liveStates[frame]) << "frame " << frame;
    }
}

}  // namespace
}  // namespace platform
