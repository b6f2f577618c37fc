#pragma once

#include <cstdint>

#include "Dsp.h"

// The music's voices. Each renders one note (or hit) as a mono signal that starts at its
// onset and runs until its sound has died away.
namespace assetgen::instruments {

using dsp::Signal;

Signal electricPiano(double frequency, double seconds, double velocity);  // FM 1:1
Signal sawPad(double frequency, double seconds);       // three saws, +-7 cents, low-passed
Signal trianglePad(double frequency, double seconds);  // two triangles, +-5 cents
Signal sineBass(double frequency, double seconds);
Signal marimba(double frequency, double velocity);
Signal glockenspiel(double frequency, double velocity);
// Karplus-Strong string; decay is the seconds the tone takes to fall 60 dB.
Signal pluckedString(double frequency, double decay, double brightness, std::uint32_t seed);
Signal flute(double frequency, double seconds);
Signal whistle(double frequency, double seconds);
Signal brassStab(double frequency, double seconds);

Signal kick();
Signal rim();
Signal shaker(std::uint32_t seed);
Signal hat(std::uint32_t seed);
Signal clap(std::uint32_t seed);

}  // namespace assetgen::instruments
