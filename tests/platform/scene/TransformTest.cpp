/*
 * Sets local and world values on a small hierarchy and checks the poses, matrices and links
 * derived from them. No frame is run, so results must be right as soon as they are read, even
 * after an ancestor has changed. Most expected values can be worked out by hand, while the matrix
 * test builds its own product to compare with.
 */
#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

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
    // Both transforms start as roots. They are initialised after the engine because members are
    // built in the order they are declared.
    Transform& parent = engine.CreateObject("parent").transform();
    Transform& child = engine.CreateObject("child").transform();
};

TEST_F(TransformTest, WorldPoseFollowsParentChanges) {
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    child.SetParent(&parent, false);
    child.SetLocalPosition({0, 0, 1});
    // The local point (0, 0, 1) is scaled to (0, 0, 2), turned by 90 degrees about y to (2, 0, 0),
    // then moved by 10 along x.
    ExpectNear(child.position(), {12, 0, 0});
    ExpectNear(child.forward(), {1, 0, 0});

    parent.SetPosition({0, 5, 0});  // the cached child pose must notice
    ExpectNear(child.position(), {2, 5, 0});
    ExpectNear(child.InverseTransformPoint({2, 5, 0}), {0, 0, 0});
    ExpectNear(child.lossyScale(), {2, 2, 2});
}

TEST_F(TransformTest, WorldMatrixIsTranslationRotationScaleDownTheChain) {
    // Unequal scales on turned transforms show any axis taken for another.
    parent.SetLocalPosition({1, 2, 3});
    parent.SetLocalEulerAngles({30, 60, 10});
    parent.SetLocalScale({1, 2, 3});
    child.SetParent(&parent, false);
    child.SetLocalPosition({-2, 0.5f, 4});
    child.SetLocalEulerAngles({-45, 15, 80});
    child.SetLocalScale({0.5f, 4, 1.5f});
    // Rebuilds one local matrix independently: scale applies first, then rotation, then
    // translation.
    const auto trs = [](const Transform& t) {
        return glm::translate(Matrix4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
               glm::scale(Matrix4(1.0f), t.localScale());
    };
    const Matrix4 expected = trs(parent) * trs(child);
    // glm matrices are indexed by column first, then row.
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row)
            EXPECT_NEAR(child.localToWorld()[column][row], expected[column][row], 1e-5f)
                << column << ", " << row;
    }
    ExpectNear(child.TransformPoint({1, 1, 1}), Vector3(expected * Vector4(1, 1, 1, 1)));

    // The inverse follows every change above it, though it was asked for before.
    ExpectNear(child.InverseTransformPoint(child.TransformPoint({1, 1, 1})), {1, 1, 1});
    parent.SetLocalPosition({4, 0, 0});
    ExpectNear(child.InverseTransformPoint(child.TransformPoint({1, 1, 1})), {1, 1, 1});
    ExpectNear(Vector3(child.worldToLocal() * Vector4(child.position(), 1.0f)), {0, 0, 0});
}

TEST_F(TransformTest, SetParentKeepsWorldPoseOnlyWhenAsked) {
    parent.SetPosition({0, 0, 10});
    parent.SetEulerAngles({0, 180, 0});
    child.SetPosition({1, 2, 3});

    child.SetParent(&parent, true);
    ExpectNear(child.position(), {1, 2, 3});
    // Relative to the parent the child is at (1, 2, -7), and undoing the half turn about y flips x
    // and z, giving (-1, 2, 7).
    ExpectNear(child.localPosition(), {-1, 2, 7});

    // Keeping the local values moves the world pose.
    child.SetParent(nullptr, false);
    // With no parent left, the kept local position is the world position.
    ExpectNear(child.position(), {-1, 2, 7});
    EXPECT_EQ(parent.childCount(), 0);
}

TEST_F(TransformTest, RefusesCyclesAndFindsChildrenByPath) {
    child.SetParent(&parent);
    Transform& grandchild = engine.CreateObject("leaf").transform();
    grandchild.SetParent(&child);
    // Would make the parent its own descendant, so the call leaves it a root.
    parent.SetParent(&grandchild);
    EXPECT_EQ(parent.parent(), nullptr);
    EXPECT_EQ(parent.Find("child/leaf"), &grandchild);
    // A path starts at the direct children, so a deeper object is not found by name alone.
    EXPECT_EQ(parent.Find("leaf"), nullptr);
    EXPECT_EQ(&grandchild.root(), &parent);
}

TEST_F(TransformTest, LookAtTurnsForwardToTheTarget) {
    child.SetPosition({1, 0, 1});
    child.LookAt({1, 0, 5});
    ExpectNear(child.forward(), {0, 0, 1});
    child.LookAt({5, 0, 1});
    ExpectNear(child.forward(), {1, 0, 0});
    // The target lies along +x, which is a turn of 90 degrees about y from +z.
    ExpectNear(child.eulerAngles(), {0, 90, 0}, 1e-3f);
}

TEST_F(TransformTest, ChangeCountGrowsForDescendantsOfAMovedParent) {
    child.SetParent(&parent);
    const auto before = child.changeCount();
    child.position();
    parent.SetLocalPosition({0, 1, 0});
    // The child itself was not touched. Only growth is checked, not by how much.
    EXPECT_GT(child.changeCount(), before);
    const auto seen = child.changeCount();
    child.position();
    EXPECT_EQ(child.changeCount(), seen) << "reading does not count as a change";
}

}  // namespace
}  // namespace platform
