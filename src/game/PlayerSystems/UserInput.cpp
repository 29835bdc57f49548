#include "game/PlayerSystems/UserInput.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/input/Finger.h"
#include "platform/input/TouchInput.h"
#include "platform/screen/Screen.h"
#include "platform/ui/Slider.h"

namespace VALMOR::PlayerSystems {

namespace {
constexpr float kMinValueChange = 0.0001f;
}  // namespace

void UserInput::SetInputAllowed(bool allowed) {
    _inputAllowed = allowed;
    if (!allowed) AtInputSetToNotAllowed();
}

void UserInput::ResetToDefaultValue() {
    SetMasterValue(startValue);
}

void UserInput::TakeMasterValueFromSlider() {
    if (const platform::Slider* slider = optionalDebugSlider.get()) SetMasterValue(slider->value());
}

void UserInput::OnEnable() {
    // Kept from the first enable to the destruction, through any disable in between.
    if (_fingerDownSubscription) return;
    _fingerDownSubscription = engine().touch().OnFingerDown.Subscribe(
        this, [this](platform::Finger& finger) { AtFingerDown(finger); });
}

void UserInput::OnDestroy() {
    engine().touch().OnFingerDown.Unsubscribe(_fingerDownSubscription);
}

void UserInput::SetMasterValue(float value) {
    const float clamped = std::clamp(value, 0.0f, 1.0f);
    if (std::abs(clamped - _masterValue) < kMinValueChange) return;
    _valueChanged = true;
    _masterValue = clamped;
    if (platform::Slider* slider = optionalDebugSlider.get()) slider->SetValue(_masterValue);
    OnValueChanged.Raise(_masterValue);
}

void UserInput::AtFingerDown(platform::Finger& finger) {
    if (_activeFinger || !_inputAllowed || finger.IsOverUI()) return;
    _activeFinger = finger;
    OnTouchStarted.Raise();
    _trackFingerCoroutine = StartRoutine(IE_TrackFinger());
}

platform::Routine UserInput::IE_TrackFinger() {
    for (;;) {
        // A finger recycled without its lift frame being seen counts as lifted.
        const platform::Finger* finger = _activeFinger.get();
        if (!finger || !finger->IsTouching()) {
            TouchEnds();
            co_return;
        }
        const float screenFraction = finger->ScreenDelta().y / static_cast<float>(engine().screen().height());
        SetMasterValue(_masterValue + screenFraction / screenPercentForFullSwipe);
        co_await platform::NextFrame{};
    }
}

void UserInput::TouchEnds() {
    // Cleared first: a touch-end handler may disallow input, which must find nothing to stop.
    _trackFingerCoroutine = {};
    _activeFinger.Reset();
    if (_valueChanged) {
        OnTouchEnded.Raise();
        _valueChanged = false;
        // Directly: the return to the start value is not a change anyone hears.
        _masterValue = startValue;
    }
    OnTouchReleased.Raise();
}

void UserInput::AtInputSetToNotAllowed() {
    StopRoutine(_trackFingerCoroutine);
}

}  // namespace VALMOR::PlayerSystems
