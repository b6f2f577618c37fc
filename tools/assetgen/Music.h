#pragma once

#include "Dsp.h"

// The three loops: stereo, whole bars, each an exact multiple of 1152 samples long. Each is
// rendered two bars past its end and that overhang is mixed onto its start, so the loop point
// is seamless: tails and reverb ring on into the next pass as they would in a longer take.
namespace assetgen::music {

struct Stereo {
    dsp::Signal left;
    dsp::Signal right;
};

Stereo menu();    // menu.mp3: F major, 98 BPM, 16 bars, welcoming
Stereo game();    // Sorvel.mp3: D dorian, 105 BPM, 24 bars, focused and light
Stereo result();  // Monkeys Spinning Monkeys.mp3: C major, 120 BPM, 16 bars, cheerful

}  // namespace assetgen::music
