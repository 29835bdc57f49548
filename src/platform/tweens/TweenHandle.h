#pragma once

#include <memory>

#include "platform/tweens/Tween.h"

namespace platform {

// A weak, copyable reference to a tween: every query is safe after the tween has ended or been freed
// (it then reads inactive, and Kill does nothing). Default-constructed, it names no tween.
class TweenHandle {
public:
    TweenHandle() = default;
    // Implicit, so that what a factory returns can be kept: `TweenHandle h = tweens.To(...).SetDelay(1);`
    TweenHandle(Tween& tween) : life_(tween.life()) {}

    bool IsActive() const;
    bool IsPlaying() const;
    void Kill(bool complete = false) const;

private:
    Tween* get() const { return life_ ? life_->tween : nullptr; }

    std::shared_ptr<TweenLife> life_;
};

}  // namespace platform
