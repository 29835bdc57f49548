#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

// FNV-1a of a name: stable across runs and machines, so ids made from names (material properties,
// animator parameters) may be kept in statics and in recordings.
constexpr int NameHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

}  // namespace platform
