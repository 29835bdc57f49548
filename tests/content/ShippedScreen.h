#pragma once

#include <optional>
#include <string>

#include "content/GameSession.h"
#include "game/Core/ConfigAssets/ContentLibrary.h"
#include "game/Core/ConfigAssets/ContentPack.h"
#include "platform/screen/Screen.h"
#include "platform/store/ScratchDirectory.h"

namespace platform {
class Camera;
class RectTransform;
}  // namespace platform
namespace VALMOR::LevelServices {
class LevelStepsController;
class TargetingSystem;
}  // namespace VALMOR::LevelServices

namespace content {

// The shipped game (the source tree's content, the game's own templates) on a screen of the given size,
// booted into the one-based `level` from a fresh data folder, with a second of the level run.
class ShippedScreen {
public:
    ShippedScreen(int width, int height, int level = 1, const platform::Screen::Insets& insets = {});

    platform::Engine& engine() { return session_->engine(); }
    const VALMOR::Core::ConfigAssets::ContentPack& pack() const { return *pack_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // One frame of 1/60 s, the device clock along with it.
    void Frame();
    void Frames(int count);
    // A level is up and its first step connected.
    bool Level();

    // The layout of the object named `name` (shown or not); nullptr when there is none.
    platform::RectTransform* Find(const std::string& name);
    // The camera that draws the scene.
    platform::Camera& Camera();
    VALMOR::LevelServices::LevelStepsController& Steps();
    VALMOR::LevelServices::TargetingSystem& Targeting();

private:
    int width_;
    int height_;
    platform::ScratchDirectory dir_;
    VALMOR::Core::ConfigAssets::ContentLibrary library_;
    std::optional<VALMOR::Core::ConfigAssets::ContentPack> pack_;
    std::optional<GameSession> session_;
};

}  // namespace content
