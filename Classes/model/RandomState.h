#pragma once

#include <cstdint>

// The state of the lrand48 generator every ball of the game is drawn from: 48 bits. A game
// started from a known state draws the same balls wherever it runs, since the generator is the
// same linear congruence on every platform.
namespace random_state {

constexpr uint64_t kMask = (uint64_t{1} << 48) - 1;

// The state now, read without disturbing it.
uint64_t current();
// Sets the state (its low 48 bits).
void set(uint64_t state);
// The state srand48(seed) makes.
constexpr uint64_t fromSeed(long seed) {
    return ((static_cast<uint64_t>(static_cast<uint32_t>(seed)) << 16) | 0x330E) & kMask;
}

}  // namespace random_state
