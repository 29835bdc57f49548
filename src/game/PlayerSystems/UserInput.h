#pragma once

#include "platform/events/Event.h"
#include "platform/input/FingerRef.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineHandle.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class Finger;
class Slider;
}  // namespace platform

namespace VALMOR::PlayerSystems {

// The level's one-finger control. One finger at a time, taken only while input is allowed and never
// over UI; its vertical drag moves the master value within 0..1, relative to where the value was.
// One per level, bound in the level scope.
class UserInput final : public platform::Component {
public:
    // Mirrors the master value and may set it (TakeMasterValueFromSlider); usually absent.
    platform::Ref<platform::Slider> optionalDebugSlider;
    // The master value after each touch end and before each throw.
    float startValue = 0.2f;
    // Fraction of the screen height a vertical drag covers to move the master value by 1.
    float screenPercentForFullSwipe = 0.33f;

    // The new master value.
    platform::Event<float> OnValueChanged;
    // A tracked touch ended, and the master value had changed since the previous touch end.
    platform::Event<> OnTouchEnded;
    // A tracked touch ended, whether or not it moved the master value; after OnTouchEnded when both
    // are raised. A tap raises only this.
    platform::Event<> OnTouchReleased;
    // A finger was accepted; raised before its tracking starts.
    platform::Event<> OnTouchStarted;

    float StartValue() const { return startValue; }
    // The upward drag, in pixels on a screen `screenHeight` high, that moves the master value from
    // startValue to `value`.
    float DragPixelsTo(float value, int screenHeight) const {
        return (value - startValue) * screenPercentForFullSwipe * static_cast<float>(screenHeight);
    }
    float MasterValue() const { return _masterValue; }
    bool InputAllowed() const { return _inputAllowed; }
    // Disallowing stops the tracking without a touch end and keeps the tracked finger, which blocks
    // new fingers until it is lifted; the game disallows only while no finger is tracked.
    void SetInputAllowed(bool allowed);

    // The master value back to startValue, raising OnValueChanged if that changes it.
    void ResetToDefaultValue();
    // The master value from the debug slider, if one is set; meant for the slider's onValueChanged.
    void TakeMasterValueFromSlider();

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    // Clamps to 0..1 and drops a change below 0.0001, which therefore never accumulates.
    void SetMasterValue(float value);
    void AtFingerDown(platform::Finger& finger);
    // One pass per frame, the first inside the finger-down handler.
    platform::Routine IE_TrackFinger();
    void TouchEnds();
    void AtInputSetToNotAllowed();

    float _masterValue = 0.0f;
    bool _inputAllowed = false;
    // Absent once its finger is recycled, the frame after the release.
    platform::FingerRef _activeFinger;
    platform::RoutineHandle _trackFingerCoroutine;
    bool _valueChanged = false;
    platform::Subscription _fingerDownSubscription;
};

}  // namespace VALMOR::PlayerSystems
