#include "game/SceneryStrip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"

namespace VALMOR {
namespace {

constexpr float kTile = 10.0f;
constexpr int kTiles = 4;
constexpr float kRound = kTile * kTiles;

// A strip of four 10 m tiles whose scenery stands at x = -20, each tile with a marker a little
// way along it, seen by a main camera turned as the level cameras are.
class SceneryStripTest : public ::testing::Test {
protected:
    SceneryStripTest() {
        platform::GameObject& root = engine_.CreateObject("Scenery");
        strip_ = &root.AddComponent<SceneryStrip>();
        strip_->tileLength = kTile;
        strip_->followX = -20.0f;
        for (int i = 0; i < kTiles; ++i) {
            platform::GameObject& tile = engine_.CreateObject("Tile", &root.transform());
            tile.transform().SetLocalPosition({0.0f, 0.0f, kTile * static_cast<float>(i)});
            strip_->tiles.emplace_back(tile);
        }
        platform::GameObject& view = engine_.CreateObject("Camera");
        view.transform().SetLocalEulerAngles({15.0f, -65.0f, 0.0f});
        camera_ = &view.AddComponent<platform::Camera>();
        camera_->isMainCamera = true;
    }

    // The tiles' starts, lowest first.
    std::vector<float> Starts() const {
        std::vector<float> starts;
        for (const auto& tile : strip_->tiles) starts.push_back(tile->transform().localPosition().z);
        std::sort(starts.begin(), starts.end());
        return starts;
    }

    // Where the camera's view axis crosses the plane x = -20.
    float Crossing() const {
        const platform::Transform& view = camera_->transform();
        const platform::Vector3 at = view.position();
        const platform::Vector3 along = view.forward();
        return at.z + along.z * (-20.0f - at.x) / along.x;
    }

    platform::Engine engine_;
    SceneryStrip* strip_ = nullptr;
    platform::Camera* camera_ = nullptr;
};

// The tiles lie end to end around `centre`, with at least half a round less half a tile each side,
// and each tile only ever moved by whole rounds from where it was built.
void ExpectCovered(const SceneryStrip& strip, const std::vector<float>& starts, float centre) {
    for (std::size_t i = 1; i < starts.size(); ++i) EXPECT_FLOAT_EQ(starts[i] - starts[i - 1], kTile);
    EXPECT_LE(starts.front(), centre - kRound / 2.0f + kTile / 2.0f + 1e-3f);
    EXPECT_GE(starts.back() + kTile, centre + kRound / 2.0f - kTile / 2.0f - 1e-3f);
    for (int i = 0; i < kTiles; ++i) {
        const float rounds =
            (strip.tiles[i]->transform().localPosition().z - kTile * static_cast<float>(i)) / kRound;
        EXPECT_FLOAT_EQ(rounds, std::round(rounds)) << "tile " << i;
    }
}

TEST_F(SceneryStripTest, FollowLaysTheTilesEndToEndAroundTheCentre) {
    for (const float centre : {0.0f, 14.9f, 15.1f, 20.0f, 39.0f, 95.0f, 1234.5f, -61.0f}) {
        SCOPED_TRACE("centre " + std::to_string(centre));
        strip_->Follow(centre);
        ExpectCovered(*strip_, Starts(), centre);
    }
}

TEST_F(SceneryStripTest, TheTilesFollowTheCameraAlongAWholeLevelAndBack) {
    // The camera sits 30 m back from a point on the level's line, as the level cameras do.
    for (float z = -20.0f; z <= 150.0f; z += 7.5f) {
        camera_->transform().SetPosition(platform::Vector3(0.0f, 1.5f, z) -
                                         30.0f * camera_->transform().forward());
        engine_.Frame(1.0 / 60.0);
        SCOPED_TRACE("at z " + std::to_string(z));
        ExpectCovered(*strip_, Starts(), Crossing());
    }
    camera_->transform().SetPosition(platform::Vector3(0.0f, 1.5f, 0.0f) -
                                     30.0f * camera_->transform().forward());
    engine_.Frame(1.0 / 60.0);
    ExpectCovered(*strip_, Starts(), Crossing());
}

TEST_F(SceneryStripTest, WithoutACameraTheTilesStayWhereTheyWereBuilt) {
    camera_->SetEnabled(false);
    engine_.Frame(1.0 / 60.0);
    EXPECT_EQ(Starts(), (std::vector<float>{0.0f, 10.0f, 20.0f, 30.0f}));
}

}  // namespace
}  // namespace VALMOR
