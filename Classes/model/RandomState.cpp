#include "model/RandomState.h"

#include <cstdlib>

namespace random_state {
namespace {

void toWords(uint64_t state, unsigned short words[3]) {
    words[0] = static_cast<unsigned short>(state & 0xFFFF);
    words[1] = static_cast<unsigned short>((state >> 16) & 0xFFFF);
    words[2] = static_cast<unsigned short>((state >> 32) & 0xFFFF);
}

}  // namespace

uint64_t current() {
    // seed48 is the only call that hands the state out: it returns the old one while setting
    // a new one, so the old one is put straight back.
    unsigned short probe[3] = {0, 0, 0};
    const unsigned short* old = seed48(probe);
    unsigned short kept[3] = {old[0], old[1], old[2]};
    seed48(kept);
    return static_cast<uint64_t>(kept[0]) | (static_cast<uint64_t>(kept[1]) << 16) |
           (static_cast<uint64_t>(kept[2]) << 32);
}

void set(uint64_t state) {
    unsigned short words[3];
    toWords(state & kMask, words);
    seed48(words);
}

}  // namespace random_state
