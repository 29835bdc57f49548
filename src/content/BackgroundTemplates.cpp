/*
 * Registers a Background template for each row of a table that pairs a name with a tile builder.
 * Registering builds no scenery: a template's function, when called, makes a root with a
 * SceneryStrip, then creates the tiles under it, has the row's builder fill each one and lists it
 * in the strip. The templates share one ShapeKit.
 */
#include "content/BackgroundTemplates.h"

#include <memory>

#include "content/SceneryTile.h"
#include "content/ShapeKit.h"
#include "content/TemplateNames.h"
#include "game/SceneryStrip.h"
#include "platform/di/Template.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"

namespace content {

namespace {

using TileBuilder = void (*)(SceneryTile&);

struct Location {
    const char* name;
    TileBuilder buildTile;
};

// Row order sets the seeds: the first row gets 1, the next 2, so moving a row changes its scenery.
constexpr Location kLocations[] = {
    {TemplateNames::kBackgroundCity, BuildCityTile},
    {TemplateNames::kBackgroundClouds, BuildCloudsTile},
    {TemplateNames::kBackgroundIslands, BuildIslandsTile},
    {TemplateNames::kBackgroundLollipops, BuildLollipopsTile},
    {TemplateNames::kBackgroundTribunes, BuildTribunesTile},
    {TemplateNames::kBackgroundParking, BuildParkingTile},
};

// The root carries the strip; each tile is built with its own seed, so neighbours differ.
platform::GameObject& BuildBackground(platform::Engine& engine, ShapeKit& kit, const Location& location,
                                      unsigned locationSeed) {
    platform::GameObject& root = engine.CreateObject(location.name);
    auto& strip = root.AddComponent<VALMOR::SceneryStrip>();
    strip.tileLength = SceneryTile::kLength;
    strip.followX = SceneryTile::kFollowX;
    for (int i = 0; i < SceneryTile::kCount; ++i) {
        platform::GameObject& tileObject = engine.CreateObject("Tile", &root.transform());
        tileObject.transform().SetLocalPosition({0.0f, 0.0f, SceneryTile::kLength * static_cast<float>(i)});
        // Location 2 gives its tiles 203, 204 and so on, clear of location 1's, which start at
        // 102, while a strip has at most 101 tiles.
        SceneryTile tile(engine, kit, tileObject, locationSeed * 101u + static_cast<unsigned>(i) + 1u);
        location.buildTile(tile);
        strip.tiles.emplace_back(tileObject);
    }
    return root;
}

}  // namespace

void RegisterBackgroundTemplates(ContentLibrary& library) {
    const auto kit = std::make_shared<ShapeKit>();
    unsigned seed = 1;
    for (const Location& location : kLocations) {
        // The function outlives this call, so it shares ownership of the kit and copies the seed
        // before the increment; the reference to the row holds because the table is static.
        library.Register(
            TemplateKind::Background,
            platform::Template(location.name,
                               [kit, &location, seed](platform::Engine& e) -> platform::GameObject& {
                                   return BuildBackground(e, *kit, location, seed);
                               }));
        ++seed;
    }
}

}  // namespace content
