/*
 * Checks how the library files templates under a kind, refuses bad registrations and remembers
 * picture names. The templates come from Empty, whose factory makes a bare named object. Lookups
 * are compared by address, since two templates with the same name are still different templates to
 * KindOf.
 */
#include "game/Core/ConfigAssets/ContentLibrary.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <utility>

#include "game/Obstacles/Unique/Boards.h"
#include "game/PlayerSystems/Player.h"
#include "platform/engine/Engine.h"

namespace VALMOR::Core::ConfigAssets {
namespace {

// `name` is captured as a pointer, so callers pass string literals. The prototype decides whether
// a registration as Obstacle is accepted.
platform::Template Empty(const char* name, std::shared_ptr<const platform::Component> prototype = nullptr) {
    return platform::Template(
        name, [name](platform::Engine& engine) -> platform::GameObject& { return engine.CreateObject(name); },
        std::move(prototype));
}

TEST(ContentLibraryTest, EveryTemplateKeepsTheKindItWasRegisteredWith) {
    ContentLibrary library;
    // This reference is used after the second Register, so adding a template must not move those
    // already held.
    const platform::Template& level = library.Register(TemplateKind::Level, Empty("Level_01"));
    const platform::Template& boards = library.Register(
        TemplateKind::Obstacle, Empty("Obstacle_Boards", std::make_shared<Obstacles::Unique::Boards>()));

    EXPECT_EQ(library.Find("Level_01"), &level);
    EXPECT_EQ(library.KindOf(level), TemplateKind::Level);
    EXPECT_EQ(library.KindOf(boards), TemplateKind::Obstacle);
    // Same name, different object: KindOf must not answer by name.
    const platform::Template elsewhere = Empty("Level_01");
    EXPECT_EQ(library.KindOf(elsewhere), std::nullopt) << "not registered here";

    // Kinds are kept by address: a moved library still answers for the templates it holds.
    ContentLibrary moved = std::move(library);
    ASSERT_NE(moved.Find("Obstacle_Boards"), nullptr);
    EXPECT_EQ(moved.KindOf(*moved.Find("Obstacle_Boards")), TemplateKind::Obstacle);
}

TEST(ContentLibraryTest, AnObstacleTemplateNeedsAnObstaclePrototype) {
    ContentLibrary library;
    // First no prototype at all, then one of a type that is not an obstacle: both are refused.
    EXPECT_THROW(library.Register(TemplateKind::Obstacle, Empty("Obstacle_Bare")), std::invalid_argument);
    EXPECT_THROW(library.Register(TemplateKind::Obstacle,
                                  Empty("Obstacle_Person", std::make_shared<PlayerSystems::Player>())),
                 std::invalid_argument);
    // A refused registration must leave nothing behind, neither a name nor an entry.
    EXPECT_EQ(library.Find("Obstacle_Bare"), nullptr);
    EXPECT_EQ(library.size(), 0u);
    EXPECT_THROW(library.Register(TemplateKind::Level, Empty("")), std::invalid_argument);
}

TEST(ContentLibraryTest, LocationPicturesAreKnownByName) {
    ContentLibrary library;
    library.RegisterLocationPicture("location_city");
    library.RegisterLocationPicture("location_clouds");

    EXPECT_TRUE(library.IsLocationPicture("location_city"));
    EXPECT_FALSE(library.IsLocationPicture("location_moon"));
    EXPECT_EQ(library.locationPictures().size(), 2u);
    // A repeated name is an error here, not a silent no-op.
    EXPECT_THROW(library.RegisterLocationPicture("location_city"), std::invalid_argument);
    EXPECT_THROW(library.RegisterLocationPicture(""), std::invalid_argument);
}

}  // namespace
}  // namespace VALMOR::Core::ConfigAssets
