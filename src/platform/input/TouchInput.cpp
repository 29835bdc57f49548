/*
 * Runs the input stage for fingers and keys. Input first retires what ended last frame, then
 * drains the shared queue through Apply, which changes finger and key state and collects in
 * applied_ the events that had an effect. The recorder gets that list, and only then are the
 * handlers called. Finger objects move between free_ and live_ while pool_ owns them.
 */
#include "platform/input/TouchInput.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/input/InputRecorder.h"
#include "platform/screen/Screen.h"

namespace platform {

namespace {
// More fingers than a phone reports at once; beyond it the buffers grow once.
constexpr std::size_t kExpectedFingers = 10;
constexpr std::size_t kExpectedEvents = 64;
}  // namespace

TouchInput::TouchInput(const Screen& screen) : screen_(screen), keyboard_(queue_) {
    pool_.reserve(kExpectedFingers);
    free_.reserve(kExpectedFingers);
    live_.reserve(kExpectedFingers);
    wentDown_.reserve(kExpectedFingers);
    applied_.reserve(kExpectedEvents);
}

Vector2 TouchInput::ToPixels(Vector2 normalized) const {
    // On a 1000 by 2000 screen, (0.25, 0.1) becomes (250, 1800): y is flipped.
    return {normalized.x * static_cast<float>(screen_.width()),
            (1.0f - normalized.y) * static_cast<float>(screen_.height())};
}

Finger* TouchInput::FindFinger(int id) const {
    // A finger lifted this frame stays in live_, and its id may have gone down again since, so the
    // touching one is looked for first.
    if (Finger* touching = FindTouching(id)) return touching;
    const auto it = std::find_if(live_.begin(), live_.end(), [id](const Finger* f) { return f->id() == id; });
    return it == live_.end() ? nullptr : *it;
}

Finger* TouchInput::FindTouching(int id) const {
    const auto it = std::find_if(live_.begin(), live_.end(),
                                 [id](const Finger* f) { return f->IsTouching() && f->id() == id; });
    return it == live_.end() ? nullptr : *it;
}

Finger& TouchInput::Acquire() {
    if (free_.empty()) {
        // Growing pool_ moves the owning pointers, not the fingers, so the raw pointers in the
        // other lists stay valid.
        pool_.push_back(std::make_unique<Finger>(overUI_));
        return *pool_.back();
    }
    Finger* finger = free_.back();
    free_.pop_back();
    return *finger;
}

void TouchInput::RecycleLifted() {
    // erase_if keeps the rest in order, which fingers() promises.
    std::erase_if(live_, [this](Finger* finger) {
        if (finger->IsTouching()) return false;
        finger->Retire();
        free_.push_back(finger);
        return true;
    });
}

void TouchInput::Apply(const InputEvent& event, double now) {
    if (!event.IsFinger()) {
        if (keyboard_.Apply(event)) applied_.push_back(event);
        return;
    }
    Finger* finger = FindTouching(event.finger);
    switch (event.type) {
        case InputEvent::Type::FingerDown:
            if (finger) {
                finger->MoveTo(event.position);
                // Recorded as a move, because a script refuses a second down of the same finger.
                applied_.push_back(InputEvent::Move(event.finger, event.position));
                return;
            }
            finger = &Acquire();
            finger->Begin(event.finger, event.position, now);
            live_.push_back(finger);
            wentDown_.push_back(finger);
            break;
        case InputEvent::Type::FingerMove:
            if (!finger) return;
            finger->MoveTo(event.position);
            break;
        default:
            if (!finger) return;
            // Moved before lifting, so the finger ends where the up happened.
            if (event.hasPosition) finger->MoveTo(event.position);
            finger->Lift();
            break;
    }
    applied_.push_back(event);
}

void TouchInput::Input(Engine& engine) {
    const double now = engine.time().unscaledTime;
    // Must come before this frame's events, so that fingers lifted in the last frame are gone and
    // those lifted in this one stay visible until the next.
    RecycleLifted();
    for (Finger* finger : live_) finger->BeginFrame(now);
    keyboard_.BeginFrame();

    // Script events join the queue behind whatever live sources have queued already.
    player_.Feed(queue_);
    applied_.clear();
    for (const InputEvent& event : queue_.events()) Apply(event, now);
    queue_.Clear();
    if (recorder_) recorder_->RecordFrame(applied_);

    // Handlers may queue more input; it waits for the next frame.
    for (Finger* finger : wentDown_) OnFingerDown.Raise(*finger);
    wentDown_.clear();
}

}  // namespace platform
