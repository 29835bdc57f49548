#pragma once

#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class Camera;
class FogLayer;
class Template;
}  // namespace platform

namespace VALMOR::Core::ConfigAssets {
struct SO_LevelColorsSet;
struct SO_LevelEnvironmentConfig;
}  // namespace VALMOR::Core::ConfigAssets

namespace VALMOR {

// Applies a level's look when it boots: the fog layers' colours, the main camera's background and
// the decorative background objects. Tints go to each fog layer's own material copy, never to the
// shared material.
class LevelEnvironment final : public platform::Component {
public:
    // Both must be set; they are not checked.
    platform::Ref<platform::FogLayer> fogVerticalRenderer;
    platform::Ref<platform::FogLayer> fogHorizontalRenderer;

    // The id of the fog shader's colour property "_FogColor".
    static const int FogSTR;

    void Construct(platform::Camera& mainCam);

    // Once per level, from the level booter after the level is built. The colour set must be present.
    void Init(const Core::ConfigAssets::SO_LevelEnvironmentConfig& config);

private:
    void SetupColors(const Core::ConfigAssets::SO_LevelColorsSet& colors);
    void SetFogColors(const platform::Color& vertical, const platform::Color& horizontal);
    // Null logs a warning; the objects are not injected.
    void SetupBackgroundObjects(const platform::Template* backgroundObjectsPrefab);

    platform::Ref<platform::Camera> mainCam;
};

}  // namespace VALMOR
