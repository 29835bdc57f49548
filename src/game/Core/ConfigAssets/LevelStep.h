#pragma once

#include <vector>

#include "game/Core/ConfigAssets/StepObstacle.h"
#include "game/StandSystems/StandType.h"

namespace VALMOR::Core::ConfigAssets {

// One step of a level: a stand Distance metres along +z beyond the previous step's stand (or the
// player's start column), and the obstacles placed for it.
struct LevelStep {
    int Distance = 0;
    StandSystems::StandType Stand = StandSystems::StandType::Simple;
    // In authored order.
    std::vector<StepObstacle> Obstacles;
};

}  // namespace VALMOR::Core::ConfigAssets
