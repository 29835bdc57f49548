#pragma once

namespace VALMOR::Core {

class CoreUtils {
public:
    // Maps the ever-growing virtual level index onto a position in a pack of `realLevelsCount`
    // levels: the first pass plays every level, later passes loop over levels 1..n-1 and never
    // return to level 0. Needs n >= 1; a negative index maps to itself.
    static int VirtualLevelIndexToReal(int virtualLevelIndex, int realLevelsCount);
};

}  // namespace VALMOR::Core
