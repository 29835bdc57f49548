#include "platform/haptics/backend_web_BrowserVibration.h"

#include <emscripten.h>

#include "platform/haptics/HapticKind.h"

// One pulse of `on` ms, or on, a pause of `off` ms and a second pulse of `again` ms.
EM_JS(void, hoops_vibrate, (int on, int off, int again), {
    if (!navigator.vibrate) return;
    navigator.vibrate(again > 0 ? [ on, off, again ] : on);
});

namespace platform {

void BrowserVibration::Pulse(HapticKind kind) {
    // A tick for every contact, a firmer pulse for a dirty shot, a double pulse for a clear one.
    switch (kind) {
        case HapticKind::Light:
            hoops_vibrate(10, 0, 0);
            break;
        case HapticKind::Medium:
            hoops_vibrate(30, 0, 0);
            break;
        case HapticKind::Success:
            hoops_vibrate(25, 60, 40);
            break;
    }
}

}  // namespace platform
