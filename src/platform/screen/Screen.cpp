/*
 * Changes width and height together: one dimension below 1 rejects both.
 */
#include "platform/screen/Screen.h"

namespace platform {

void Screen::SetSize(int width, int height) {
    if (width < 1 || height < 1) return;
    width_ = width;
    height_ = height;
}

}  // namespace platform
