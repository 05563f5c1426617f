#pragma once

#include <cstdint>

namespace platform {

// The platform's pseudo-random generator: one global sequence, seeded from the
// clock by Randomize, or with a fixed seed where a test needs to replay it.
void Randomize();
void setRandSeed(std::uint32_t seed);
// 0 .. n-1 for n > 0, otherwise 0.
int Random(int n);

} // namespace platform
