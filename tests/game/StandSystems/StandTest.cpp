/*
 * Checks how a stand gets out of the way. A bare subclass of Stand takes its whole object out of
 * play, while the stand built by test::MakeStand loses only its hoop. Both cases build objects in
 * a fresh engine, call GetOut once and then read the active flags, and both also check that the
 * target transform is the one expected.
 */
#include "game/StandSystems/Stand.h"

#include <gtest/gtest.h>

#include "game/StandSystems/StandRig.h"
#include "platform/physics/CompoundCollider.h"
#include "platform/scene/Transform.h"

namespace VALMOR::StandSystems {
namespace {

// The base behaviour, as a stand kind without its own way out.
class PlainStand final : public Stand {};

TEST(StandTest, BaseGetOutDeactivatesTheStand) {
    platform::Engine engine;
    platform::GameObject& root = engine.CreateObject("Stand");
    platform::GameObject& child = engine.CreateObject("Post", &root.transform());
    platform::GameObject& target = engine.CreateObject("Target", &root.transform());
    target.transform().SetPosition({0.0f, 3.0f, 8.0f});
    PlainStand& stand = root.AddComponent<PlainStand>();
    stand.target = target;
    stand.GetOut();
    EXPECT_FALSE(root.activeSelf());
    // The post is never switched off itself, so the check is on activeInHierarchy, which takes the
    // parent's state into account.
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_EQ(&stand.GetTargetTransform(), &target.transform());
}

TEST(StandSimpleTest, GetOutBreaksTheHoopAndKeepsTheStand) {
    platform::Engine engine;
    test::StandParts parts = test::MakeStand(engine, {0.0f, 3.0f, 8.0f});
    EXPECT_EQ(&parts.stand->Ring(), parts.ring);
    EXPECT_EQ(parts.stand->GetTargetTransform().position(), parts.ring->transform().position());
    engine.Frame(1.0 / 60.0);

    parts.stand->GetOut();
    EXPECT_FALSE(parts.intact->activeSelf()) << "the hoop broke apart";
    EXPECT_FALSE(parts.ring->GetComponent<platform::CompoundCollider>()->enabled());
    EXPECT_TRUE(parts.root->activeSelf());
    // 120 frames at 60 a second are two seconds, by the end of which the hoop object must have
    // gone.
    for (int i = 0; i < 120; ++i) engine.Frame(1.0 / 60.0);
    EXPECT_FALSE(parts.hoop->gameObject().activeSelf());
    EXPECT_TRUE(parts.root->activeSelf()) << "only the hoop goes";
}

}  // namespace
}  // namespace VALMOR::StandSystems
