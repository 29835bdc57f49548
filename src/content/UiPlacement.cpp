/*
 * Creates a named child under a parent and lays it out with a RectTransform, either at a fixed
 * size around one anchor point or stretched between two anchors.
 */
#include "content/UiPlacement.h"

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace content {

platform::GameObject& UiPlacement::Place(platform::Engine& engine, platform::GameObject& parent,
                                         const std::string& name, platform::Vector2 anchor,
                                         platform::Vector2 position, platform::Vector2 size) {
    platform::GameObject& object = engine.CreateObject(name, &parent.transform());
    auto& rect = object.AddComponent<platform::RectTransform>();
    // Equal anchors span no area, so sizeDelta is the child's whole size.
    rect.anchorMin = rect.anchorMax = anchor;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return object;
}

platform::GameObject& UiPlacement::Span(platform::Engine& engine, platform::GameObject& parent,
                                        const std::string& name, platform::Vector2 from, platform::Vector2 to,
                                        float inset) {
    platform::GameObject& object = engine.CreateObject(name, &parent.transform());
    auto& rect = object.AddComponent<platform::RectTransform>();
    rect.anchorMin = from;
    rect.anchorMax = to;
    // sizeDelta is added to the size the anchors span: an inset of 10 gives -20, and a 200-pixel
    // span becomes 180.
    rect.sizeDelta = platform::Vector2(-2.0f * inset);
    return object;
}

}  // namespace content
