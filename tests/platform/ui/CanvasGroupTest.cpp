/*
 * Checks how CanvasGroup settings on an object and its ancestors combine, going from no group at
 * all to two nested groups and then to one of them switched off.
 */
#include "platform/ui/CanvasGroup.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"

namespace platform {
namespace {

TEST(CanvasGroupTest, NestedGroupsCombineAndDisabledOnesDoNotCount) {
    Engine engine;
    GameObject& outer = engine.CreateObject("outer");
    GameObject& inner = engine.CreateObject("inner", &outer.transform());
    GameObject& leaf = engine.CreateObject("leaf", &inner.transform());
    EXPECT_FLOAT_EQ(CanvasGroup::CombinedAlpha(leaf), 1.0f);
    EXPECT_TRUE(CanvasGroup::CombinedInteractable(leaf));
    EXPECT_TRUE(CanvasGroup::CombinedBlocksRaycasts(leaf));

    CanvasGroup& outerGroup = outer.AddComponent<CanvasGroup>();
    CanvasGroup& innerGroup = inner.AddComponent<CanvasGroup>();
    outerGroup.alpha = 0.5f;
    innerGroup.alpha = 0.4f;
    outerGroup.interactable = false;
    innerGroup.blocksRaycasts = false;
    // The alphas multiply: 0.5 from the outer group times 0.4 from the inner one is 0.2.
    EXPECT_FLOAT_EQ(CanvasGroup::CombinedAlpha(leaf), 0.2f);
    EXPECT_FALSE(CanvasGroup::CombinedInteractable(leaf)) << "one group above is enough";
    EXPECT_FALSE(CanvasGroup::CombinedBlocksRaycasts(leaf));
    EXPECT_TRUE(CanvasGroup::CombinedBlocksRaycasts(outer)) << "groups below do not count";

    // With the outer group off, the inner alpha of 0.4 stands alone and the outer bar on
    // interaction goes with it.
    outerGroup.SetEnabled(false);
    EXPECT_FLOAT_EQ(CanvasGroup::CombinedAlpha(leaf), 0.4f);
    EXPECT_TRUE(CanvasGroup::CombinedInteractable(leaf));
}

}  // namespace
}  // namespace platform
