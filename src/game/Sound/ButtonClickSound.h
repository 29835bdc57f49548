#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class Button;
}

namespace VALMOR::Sound {

class SoundsPlayer;

// Beside a Button: its click ticks through the sound player, after the click's own handlers (so the
// sound switch turned on is heard at once, turned off is not).
class ButtonClickSound final : public platform::Component {
public:
    // Without a sound player the button is silent.
    void Construct(SoundsPlayer* soundsPlayer);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    platform::Ref<SoundsPlayer> soundsPlayer;
    platform::Ref<platform::Button> _button;
    platform::Subscription _click;
};

}  // namespace VALMOR::Sound
