#pragma once

namespace VALMOR::Core {

class CoreUtils {
public:
    // Maps the ever-growing virtual level index onto a position in a pack of `realLevelsCount`
    // levels: the first pass plays every level, later passes loop over levels 1..n-1 and never
    // return to level 0. Total over every int, so whatever index reaches it picks a level of the pack:
    // a negative index is level 0, and so is every index of a pack of one level (or of none).
    static int VirtualLevelIndexToReal(int virtualLevelIndex, int realLevelsCount);
};

}  // namespace VALMOR::Core
