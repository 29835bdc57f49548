#pragma once

#include <cstdint>

namespace VALMOR::StandSystems {

// Which stand template a step places; content stores the number. The motion belongs to the template:
// code only uses the value as a dictionary key.
enum class StandType : std::int32_t {
    Simple = 0,         // fixed hoop
    SimpleUpDown = 1,   // hoop moving up and down
    SimpleForward = 2,  // hoop moving forward and back
};

}  // namespace VALMOR::StandSystems
