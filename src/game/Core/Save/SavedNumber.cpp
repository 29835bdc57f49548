/*
 * Checks a stored integer in two steps, its kind first and its range second, and turns each
 * failure into nullopt so that a caller needs only one test to fall back.
 */
#include "game/Core/Save/SavedNumber.h"

#include <fmt/format.h>

#include "platform/log/Log.h"

namespace VALMOR::Core::Save {

std::optional<int> SavedNumber::Read(const platform::PrefsStore& store, const char* key, int lowest,
                                     int highest, const char* what) {
    switch (store.KindOf(key)) {
        case platform::PrefsStore::Kind::Int:
            break;
        case platform::PrefsStore::Kind::String:
            platform::Log::Warning(
                fmt::format("saved \"{}\" holds a string, not an integer; reading it as absent", key));
            return std::nullopt;
        // No warning is logged here, so a key that was never saved stays quiet.
        default:
            return std::nullopt;
    }
    const int value = store.GetInt(key);
    // Both bounds are inclusive: from 0 to 2147483647, a stored 0 passes and -5 is refused.
    if (value < lowest || value > highest) {
        platform::Log::Warning(fmt::format("saved \"{}\" is {}, not {} ({} to {}); reading it as absent", key,
                                           value, what, lowest, highest));
        return std::nullopt;
    }
    return value;
}

}  // namespace VALMOR::Core::Save
