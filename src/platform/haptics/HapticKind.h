#pragma once

namespace platform {

// The feedback patterns the game asks for: a light tick (every ball contact), a medium pulse (a
// dirty shot) and the success pattern (a clear shot).
enum class HapticKind { Light, Medium, Success };

}  // namespace platform
