/*
 * Turns a scene light to its finish rotation over a second of game time and back to its creation
 * angle when the manager announces a level load. Lights are built from a template through a scope,
 * which supplies the manager if one is bound, so each test decides on the binding before it makes
 * the light. Time advances in fixed frames, and rotations are compared as quaternions.
 */
#include "game/GameSceneLight.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "game/Core/GameScene/GameSceneManager.h"
#include "platform/di/BindingBuilder.h"
#include "platform/di/Scope.h"
#include "platform/di/Template.h"
#include "platform/engine/Engine.h"
#include "platform/render/Light.h"

namespace VALMOR {
namespace {

using Core::GameScene::GameSceneManager;

constexpr double kFrame = 1.0 / 60.0;

// Whether two rotations turn everything the same way (q and -q are one rotation).
::testing::AssertionResult SameRotation(const platform::Quaternion& a, const platform::Quaternion& b) {
    // The dot product is the cosine of half the angle between the rotations, so the 0.99999 limit
    // accepts differences up to about half a degree.
    const float dot = std::abs(glm::dot(a, b));
    if (dot > 0.99999f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "rotations differ by " << glm::degrees(2.0f * std::acos(std::min(dot, 1.0f))) << " degrees";
}

class GameSceneLightTest : public ::testing::Test {
protected:
    // The scene's light, created through `scope` at the local angles `euler`.
    GameSceneLight& MakeLight(platform::Scope& scope, platform::Vector3 euler) {
        const platform::Template recipe("Light", [euler](platform::Engine& e) -> platform::GameObject& {
            platform::GameObject& object = e.CreateObject("Directional Light");
            // Set before the light component is added, so this is the angle it later returns to.
            object.transform().SetLocalEulerAngles(euler);
            object.AddComponent<platform::Light>();
            object.AddComponent<GameSceneLight>();
            return object;
        });
        return *scope.Instantiate(recipe).GetComponent<GameSceneLight>();
    }
    void Seconds(double seconds) {
        // Rounded, because 0.55 s divided by the frame length may land just under 33 and
        // truncation would lose a frame.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) engine.Frame(kFrame);
    }

    // The manager and the scope are built on the engine, so it has to be declared first and
    // destroyed last.
    platform::Engine engine;
    GameSceneManager& manager = engine.CreateObject("GameSceneManager").AddComponent<GameSceneManager>();
    platform::Scope gameScene{engine, "GameScene"};
};

TEST_F(GameSceneLightTest, TurnsToTheFinishAndBackToItsCreationAngleBeforeEachLoad) {
    gameScene.Bind<GameSceneManager>().FromInstance(manager);
    gameScene.Start();
    GameSceneLight& light = MakeLight(gameScene, {-30, 400, 10});
    const platform::Quaternion initial = light.transform().localRotation();
    const platform::Quaternion finish = platform::math::Euler({50, -135, 0});
    EXPECT_EQ(light.finishRotation, platform::Vector3(50, -135, 0));

    light.ToFinishRotation();
    Seconds(0.5);
    EXPECT_FALSE(SameRotation(light.transform().localRotation(), finish));
    EXPECT_FALSE(SameRotation(light.transform().localRotation(), initial));
    // Together 30 and 33 frames make 1.05 s, just past the end of the turn.
    Seconds(0.55);
    EXPECT_TRUE(SameRotation(light.transform().localRotation(), finish)) << "after 1 s";

    manager.OnBeforeLevelLoaded.Raise();
    EXPECT_TRUE(SameRotation(light.transform().localRotation(), initial));
    const platform::Vector3 angles = light.transform().localEulerAngles();
    // Angles read back within 0 to 360: the -30 given becomes 330 and the 400 becomes 40.
    EXPECT_NEAR(angles.x, 330.0f, 1e-3f);
    EXPECT_NEAR(angles.y, 40.0f, 1e-3f);
    EXPECT_NEAR(angles.z, 10.0f, 1e-3f);

    // Game time: a held clock holds the turn; a reset does not stop a turn that is running.
    light.ToFinishRotation();
    engine.time().timeScale = 0.0f;
    Seconds(2);
    EXPECT_TRUE(SameRotation(light.transform().localRotation(), initial));
    engine.time().timeScale = 1.0f;
    Seconds(0.5);
    // The reset shows at once, yet the running turn goes on from its own elapsed time: 0.5 s
    // before and 0.6 s after still bring it to the finish.
    manager.OnBeforeLevelLoaded.Raise();
    EXPECT_TRUE(SameRotation(light.transform().localRotation(), initial));
    Seconds(0.6);
    EXPECT_TRUE(SameRotation(light.transform().localRotation(), finish));
}

TEST_F(GameSceneLightTest, WithoutAManagerTheLightStillTurnsButIsNeverTurnedBack) {
    gameScene.Start();
    GameSceneLight& light = MakeLight(gameScene, {10, 20, 0});
    light.ToFinishRotation();
    Seconds(1.05);
    EXPECT_TRUE(SameRotation(light.transform().localRotation(), platform::math::Euler({50, -135, 0})));
    // With no manager bound, the light has nothing to subscribe to, although a manager exists in
    // the engine.
    EXPECT_TRUE(manager.OnBeforeLevelLoaded.empty());
}

TEST_F(GameSceneLightTest, DestroyedLightNoLongerListens) {
    gameScene.Bind<GameSceneManager>().FromInstance(manager);
    gameScene.Start();
    GameSceneLight& light = MakeLight(gameScene, {0, 0, 0});
    EXPECT_FALSE(manager.OnBeforeLevelLoaded.empty());
    engine.Destroy(light.gameObject());
    engine.Frame(kFrame);
    EXPECT_TRUE(manager.OnBeforeLevelLoaded.empty());
    // Raised once more to show that the event can still fire after its listener is gone.
    manager.OnBeforeLevelLoaded.Raise();
}

}  // namespace
}  // namespace VALMOR
