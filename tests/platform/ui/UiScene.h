#pragma once

#include <string>

#include "platform/engine/Engine.h"
#include "platform/screen/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace platform {

// A 1080 x 1920 screen with one screen-space canvas; elements are placed by their rect in pixels.
struct UiScene {
    UiScene() { engine.screen().SetSize(1080, 1920); }

    // A child of `parent` covering min..max measured from the bottom-left of the parent's rect (for a
    // child of the canvas: canvas pixels).
    GameObject& Element(std::string name, Transform& parent, Vector2 min, Vector2 max) {
        GameObject& object = engine.CreateObject(std::move(name), &parent);
        RectTransform& layout = object.AddComponent<RectTransform>();
        layout.anchorMin = layout.anchorMax = layout.pivot = {0.0f, 0.0f};
        layout.anchoredPosition = min;
        layout.sizeDelta = max - min;
        return object;
    }

    Engine engine;
    GameObject& canvasObject = engine.CreateObject("Canvas");
    Canvas& canvas = canvasObject.AddComponent<Canvas>();
};

}  // namespace platform
