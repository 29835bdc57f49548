#pragma once

#include <map>

#include "game/StandSystems/StandType.h"

namespace platform {
class Template;
}  // namespace platform

namespace VALMOR::StandSystems {

// Stand templates by type; the root of each carries a Stand. A step whose type has no entry is a
// content error (the loader reports it).
struct SO_StandPrefabsHolder {
    std::map<StandType, const platform::Template*> StandsDictionary;
};

}  // namespace VALMOR::StandSystems
