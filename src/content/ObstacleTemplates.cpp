/*
 * Holds the table of obstacle kinds and registers the templates built for them. ObstacleKinds
 * hands the table out for reading, and the gallery uses each entry's type to look up its template
 * and its name for the label. RegisterObstacleTemplates passes one library and one shape kit
 * through the registration functions of the different locations.
 */
#include "content/ObstacleTemplates.h"

#include <array>
#include <memory>

#include "content/ObstacleBuilder.h"
#include "content/Templates.h"

namespace content {

namespace {

using Type = VALMOR::Obstacles::ObstaclePrefabsProvider::ObstacleType;

// The order here is the order in which the gallery shows the kinds. The size is written out: an
// extra row without raising it fails to compile, while a missing row leaves an empty entry at the
// end.
constexpr std::array<ObstacleKind, 25> kKinds{{
    {Type::SlowMotionTrigger, "SlowMotionTrigger", "Obstacle_SlowMotionTrigger"},
    {Type::Common_Boards, "Common_Boards", "Obstacle_Boards"},
    {Type::Common_Helix, "Common_Helix", "Obstacle_Helix"},
    {Type::City_BirdsRow, "City_BirdsRow", "Obstacle_BirdsRow"},
    {Type::City_Crane, "City_Crane", "Obstacle_Crane"},
    {Type::City_SpaceShip, "City_SpaceShip", "Obstacle_SpaceShip"},
    {Type::Clouds_Fan, "Clouds_Fan", "Obstacle_Fan"},
    {Type::Clouds_HotAirBalloon, "Clouds_HotAirBalloon", "Obstacle_HotAirBalloon"},
    {Type::Clouds_Rainbow, "Clouds_Rainbow", "Obstacle_Rainbow"},
    {Type::Clouds_Shark, "Clouds_Shark", "Obstacle_Shark"},
    {Type::Islands_Plank, "Islands_Plank", "Obstacle_Plank"},
    {Type::Islands_PlankWithRing, "Islands_PlankWithRing", "Obstacle_PlankWithRing"},
    {Type::Islands_PlankWithRing_V2, "Islands_PlankWithRing_V2", "Obstacle_PlankWithRing_V2"},
    {Type::Islands_PlankWithRing_V3, "Islands_PlankWithRing_V3", "Obstacle_PlankWithRing_V3"},
    {Type::Islands_RoundRingWall, "Islands_RoundRingWall", "Obstacle_RoundRingWall"},
    {Type::Islands_Windmill, "Islands_Windmill", "Obstacle_Windmill"},
    {Type::Islands_WindmillSlow, "Islands_WindmillSlow", "Obstacle_WindmillSlow"},
    {Type::Islands_WindmillHalf, "Islands_WindmillHalf", "Obstacle_WindmillHalf"},
    {Type::Islands_WindmillHalfSlow, "Islands_WindmillHalfSlow", "Obstacle_WindmillHalfSlow"},
    {Type::Lollipops_Candies, "Lollipops_Candies", "Obstacle_Candies"},
    {Type::Lollipops_Bracelet, "Lollipops_Bracelet", "Obstacle_Bracelet"},
    {Type::Tribunes_JumpingGuy, "Tribunes_JumpingGuy", "Obstacle_JumpingGuy"},
    {Type::Parking_Cones, "Parking_Cones", "Obstacle_Cones"},
    {Type::Parking_Gate, "Parking_Gate", "Obstacle_Gate"},
    {Type::Parking_RoadSigns, "Parking_RoadSigns", "Obstacle_RoadSigns"},
}};

}  // namespace

// The span points into a constant with static storage, so callers may keep it.
std::span<const ObstacleKind> ObstacleKinds() {
    return kKinds;
}

void RegisterObstacleTemplates(ContentLibrary& library) {
    // ObstacleTemplate copies this pointer into its build function, so the kit lives on after this
    // function returns, for as long as a template holds it.
    const auto kit = std::make_shared<ShapeKit>();
    RegisterCommonObstacles(library, kit);
    RegisterCityObstacles(library, kit);
    RegisterCloudsObstacles(library, kit);
    RegisterIslandsObstacles(library, kit);
    RegisterStreetObstacles(library, kit);
}

}  // namespace content
