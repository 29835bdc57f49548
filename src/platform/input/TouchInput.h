#pragma once

#include <memory>
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/events/Event.h"
#include "platform/input/Finger.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputQueue.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputScriptPlayer.h"
#include "platform/input/Keyboard.h"
#include "platform/math/Math.h"

namespace platform {

class InputRecorder;
class Screen;

// Fingers and keys. Every source (the window's event pump, a replayed input script, the bot) queues
// events; the input stage at the start of each frame applies them in arrival order and then raises
// OnFingerDown once for every finger that went down, in the order they went down.
//
// Screen positions are pixels with the origin at the bottom-left and y up. A finger lives from its
// down to the frame of its up (IsTouching() false in that frame) and is recycled at the next input
// stage. Finger objects are never freed while the system lives and are reused, so a steady frame
// allocates nothing.
//
// Live sources may lose or repeat events: a down of a finger id that is already touching moves that
// finger, and a move or up of an id that is not touching is dropped.
class TouchInput final : public EngineSystem {
public:
    // Window positions become pixels of `screen`, which must outlive the touch layer.
    explicit TouchInput(const Screen& screen);
    TouchInput(const TouchInput&) = delete;
    TouchInput& operator=(const TouchInput&) = delete;

    // Raised in the input stage, after the frame's events are applied: the finger is in its state of
    // this frame (it may already be lifted, for a tap shorter than a frame).
    Event<Finger&> OnFingerDown;

    // Installed by the UI layer; empty means nothing is over UI.
    void SetOverUIQuery(Finger::OverUIQuery query) { overUI_ = std::move(query); }

    // The fingers of this frame, touching or lifted in it, in the order they went down.
    const std::vector<Finger*>& fingers() const { return live_; }
    // The touching finger with this id, else one lifted this frame, else null.
    Finger* FindFinger(int id) const;

    // The bot's fingers, in screen pixels (y up); each takes effect at the next input stage.
    void Press(int finger, Vector2 pixels) { queue_.Push(InputEvent::Down(finger, pixels)); }
    void MoveTo(int finger, Vector2 pixels) { queue_.Push(InputEvent::Move(finger, pixels)); }
    // Lifts the finger where it is.
    void Release(int finger) { queue_.Push(InputEvent::Up(finger)); }

    // The window's event pump: positions normalised to the window as window systems report them,
    // 0..1 with the origin at the top-left and y down.
    void QueueDown(int finger, Vector2 normalized) {
        queue_.Push(InputEvent::Down(finger, ToPixels(normalized)));
    }
    void QueueMove(int finger, Vector2 normalized) {
        queue_.Push(InputEvent::Move(finger, ToPixels(normalized)));
    }
    void QueueUp(int finger, Vector2 normalized) {
        queue_.Push(InputEvent::Up(finger, ToPixels(normalized)));
    }

    Keyboard& keyboard() { return keyboard_; }
    const Keyboard& keyboard() const { return keyboard_; }

    // Replays `script` from the next input stage (its frame 0), replacing any script being replayed.
    void Play(InputScript script) { player_ = InputScriptPlayer(std::move(script)); }
    // Hands every later frame's applied events to `recorder` (not owned; null stops recording).
    void SetRecorder(InputRecorder* recorder) { recorder_ = recorder; }

    void Input(Engine& engine) override;

private:
    Vector2 ToPixels(Vector2 normalized) const;
    void RecycleLifted();
    // Adds what the event changed, if anything, to applied_.
    void Apply(const InputEvent& event, double now);
    Finger* FindTouching(int id) const;
    Finger& Acquire();

    const Screen& screen_;
    Finger::OverUIQuery overUI_;
    InputQueue queue_;
    Keyboard keyboard_;
    InputScriptPlayer player_;
    InputRecorder* recorder_ = nullptr;

    std::vector<std::unique_ptr<Finger>> pool_;  // owns every finger ever made
    std::vector<Finger*> free_;
    std::vector<Finger*> live_;
    std::vector<Finger*> wentDown_;    // this frame's new fingers, for OnFingerDown
    std::vector<InputEvent> applied_;  // this frame's events as they took effect, for the recorder
};

}  // namespace platform
