#include "game/Core/CoreUtils.h"

namespace VALMOR::Core {

int CoreUtils::VirtualLevelIndexToReal(int virtualLevelIndex, int realLevelsCount) {
    if (realLevelsCount <= 1 || virtualLevelIndex < 0) return 0;
    if (virtualLevelIndex < realLevelsCount) return virtualLevelIndex;
    // Here virtualLevelIndex >= realLevelsCount >= 2, so neither subtraction can overflow.
    return (virtualLevelIndex - 1) % (realLevelsCount - 1) + 1;
}

}  // namespace VALMOR::Core
