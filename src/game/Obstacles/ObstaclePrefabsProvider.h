#pragma once

#include <cstdint>
#include <memory>

#include "platform/scene/Component.h"

namespace platform {
class Template;
}  // namespace platform

namespace VALMOR::Obstacles {

struct SO_ObstaclePrefabsConfig;

// Looks obstacle templates up by kind for step obstacles. The provider created last is the
// class-wide Instance (one must exist before the first level is built).
class ObstaclePrefabsProvider final : public platform::Component {
public:
    // Content stores the number; the values are fixed (24 and 25 sit among the Islands_ kinds).
    enum class ObstacleType : std::int32_t {
        UNKNOWN = 0,
        SlowMotionTrigger = 1,
        Common_Boards = 2,
        Common_Helix = 3,
        City_BirdsRow = 4,
        City_Crane = 5,
        City_SpaceShip = 6,
        Clouds_Fan = 7,
        Clouds_HotAirBalloon = 8,
        Clouds_Rainbow = 9,
        Clouds_Shark = 10,
        Islands_Plank = 11,
        Islands_PlankWithRing = 12,
        Islands_PlankWithRing_V2 = 24,
        Islands_PlankWithRing_V3 = 25,
        Islands_RoundRingWall = 13,
        Islands_Windmill = 14,
        Islands_WindmillSlow = 15,
        Islands_WindmillHalf = 16,
        Islands_WindmillHalfSlow = 17,
        Lollipops_Candies = 18,
        Lollipops_Bracelet = 19,
        Tribunes_JumpingGuy = 20,
        Parking_Cones = 21,
        Parking_Gate = 22,
        Parking_RoadSigns = 23,
    };

    // Serialised: the template dictionary in use.
    std::shared_ptr<const SO_ObstaclePrefabsConfig> prefabsConfig;

    // The provider created last; nullptr before any (or after it was destroyed).
    static ObstaclePrefabsProvider* Instance() { return instance_; }

    // nullptr for UNKNOWN, without consulting the dictionary. Throws std::out_of_range for a kind
    // without an entry (or without a dictionary): the level build stops there.
    const platform::Template* GetPrefabByEnum(ObstacleType type) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static ObstaclePrefabsProvider* instance_;
};

}  // namespace VALMOR::Obstacles
