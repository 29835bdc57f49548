/*
 * Answers what the CanvasGroups on an object and its ancestors add up to. The three queries share
 * one upward walk and differ in what their visitor returns: alpha goes on to the root, the two
 * flags stop at the first false. Nothing is cached, so a changed group counts from the next call.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/scene/GameObject.h"

namespace platform {

namespace {

// Calls visit(group) for every enabled group on `object` and above it, nearest first, until it
// returns false.
template <class Visit>
void ForEachGroup(const GameObject& object, Visit visit) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const CanvasGroup* group = t->gameObject().GetComponent<CanvasGroup>();
        if (group && group->enabled() && !visit(*group)) return;
    }
}

}  // namespace

float CanvasGroup::CombinedAlpha(const GameObject& object) {
    float alpha = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& group) {
        // Going on to the root lets each enabled group count: 0.5 inside 0.5 gives 0.25.
        alpha *= group.alpha;
        return true;
    });
    return alpha;
}

bool CanvasGroup::CombinedInteractable(const GameObject& object) {
    bool interactable = true;
    // The assignment is also the visitor's answer, so the first false ends the walk and stays in
    // the variable.
    ForEachGroup(object, [&](const CanvasGroup& group) { return interactable = group.interactable; });
    return interactable;
}

bool CanvasGroup::CombinedBlocksRaycasts(const GameObject& object) {
    bool blocks = true;
    ForEachGroup(object, [&](const CanvasGroup& group) { return blocks = group.blocksRaycasts; });
    return blocks;
}

}  // namespace platform
