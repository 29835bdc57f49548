#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "support/ExpectNear.h"

namespace platform {
namespace {

using testing::ExpectNear;

class TransformTest : public ::testing::Test {
protected:
    Engine engine;
    Transform& parent = engine.CreateObject("parent").transform();
    Transform& child = engine.CreateObject("child").transform();
};

TEST_F(TransformTest, WorldPoseFollowsParentChanges) {
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    child.SetParent(&parent, false);
    child.SetLocalPosition({0, 0, 1});
    ExpectNear(child.position(), {12, 0, 0});
    ExpectNear(child.forward(), {1, 0, 0});

    parent.SetPosition({0, 5, 0});  // the cached child pose must notice
    ExpectNear(child.position(), {2, 5, 0});
    ExpectNear(child.InverseTransformPoint({2, 5, 0}), {0, 0, 0});
    ExpectNear(child.lossyScale(), {2, 2, 2});
}

TEST_F(TransformTest, SetParentKeepsWorldPoseOnlyWhenAsked) {
    parent.SetPosition({0, 0, 10});
    parent.SetEulerAngles({0, 180, 0});
    child.SetPosition({1, 2, 3});

    child.SetParent(&parent, true);
    ExpectNear(child.position(), {1, 2, 3});
    ExpectNear(child.localPosition(), {-1, 2, 7});

    // Keeping the local values moves the world pose.
    child.SetParent(nullptr, false);
    ExpectNear(child.position(), {-1, 2, 7});
    EXPECT_EQ(parent.childCount(), 0);
}

TEST_F(TransformTest, RefusesCyclesAndFindsChildrenByPath) {
    child.SetParent(&parent);
    Transform& grandchild = engine.CreateObject("leaf").transform();
    grandchild.SetParent(&child);
    parent.SetParent(&grandchild);
    EXPECT_EQ(parent.parent(), nullptr);
    EXPECT_EQ(parent.Find("child/leaf"), &grandchild);
    EXPECT_EQ(parent.Find("leaf"), nullptr);
    EXPECT_EQ(&grandchild.root(), &parent);
}

TEST_F(TransformTest, LookAtTurnsForwardToTheTarget) {
    child.SetPosition({1, 0, 1});
    child.LookAt({1, 0, 5});
    ExpectNear(child.forward(), {0, 0, 1});
    child.LookAt({5, 0, 1});
    ExpectNear(child.forward(), {1, 0, 0});
    ExpectNear(child.eulerAngles(), {0, 90, 0}, 1e-3f);
}

TEST_F(TransformTest, ChangeCountGrowsForDescendantsOfAMovedParent) {
    child.SetParent(&parent);
    const auto before = child.changeCount();
    child.position();
    parent.SetLocalPosition({0, 1, 0});
    EXPECT_GT(child.changeCount(), before);
    const auto seen = child.changeCount();
    child.position();
    EXPECT_EQ(child.changeCount(), seen) << "reading does not count as a change";
}

}  // namespace
}  // namespace platform
