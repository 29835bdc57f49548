/*
 * Checks how a placed obstacle's kind is turned into a template. ObstaclePrefab() is given no
 * provider, so its answer follows the one that ObstaclePrefabsProvider::Instance() returns, and
 * the order in which providers are created and destroyed decides the result. The fixture builds
 * providers around a config whose dictionary maps kinds to templates, and the tests compare the
 * addresses that come back.
 */
#include "game/Core/ConfigAssets/StepObstacle.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "game/Obstacles/SO_ObstaclePrefabsConfig.h"
#include "platform/di/Template.h"
#include "platform/engine/Engine.h"

namespace VALMOR::Core::ConfigAssets {
namespace {

using Obstacles::ObstaclePrefabsProvider;
using ObstacleType = ObstaclePrefabsProvider::ObstacleType;

class StepObstacleTest : public ::testing::Test {
protected:
    platform::Template Recipe(const char* name) {
        return platform::Template(
            name, [name](platform::Engine& e) -> platform::GameObject& { return e.CreateObject(name); });
    }

    ObstaclePrefabsProvider& CreateProvider(
        std::shared_ptr<const Obstacles::SO_ObstaclePrefabsConfig> config) {
        platform::GameObject& holder = engine.CreateObject("Provider");
        holder.SetActive(false);  // serialised fields are set before it wakes
        auto& provider = holder.AddComponent<ObstaclePrefabsProvider>();
        provider.prefabsConfig = std::move(config);
        holder.SetActive(true);
        return provider;
    }

    platform::Engine engine;
    // The two templates are told apart by address alone and are not instantiated here, so their
    // recipes only need to be valid, not realistic.
    platform::Template plank = Recipe("Plank");
    platform::Template boards = Recipe("Boards");
};

TEST_F(StepObstacleTest, ObstaclePrefabComesFromTheProviderCreatedLast) {
    auto first = std::make_shared<Obstacles::SO_ObstaclePrefabsConfig>();
    first->EnumToPrefabDict[ObstacleType::Islands_PlankWithRing_V3] = &plank;
    auto second = std::make_shared<Obstacles::SO_ObstaclePrefabsConfig>();
    second->EnumToPrefabDict[ObstacleType::Islands_PlankWithRing_V3] = &boards;
    StepObstacle obstacle;
    obstacle.ObstacleType = ObstacleType::Islands_PlankWithRing_V3;

    ObstaclePrefabsProvider& older = CreateProvider(first);
    EXPECT_EQ(obstacle.ObstaclePrefab(), &plank);
    ObstaclePrefabsProvider& newer = CreateProvider(second);
    EXPECT_EQ(ObstaclePrefabsProvider::Instance(), &newer);
    EXPECT_EQ(obstacle.ObstaclePrefab(), &boards);

    engine.Destroy(older.gameObject());
    // Instance() is read only after a frame has run past the Destroy call.
    engine.Frame(1.0 / 60.0);
    EXPECT_EQ(ObstaclePrefabsProvider::Instance(), &newer) << "an older provider going keeps the newer one";
    engine.Destroy(newer.gameObject());
    engine.Frame(1.0 / 60.0);
    EXPECT_EQ(ObstaclePrefabsProvider::Instance(), nullptr);
    // std::out_of_range derives from std::logic_error, so this check accepts either one; the
    // lookups on a live provider below ask for the narrower type.
    EXPECT_THROW(obstacle.ObstaclePrefab(), std::logic_error);
}

TEST_F(StepObstacleTest, UnknownHasNoTemplateAndAKindWithoutAnEntryStopsTheLookup) {
    auto config = std::make_shared<Obstacles::SO_ObstaclePrefabsConfig>();
    config->EnumToPrefabDict[ObstacleType::UNKNOWN] = &plank;  // never consulted for UNKNOWN
    ObstaclePrefabsProvider& provider = CreateProvider(config);

    EXPECT_EQ(StepObstacle{}.ObstaclePrefab(), nullptr) << "a new placement is UNKNOWN";
    try {
        provider.GetPrefabByEnum(ObstacleType::Clouds_Shark);
        FAIL() << "a kind without an entry must raise";
    } catch (const std::out_of_range& e) {
        // The message gives the kind as its number, so renumbering the enum changes this text.
        EXPECT_STREQ(e.what(), "No obstacle template for ObstacleType 10 in EnumToPrefabDict");
    }
    // Without a config the provider answers as it does for an empty dictionary: null for UNKNOWN,
    // an exception for a real kind.
    provider.prefabsConfig = nullptr;
    EXPECT_EQ(provider.GetPrefabByEnum(ObstacleType::UNKNOWN), nullptr);
    EXPECT_THROW(provider.GetPrefabByEnum(ObstacleType::Clouds_Shark), std::out_of_range);
}

}  // namespace
}  // namespace VALMOR::Core::ConfigAssets
