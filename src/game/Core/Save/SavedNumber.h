#pragma once

#include <optional>

#include "platform/store/PrefsStore.h"

namespace VALMOR::Core::Save {

// A whole number the game keeps in the persistent store, read with the checks every such number gets:
// a string where the number belongs, or a number the game cannot use, reads as absent with a warning
// naming the key. A value the store could not read at all (a fraction, a number past int) has had its
// warning from the store and reads as absent too.
class SavedNumber {
public:
    // The number under `key` when it lies from `lowest` to `highest`; `what` names such a number in
    // the warning: "saved \"Coins\" is -5, not a coin balance (0 to 2147483647); reading it as absent".
    static std::optional<int> Read(const platform::PrefsStore& store, const char* key, int lowest,
                                   int highest, const char* what);
};

}  // namespace VALMOR::Core::Save
