#pragma once

#include "platform/events/InplaceFunction.h"

namespace platform {

// What tweens call: held in place, so making a tween in the middle of play allocates nothing.
using TweenCallback = InplaceFunction<void()>;
using TweenEase = InplaceFunction<float(float)>;
template <class T>
using TweenGetter = InplaceFunction<T()>;
template <class T>
using TweenSetter = InplaceFunction<void(T)>;

}  // namespace platform
