#include "platform/window/backend_web_BrowserFrames.h"

#include <emscripten.h>

#include <memory>
#include <utility>

namespace platform {

namespace {

void RunFrame(void* arg) {
    auto* frame = static_cast<std::function<bool()>*>(arg);
    if (!(*frame)()) return;
    emscripten_cancel_main_loop();
    delete frame;
}

}  // namespace

void BrowserFrames::Start(std::function<bool()> frame) {
    // Owned by the loop from here on: RunFrame lets it go with the loop's last frame.
    auto owned = std::make_unique<std::function<bool()>>(std::move(frame));
    // 0 frames per second: the browser's own animation frames, at the display's rate.
    emscripten_set_main_loop_arg(RunFrame, owned.release(), 0, false);
}

}  // namespace platform
