/*
 * Boots the game on a screen of a chosen size and safe area, then offers look-ups for measuring
 * the layout and reaching the running level. Construction loads the content, sets the clock and
 * the screen, starts the boot scene and steps frames until a level is up. The look-ups search the
 * engine's live objects on each call and keep nothing between calls.
 */
#include "content/ShippedScreen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <utility>

#include "content/ContentDirectory.h"
#include "content/DebugStartLevel.h"
#include "content/Scenes.h"
#include "content/Templates.h"
#include "game/Core/ConfigAssets/ContentLoader.h"
#include "game/LevelServices/LevelStepsController.h"
#include "game/LevelServices/TargetingSystem.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace content {

ShippedScreen::ShippedScreen(int width, int height, int level, const platform::Screen::Insets& insets)
    : width_(width), height_(height) {
    RegisterTemplates(library_);
    auto loaded = VALMOR::Core::ConfigAssets::ContentLoader::Load(ContentDirectory::SourceTree(), library_);
    EXPECT_TRUE(loaded.report.ok()) << loaded.report.Text();
    // Copied before the debug start level is applied, so pack() gives the content as it was
    // loaded.
    pack_ = *loaded.pack;
    VALMOR::Core::ConfigAssets::ContentPack pack = std::move(*loaded.pack);
    if (level != 1) pack = WithDebugStartLevel(std::move(pack), level);
    session_.emplace(GameSession::Options{dir_.Path(), 1}, library_, std::move(pack));
    engine().clock().Drive(std::chrono::sys_seconds{std::chrono::seconds{1767225600}});
    // Size and insets are set before the start, so the first frame already runs on the final
    // screen.
    engine().screen().SetSize(width, height);
    engine().screen().SetSafeAreaInsets(insets);
    session_->Start(SceneIndex::kBoot);
    // Stops waiting after 900 frames, 15 s of game time, without reporting a failure; Level()
    // tells whether one came up.
    for (int i = 0; i < 900 && !Level(); ++i) Frame();
    Frames(60);
}

void ShippedScreen::Frame() {
    engine().Frame(1.0 / 60.0);
    engine().clock().Advance(1.0 / 60.0);
}

void ShippedScreen::Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

bool ShippedScreen::Level() {
    auto* targeting = engine().FindObjectOfType<VALMOR::LevelServices::TargetingSystem>();
    return targeting && targeting->TargetObject();
}

// An object of that name without a RectTransform is passed over and the search goes on, so the
// first match with a layout wins.
platform::RectTransform* ShippedScreen::Find(const std::string& name) {
    for (const auto& object : engine().objects().objects()) {
        if (object->name() != name) continue;
        if (auto* rect = object->GetComponent<platform::RectTransform>()) return rect;
    }
    return nullptr;
}

platform::Camera& ShippedScreen::Camera() {
    for (const auto& object : engine().objects().objects()) {
        auto* camera = object->GetComponent<platform::Camera>();
        if (camera && camera->isMainCamera) return *camera;
    }
    throw std::logic_error("the game scene has no main camera");
}

// Throws when there is no controller, as a reference cannot stand for a missing one.
VALMOR::LevelServices::LevelStepsController& ShippedScreen::Steps() {
    auto* steps = engine().FindObjectOfType<VALMOR::LevelServices::LevelStepsController>();
    if (!steps) throw std::logic_error("no level is up");
    return *steps;
}

VALMOR::LevelServices::TargetingSystem& ShippedScreen::Targeting() {
    auto* targeting = engine().FindObjectOfType<VALMOR::LevelServices::TargetingSystem>();
    if (!targeting) throw std::logic_error("no level is up");
    return *targeting;
}

}  // namespace content
