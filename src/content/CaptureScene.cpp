#include "content/CaptureScene.h"

#include "content/CaptureStage.h"
#include "content/ScenePieces.h"
#include "content/ThrowingScope.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"

namespace content {

void BuildCaptureScene(platform::Engine& engine, ProjectContext& project,
                       const VALMOR::Core::ConfigAssets::ContentPack& pack) {
    // The scope the throwing practice has: a targeting system and the touch input, without levels.
    ThrowingScope scope(engine, pack);
    // From the right, so the stand, the drop point beside the ring and the character all show.
    platform::GameObject& cameraObject = engine.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetLocalPosition({13.9f, 5.0f, -2.3f});
    cameraObject.transform().SetLocalEulerAngles({18.0f, -70.0f, 0.0f});
    auto& camera = cameraObject.AddComponent<platform::Camera>();
    camera.isMainCamera = true;
    camera.orthographic = true;
    camera.orthographicSize = 6.5f;
    auto& eventSystem = engine.CreateObject("EventSystem").AddComponent<platform::EventSystem>();

    auto& stage = engine.CreateObject("CaptureStage").AddComponent<CaptureStage>();
    stage.columnTemplate = ScenePieces::FirstLevelColumn(pack);

    scope.Finish(project, eventSystem);
}

}  // namespace content
