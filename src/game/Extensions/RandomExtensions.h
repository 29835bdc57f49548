#pragma once

#include <cstddef>
#include <vector>

#include "platform/random/Random.h"

namespace VALMOR::Extensions {

// A uniformly random integer in [a, b) other than x; when x lies outside [a, b) every value of the
// range can come. The range must hold at least one value besides x.
int RandomRangeWithout(platform::Random& random, int a, int b, int x);

// A uniformly random index of `list` other than `excluded`; -1 when no index is left (an empty
// list, or a list whose one entry is the excluded one).
template <class T>
int GetRandomIndexWithout(platform::Random& random, const std::vector<T>& list, int excluded) {
    const int count = static_cast<int>(list.size());
    if (count == 0 || (count == 1 && excluded == 0)) return -1;
    return RandomRangeWithout(random, 0, count, excluded);
}

// A uniformly random entry of `list`; the empty value for an empty list.
template <class T>
T GetRandom(platform::Random& random, const std::vector<T>& list) {
    if (list.empty()) return T{};
    return list[static_cast<std::size_t>(random.Range(0, static_cast<int>(list.size())))];
}

}  // namespace VALMOR::Extensions
