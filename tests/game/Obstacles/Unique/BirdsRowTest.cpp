/*
 * Runs a BirdsRow in a bare engine and follows its birds by counting and reading the row's child
 * transforms. Nothing spawns until AtShowUp is called; from then on birds start at intervals until
 * AtHidden, and those already in the air finish their flight. The checks sit just before and just
 * after each expected moment, and one test halves the time scale to show that both flights and
 * spawns follow game time.
 */
#include "game/Obstacles/Unique/BirdsRow.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "game/Obstacles/ObstacleRig.h"
#include "platform/di/Template.h"
#include "support/ExpectNear.h"

namespace VALMOR::Obstacles::Unique {
namespace {

using platform::Vector3;

// A row turned 30 degrees about the vertical, so that local and world placements of its birds differ.
class BirdsRowTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SceneGraph::ConstructionBatch batch(rig.engine.objects());
        platform::GameObject& object = rig.engine.CreateObject("BirdsRow");
        object.transform().SetPosition({1, 5, 13});
        object.transform().SetEulerAngles({0, 30, 0});
        row = &object.AddComponent<BirdsRow>();
        // The row keeps a pointer to the fixture's template, so the template has to live as long
        // as the row may still spawn.
        row->birdPrefab = &bird;
    }

    // Birds are parented to the row and leave it when they land, so the child count is the number
    // in flight.
    int Birds() const { return row->transform().childCount(); }
    platform::Transform& Bird(int index) const { return *row->transform().GetChild(index); }

    // Real seconds, in frames of one physics step.
    void Seconds(double seconds) {
        // Rounded rather than truncated: a quotient that lands a hair under a whole number would
        // otherwise lose a frame, and the checks are only 0.1 s from the events.
        rig.Frames(static_cast<int>(std::lround(seconds / platform::Time::kFixedDeltaTime)));
    }

    testing::ObstacleRig rig;
    // The template leaves its bird far away at (50, 50, 50), so a bird found at A must have been
    // moved there by the row.
    const platform::Template bird{"Bird", [](platform::Engine& e) -> platform::GameObject& {
                                      platform::GameObject& object = e.CreateObject("Bird");
                                      object.transform().SetPosition({50, 50, 50});
                                      return object;
                                  }};
    BirdsRow* row = nullptr;
};

TEST_F(BirdsRowTest, NoBirdsBeforeTheRowHasShownUp) {
    Seconds(5.0);
    EXPECT_EQ(Birds(), 0);
}

// Counted from show-up, birds start at 0 s and 2 s and each flies for 4 s. The checks fall at 1.9,
// 2.1, 3.9, 4.1, 5.9 and 6.1 s. A third bird would have been due at 4 s, but the row is hidden at
// 3 s.
TEST_F(BirdsRowTest, BirdsStartEverySpawnDelayUntilHiddenAndGoWhenTheyArrive) {
    Seconds(0.5);
    row->AtShowUp();
    EXPECT_EQ(Birds(), 1) << "the first bird starts at once";
    Seconds(1.9);
    EXPECT_EQ(Birds(), 1);
    Seconds(0.2);
    EXPECT_EQ(Birds(), 2);
    Seconds(0.9);
    row->AtHidden();  // 3 s after show-up
    Seconds(0.9);
    EXPECT_EQ(Birds(), 2) << "flying birds finish";
    Seconds(0.2);
    EXPECT_EQ(Birds(), 1) << "the first bird landed at 4 s";
    Seconds(1.8);
    EXPECT_EQ(Birds(), 1) << "no bird after hiding";
    Seconds(0.2);
    EXPECT_EQ(Birds(), 0) << "the second bird landed at 6 s";
    Seconds(4.0);
    EXPECT_EQ(Birds(), 0);
}

TEST_F(BirdsRowTest, ABirdFliesFromAToBAcrossTheRowFacingAlongIt) {
    row->AtShowUp();
    platform::Transform& first = Bird(0);
    platform::testing::ExpectNear(first.localPosition(), BirdsRow::A, 1e-5f);
    const platform::Quaternion facing = platform::math::Euler({0, 90, 0});
    // A quaternion and its negative describe the same rotation, hence the absolute value of the
    // dot product.
    EXPECT_NEAR(std::abs(glm::dot(first.rotation(), facing)), 1.0f, 1e-5f) << "world rotation, not local";
    Seconds(1.0);
    platform::testing::ExpectNear(first.localPosition(), {-4.5f, 0, 0}, 0.05f);
    Seconds(2.0);
    platform::testing::ExpectNear(first.localPosition(), {4.5f, 0, 0}, 0.05f);
    platform::testing::ExpectNear(first.position(), row->transform().TransformPoint({4.5f, 0, 0}), 0.05f);
}

// At half speed 2 real seconds are 1 game second, so the bird is where it was after 1 s at full
// speed. The second bird, due at 2 game seconds, appears between 3.9 and 4.1 real seconds.
TEST_F(BirdsRowTest, SlowMotionStretchesFlightsAndSpawns) {
    rig.engine.time().timeScale = 0.5f;
    row->AtShowUp();
    platform::Transform& first = Bird(0);
    Seconds(2.0);
    platform::testing::ExpectNear(first.localPosition(), {-4.5f, 0, 0}, 0.05f);
    Seconds(1.9);
    EXPECT_EQ(Birds(), 1);
    Seconds(0.2);
    EXPECT_EQ(Birds(), 2);
}

}  // namespace
}  // namespace VALMOR::Obstacles::Unique
