#pragma once

#include <functional>

namespace platform {

// The browser's frame loop: the page must get control back between frames, so a program there hands
// its frame step to the browser instead of looping. `frame` runs once per animation frame, the first
// after the caller has returned to the browser, until it answers true.
class BrowserFrames {
public:
    static void Start(std::function<bool()> frame);
};

}  // namespace platform
