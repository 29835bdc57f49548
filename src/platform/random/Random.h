#pragma once

#include <cstdint>
#include <random>

namespace platform {

// Seeded random numbers that are the same on every platform and standard library: std::mt19937 is
// fully defined by the standard, the mapping to ranges is ours (std::uniform_*_distribution are not).
// Recorded runs replay only while this mapping stays as it is.
class Random {
public:
    explicit Random(std::uint32_t seed) : engine_(seed) {}

    void Seed(std::uint32_t seed) { engine_.seed(seed); }
    // Uniform in [min, maxExclusive); min when maxExclusive <= min.
    int Range(int min, int maxExclusive);
    // Uniform in [min, max], both ends included; the arguments may come in either order.
    float Range(float min, float max);
    // Uniform in [0, 1], both ends included, in steps of 2^-24.
    float Value();

private:
    std::mt19937 engine_;
};

}  // namespace platform
