/*
 * Boots a level at construction, lets it settle, and then finds objects in the running engine for
 * the tests. Find returns null when nothing matches, while the other lookups throw, so their
 * callers need no null check.
 */
#include "support/ShippedLevel.h"

#include <stdexcept>
#include <utility>

#include "game/LevelServices/LevelStepsController.h"
#include "game/LevelServices/TargetingSystem.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneGraph.h"
#include "platform/ui/RectTransform.h"

namespace support {

// The sizes are read before `options` is moved into the harness, which holds because `width_` and
// `height_` are declared before `harness_`.
ShippedLevel::ShippedLevel(harness::GameHarness::Options options)
    : width_(options.width.value_or(harness::GameHarness::kWidth)),
      height_(options.height.value_or(harness::GameHarness::kHeight)),
      harness_(std::move(options)),
      ready_(harness_.BootToFirstLevel()) {
    // These frames run even when the boot failed, so check ready() before relying on the level.
    Frames(60);
}

ShippedLevel::ShippedLevel(const harness::GameContent& content, harness::GameHarness::Options options)
    : width_(options.width.value_or(harness::GameHarness::kWidth)),
      height_(options.height.value_or(harness::GameHarness::kHeight)),
      harness_(content, std::move(options)),
      ready_(harness_.BootToFirstLevel()) {
    Frames(60);
}

platform::RectTransform* ShippedLevel::Find(const std::string& name) {
    for (const auto& object : engine().objects().objects()) {
        // Names need not be unique: an object without a RectTransform is passed over and the
        // search goes on to the next of that name.
        if (object->name() != name) continue;
        if (auto* rect = object->GetComponent<platform::RectTransform>()) return rect;
    }
    return nullptr;
}

platform::Camera& ShippedLevel::Camera() {
    for (const auto& object : engine().objects().objects()) {
        auto* camera = object->GetComponent<platform::Camera>();
        // Other cameras may exist; only one flagged as main is returned.
        if (camera && camera->isMainCamera) return *camera;
    }
    throw std::logic_error("the game scene has no main camera");
}

VALMOR::LevelServices::LevelStepsController& ShippedLevel::Steps() {
    auto* steps = engine().FindObjectOfType<VALMOR::LevelServices::LevelStepsController>();
    if (!steps) throw std::logic_error("no level is up");
    return *steps;
}

VALMOR::LevelServices::TargetingSystem& ShippedLevel::Targeting() {
    auto* targeting = engine().FindObjectOfType<VALMOR::LevelServices::TargetingSystem>();
    if (!targeting) throw std::logic_error("no level is up");
    return *targeting;
}

}  // namespace support
