/*
 * Colours a level from its config and checks where each colour ends up: the camera's background,
 * the two fog layers, and nowhere else. Environments are instantiated from a template through the
 * scope, which provides the camera, and are then given a config through Init. Both fog layers
 * begin on one shared material that a bystander also uses, so a tint leaking into it would show.
 * Background objects come from a second template, and counters on them reveal any injection.
 */
#include "game/LevelEnvironment.h"

#include <memory>

#include <gtest/gtest.h>

#include "game/Core/ConfigAssets/SO_LevelColorsSet.h"
#include "game/Core/ConfigAssets/SO_LevelEnvironmentConfig.h"
#include "platform/di/BindingBuilder.h"
#include "platform/di/Scope.h"
#include "platform/di/Template.h"
#include "platform/engine/Engine.h"
#include "platform/log/LogCapture.h"
#include "platform/render/Camera.h"
#include "platform/render/FogLayer.h"
#include "platform/render/Renderer.h"

namespace VALMOR {
namespace {

using Core::ConfigAssets::SO_LevelColorsSet;
using Core::ConfigAssets::SO_LevelEnvironmentConfig;

// Counts injections: background objects must get none.
class InjectionCounter final : public platform::Component {
public:
    void Construct(platform::Scope&) { ++injections; }
    int injections = 0;
};

class LevelEnvironmentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Gives the shared material a known colour before any environment exists, for the later
        // checks that no tint has reached it.
        sharedFog->SetColor(LevelEnvironment::FogSTR, kShaderDefault);
        // The camera is bound before the scope starts and before any environment is instantiated
        // through it.
        gameScene.Bind<platform::Camera>().FromInstance(camera);
        gameScene.Start();
        // Anything else drawn with the fog material, which no tint may reach.
        bystander.SetSharedMaterial(sharedFog);
    }

    // A level's environment object, as the level template carries it, at z = `z`.
    LevelEnvironment& MakeEnvironment(float z) {
        const platform::Template recipe(
            "Environment", [this, z](platform::Engine& e) -> platform::GameObject& {
                platform::GameObject& object = e.CreateObject("Environment");
                object.transform().SetPosition({0, 0, z});
                auto& environment = object.AddComponent<LevelEnvironment>();
                using Kind = platform::FogLayer::Kind;
                // Both layers are children of the environment, so they go with it when it is
                // destroyed and account for its two children before a background is added.
                environment.fogVerticalRenderer =
                    e.CreateObject("FogVertical", &object.transform())
                        .AddComponent<platform::FogLayer>(Kind::Vertical, sharedFog);
                environment.fogHorizontalRenderer =
                    e.CreateObject("FogHorizontal", &object.transform())
                        .AddComponent<platform::FogLayer>(Kind::Distance, sharedFog);
                return object;
            });
        return *gameScene.Instantiate(recipe).GetComponent<LevelEnvironment>();
    }
    // Reads whichever material the layer holds now: the shared one before Init, its own
    // afterwards.
    static platform::Color FogOf(const platform::Ref<platform::FogLayer>& layer) {
        return layer->sharedMaterial()->GetColor(LevelEnvironment::FogSTR);
    }
    std::shared_ptr<const SO_LevelColorsSet> Colors(platform::Color horizontal, platform::Color vertical,
                                                    platform::Color background) {
        // The set is filled by position: horizontal, vertical, background. Most tests pass one
        // colour three times, so only the first test would notice a swap.
        return std::make_shared<const SO_LevelColorsSet>(SO_LevelColorsSet{horizontal, vertical, background});
    }

    // A grey that no test uses as a level colour, so an untouched material cannot be mistaken for
    // a tinted one.
    static constexpr platform::Color kShaderDefault{0.5f, 0.5f, 0.5f, 1.0f};
    platform::LogCapture log;
    platform::Engine engine;
    platform::Camera& camera = engine.CreateObject("Main Camera").AddComponent<platform::Camera>();
    platform::Scope gameScene{engine, "GameScene"};
    std::shared_ptr<platform::Material> sharedFog = std::make_shared<platform::Material>("Fog");
    platform::Renderer& bystander = engine.CreateObject("Bystander").AddComponent<platform::Renderer>();
    // Configs keep a plain pointer to this template, so it lives in the fixture and outlasts them.
    // Root and child both carry a counter, to catch injection at either depth.
    const platform::Template background{
        "Background", [](platform::Engine& e) -> platform::GameObject& {
            platform::GameObject& root = e.CreateObject("Background");
            root.transform().SetLocalPosition({0, 5, 30});
            root.AddComponent<InjectionCounter>();
            e.CreateObject("Hills", &root.transform()).AddComponent<InjectionCounter>();
            return root;
        }};
};

