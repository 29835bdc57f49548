#include "game/Creatives/CharacterRagdoll.h"

#include <gtest/gtest.h>

#include "content/ThrowerAnimations.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/SceneGraph.h"

namespace VALMOR::Creatives {
namespace {

// A character with two limbs, a held ball, a prop marked to stay out of the ragdoll and a spare limb
// switched off; the ball and the prop are authored dynamic with their colliders on, the limbs the
// other way round, so that a toggle that forgets the tag filter shows.
class CharacterRagdollTest : public ::testing::Test {
protected:
    struct Part {
        platform::GameObject* object = nullptr;
        platform::Collider* collider = nullptr;
        platform::Rigidbody* body = nullptr;
    };

    CharacterRagdollTest() {
        platform::SceneGraph::ConstructionBatch batch(engine.objects());
        root = &engine.CreateObject("Character");
        animator = &root->AddComponent<platform::Animator>(content::ThrowerAnimations::CreateController());
        arm = MakePart<platform::CapsuleCollider>("Arm", *root, "Untagged", true);
        leg = MakePart<platform::BoxCollider>("Leg", *arm.object, "Untagged", true);
        ball = MakePart<platform::SphereCollider>("Ball", *arm.object, "Ball", false);
        prop = MakePart<platform::BoxCollider>("Prop", *root, "NotRagdoll", false);
        spare = MakePart<platform::CapsuleCollider>("Spare", *root, "Untagged", true);
        spare.object->SetActive(false);
        ragdoll = &root->AddComponent<CharacterRagdoll>();
        ragdoll->animator = *animator;
    }

    template <class ColliderType>
    Part MakePart(const char* name, platform::GameObject& parent, const char* tag, bool kinematic) {
        Part part;
        part.object = &engine.CreateObject(name, &parent.transform());
        part.object->SetTag(tag);
        part.collider = &part.object->AddComponent<ColliderType>();
        part.collider->SetEnabled(!kinematic);
        part.body = &part.object->AddComponent<platform::Rigidbody>();
        part.body->SetKinematic(kinematic);
        return part;
    }

    // The limbs as the state has them, the ball and the prop always as authored, the spare untouched.
    void ExpectLimp(bool limp) {
        for (const Part* limb : {&arm, &leg}) {
            EXPECT_EQ(limb->collider->enabled(), limp) << limb->object->name();
            EXPECT_EQ(limb->body->isKinematic(), !limp) << limb->object->name();
        }
        for (const Part* kept : {&ball, &prop}) {
            EXPECT_TRUE(kept->collider->enabled()) << kept->object->name();
            EXPECT_FALSE(kept->body->isKinematic()) << kept->object->name();
        }
        EXPECT_FALSE(spare.collider->enabled());
        EXPECT_TRUE(spare.body->isKinematic());
        EXPECT_EQ(animator->enabled(), !limp);
        EXPECT_EQ(ragdoll->InRagdollState(), limp);
    }

    platform::Engine engine;
    platform::GameObject* root = nullptr;
    platform::Animator* animator = nullptr;
    Part arm, leg, ball, prop, spare;
    CharacterRagdoll* ragdoll = nullptr;
};

TEST_F(CharacterRagdollTest, StartsAnimatedWithItsLimbsPassive) {
    ExpectLimp(false);
}

TEST_F(CharacterRagdollTest, GoesLimpAndBackLeavingTheBallAndMarkedPartsAlone) {
    ragdoll->RagdollON();
    ExpectLimp(true);
    engine.Frame(platform::Time::kFixedDeltaTime);
    ragdoll->RagdollOFF();
    ExpectLimp(false);
    ragdoll->RagdollON();
    ExpectLimp(true);
}

TEST_F(CharacterRagdollTest, ARepeatedStateChangesNothingUnlessForced) {
    ragdoll->RagdollON();
    // Something else stiffens a limb; asking again for the state already held leaves it so.
    arm.body->SetKinematic(true);
    arm.collider->SetEnabled(false);
    ragdoll->RagdollON();
    EXPECT_TRUE(arm.body->isKinematic());
    EXPECT_FALSE(arm.collider->enabled());
    ragdoll->ToggleRagdollMode(true, true);
    ExpectLimp(true);

    ragdoll->RagdollOFF();
    animator->SetEnabled(false);
    ragdoll->RagdollOFF();
    EXPECT_FALSE(animator->enabled());
    ragdoll->ToggleRagdollMode(false, true);
    ExpectLimp(false);
}

TEST_F(CharacterRagdollTest, PartsAreTheOnesFoundAtCreation) {
    // A limb added later and one destroyed since are neither switched nor a fault.
    platform::GameObject& late = engine.CreateObject("Late", &root->transform());
    auto& lateCollider = late.AddComponent<platform::SphereCollider>();
    auto& lateBody = late.AddComponent<platform::Rigidbody>();
    engine.Destroy(*leg.object);
    engine.Frame(platform::Time::kFixedDeltaTime);

    ragdoll->RagdollON();
    EXPECT_TRUE(arm.collider->enabled());
    EXPECT_FALSE(arm.body->isKinematic());
    ragdoll->RagdollOFF();
    EXPECT_TRUE(lateCollider.enabled());
    EXPECT_FALSE(lateBody.isKinematic());
    EXPECT_TRUE(arm.body->isKinematic());
}

TEST_F(CharacterRagdollTest, WithoutAnAnimatorOnlyTheBodySwitches) {
    ragdoll->animator = nullptr;
    ragdoll->RagdollON();
    EXPECT_TRUE(animator->enabled());
    EXPECT_FALSE(arm.body->isKinematic());
    EXPECT_TRUE(arm.collider->enabled());
}

}  // namespace
}  // namespace VALMOR::Creatives
