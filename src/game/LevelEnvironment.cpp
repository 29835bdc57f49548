/*
 * Dresses a level from its config: colours first, then the background objects, which are built and
 * hung under this object. Construct must have supplied the camera before Init, as the colour step
 * writes to it unchecked.
 */
#include "game/LevelEnvironment.h"

#include "game/Core/ConfigAssets/SO_LevelEnvironmentConfig.h"
#include "platform/di/Template.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/FogLayer.h"
#include "platform/render/Material.h"
#include "platform/scene/SceneGraph.h"

namespace VALMOR {

// Resolved once during static initialisation and shared by both fog layers.
const int LevelEnvironment::FogSTR = platform::Material::PropertyToID("_FogColor");

void LevelEnvironment::Construct(platform::Camera& camera) {
    mainCam = camera;
}

void LevelEnvironment::Init(const Core::ConfigAssets::SO_LevelEnvironmentConfig& config) {
    SetupColors(*config.LevelColorsSet);
    SetupBackgroundObjects(config.BackgroundObjectsPrefab);
}

void LevelEnvironment::SetupColors(const Core::ConfigAssets::SO_LevelColorsSet& colors) {
    SetFogColors(colors.FogVerticalColor, colors.FogHorizontalColor);
    mainCam->backgroundColor = colors.BackgroundColor;
}

void LevelEnvironment::SetFogColors(const platform::Color& vertical, const platform::Color& horizontal) {
    fogVerticalRenderer->material().SetColor(FogSTR, vertical);
    fogHorizontalRenderer->material().SetColor(FogSTR, horizontal);
}

void LevelEnvironment::SetupBackgroundObjects(const platform::Template* backgroundObjectsPrefab) {
    // The colours are already applied by now, so a level without background objects still gets its
    // fog and camera background.
    if (!backgroundObjectsPrefab) {
        platform::Log::Warning("backgroundObjectsPrefab is null");
        return;
    }
    // Built outside any scope: decoration has nothing to inject.
    platform::SceneGraph::ConstructionBatch batch(engine().objects());
    // The batch stays open until this function returns, so the new root already has its parent
    // when the batch ends.
    platform::GameObject& root = backgroundObjectsPrefab->Build(engine());
    root.transform().SetParent(&transform(), false);
}

}  // namespace VALMOR