TEST_F(LevelEnvironmentTest, ColoursGoToTheCameraAndEachFogLayersOwnMaterial) {
    EXPECT_EQ(LevelEnvironment::FogSTR, platform::Material::PropertyToID("_FogColor"));
    LevelEnvironment& environment = MakeEnvironment(0);
    const platform::Color horizontal{0.1f, 0.2f, 0.3f, 0.4f};  // alpha below 1 passes through
    const platform::Color vertical{0.9f, 0.8f, 0.7f, 1.0f};
    const platform::Color sky{0.2f, 0.6f, 1.0f, 1.0f};
    environment.Init(SO_LevelEnvironmentConfig{Colors(horizontal, vertical, sky), nullptr, &background});

    EXPECT_EQ(camera.backgroundColor, sky);
    // Different colours for the two layers prove that their materials are separate: on a common
    // one, both would read the colour written last.
    EXPECT_EQ(FogOf(environment.fogVerticalRenderer), vertical);
    EXPECT_EQ(FogOf(environment.fogHorizontalRenderer), horizontal);
    EXPECT_NE(environment.fogVerticalRenderer->sharedMaterial(), sharedFog);
    // The shared material keeps its colour and the bystander still uses it, so the layers were
    // given new materials instead of the old one being changed.
    EXPECT_EQ(sharedFog->GetColor(LevelEnvironment::FogSTR), kShaderDefault);
    EXPECT_EQ(bystander.sharedMaterial(), sharedFog);
}

TEST_F(LevelEnvironmentTest, NextLevelShowsItsOwnColours) {
    const platform::Color first{1, 0, 0, 1};
    const platform::Color second{0, 0, 1, 1};
    LevelEnvironment& one = MakeEnvironment(0);
    one.Init(SO_LevelEnvironmentConfig{Colors(first, first, first), nullptr, &background});
    engine.Destroy(one.gameObject());
    // Lets a frame pass between the levels. The camera and the shared material outlive the first
    // environment, so anything it left there would meet the second.
    engine.Frame(1.0 / 60.0);

    LevelEnvironment& two = MakeEnvironment(0);
    two.Init(SO_LevelEnvironmentConfig{Colors(second, second, second), nullptr, &background});
    EXPECT_EQ(camera.backgroundColor, second);
    EXPECT_EQ(FogOf(two.fogVerticalRenderer), second);
    EXPECT_EQ(FogOf(two.fogHorizontalRenderer), second);
    EXPECT_EQ(sharedFog->GetColor(LevelEnvironment::FogSTR), kShaderDefault);
}

TEST_F(LevelEnvironmentTest, BackgroundObjectsAreBuiltUnderTheEnvironmentWithoutInjection) {
    LevelEnvironment& environment = MakeEnvironment(100);
    const platform::Color color{0.3f, 0.3f, 0.3f, 1.0f};
    environment.Init(SO_LevelEnvironmentConfig{Colors(color, color, color), nullptr, &background});

    platform::Transform* built = environment.transform().Find("Background");
    ASSERT_NE(built, nullptr);
    const platform::Vector3 world = built->position();
    EXPECT_FLOAT_EQ(world.y, 5.0f);
    // The environment's z of 100 plus the template's local 30 gives 130; a placement in world
    // space would give 30.
    EXPECT_FLOAT_EQ(world.z, 130.0f) << "its placement is local to the environment";
    for (const InjectionCounter* counter : built->gameObject().GetComponentsInChildren<InjectionCounter>())
        EXPECT_EQ(counter->injections, 0);
    // Two counters must be found, or the loop above could pass by visiting nothing.
    EXPECT_EQ(built->gameObject().GetComponentsInChildren<InjectionCounter>().size(), 2u);
    EXPECT_FALSE(log.Mentions(platform::LogLevel::Warning, "backgroundObjectsPrefab"));
}

TEST_F(LevelEnvironmentTest, MissingBackgroundWarnsOnEveryBootAndStillColours) {
    const platform::Color color{0.0f, 0.5f, 0.0f, 1.0f};
    const SO_LevelEnvironmentConfig config{Colors(color, color, color), nullptr, nullptr};
    for (int level = 0; level < 2; ++level) {
        LevelEnvironment& environment = MakeEnvironment(0);
        environment.Init(config);
        // The log spans both rounds, so the count is 1 after the first and 2 after the second: one
        // warning for each Init, not one for the whole run.
        EXPECT_EQ(log.Count("backgroundObjectsPrefab is null"), level + 1);
        EXPECT_EQ(environment.transform().childCount(), 2) << "the fog layers only";
        // The missing background must not cut Init short, so the colours are checked after the
        // warning as well.
        EXPECT_EQ(camera.backgroundColor, color);
        EXPECT_EQ(FogOf(environment.fogHorizontalRenderer), color);
        engine.Destroy(environment.gameObject());
        engine.Frame(1.0 / 60.0);
    }
}

}  // namespace
}  // namespace VALMOR
