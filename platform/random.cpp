#include "platform/random.h"

#include <chrono>

namespace platform {

namespace {
std::uint32_t randSeed = 0;
}

void Randomize()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    setRandSeed(std::uint32_t(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

void setRandSeed(std::uint32_t seed)
{
    randSeed = seed;
}

int Random(int n)
{
    if (n <= 0)
        return 0;
    // A linear congruential step; the high 32 bits of seed * n spread evenly over 0 .. n-1.
    randSeed = randSeed * 0x08088405u + 1u;
    return int((std::uint64_t(randSeed) * std::uint64_t(n)) >> 32);
}

} // namespace platform
