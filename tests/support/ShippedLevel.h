#pragma once

#include <functional>
#include <string>

#include "harness/GameHarness.h"

namespace platform {
class Camera;
class RectTransform;
}  // namespace platform
namespace VALMOR::LevelServices {
class LevelStepsController;
class TargetingSystem;
}  // namespace VALMOR::LevelServices

namespace support {

// The shipped game booted to its level (GameHarness), then a second of that level run, with the
// places the tests look at on the screen.
class ShippedLevel {
public:
    explicit ShippedLevel(harness::GameHarness::Options options = {});
    // On other content; `content` must outlive the level.
    ShippedLevel(const harness::GameContent& content, harness::GameHarness::Options options);

    platform::Engine& engine() { return harness_.engine(); }
    const harness::GameHarness::ContentPack& pack() const { return harness_.pack(); }
    int width() const { return width_; }
    int height() const { return height_; }
    // False when the level never got ready to play.
    bool ready() const { return ready_; }

    void Frame() { harness_.Frame(); }
    void Frames(int count) { harness_.Frames(count); }
    bool RunUntil(const std::function<bool()>& done, int maxFrames) {
        return harness_.RunUntil(done, maxFrames);
    }

    // The layout of the object named `name` (shown or not); nullptr when there is none.
    platform::RectTransform* Find(const std::string& name);
    // The camera that draws the scene.
    platform::Camera& Camera();
    VALMOR::LevelServices::LevelStepsController& Steps();
    VALMOR::LevelServices::TargetingSystem& Targeting();

private:
    int width_;
    int height_;
    harness::GameHarness harness_;
    bool ready_;
};

}  // namespace support
