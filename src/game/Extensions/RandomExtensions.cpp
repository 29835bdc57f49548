#include "game/Extensions/RandomExtensions.h"

namespace VALMOR::Extensions {

int RandomRangeWithout(platform::Random& random, int a, int b, int x) {
    if (x < a || x >= b) return random.Range(a, b);
    // One value fewer to draw from; the draws at or above x move up past it.
    const int r = random.Range(a, b - 1);
    return r >= x ? r + 1 : r;
}

}  // namespace VALMOR::Extensions
