/*
 * Starts a frame by clearing colour and depth over the drawable, with the colour taken from the
 * scene's main camera.
 */
#include "platform/window/backend_gl_BackgroundClear.h"

#include <epoxy/gl.h>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"

namespace platform {

const Camera* BackgroundClear::MainCamera(Engine& engine) {
    // The first match in the engine's object order wins. Objects pending destruction are passed
    // over, so a camera on its way out does not hide its replacement.
    for (const auto& object : engine.objects().objects()) {
        if (!object->activeInHierarchy() || object->IsPendingDestroy()) continue;
        const Camera* camera = object->GetComponent<Camera>();
        if (camera && camera->enabled() && camera->isMainCamera) return camera;
    }
    return nullptr;
}

void BackgroundClear::Draw(Engine& engine, int drawableWidth, int drawableHeight) {
    const Camera* camera = MainCamera(engine);
    const Color color = camera ? camera->backgroundColor : Color{0.0f, 0.0f, 0.0f, 1.0f};
    glViewport(0, 0, drawableWidth, drawableHeight);
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace platform
