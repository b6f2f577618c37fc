#pragma once

#include "Dsp.h"

// The sound effects, each a short mono recipe of sines, noise and filters.
namespace assetgen::sounds {

dsp::Signal hit();       // a ball is selected: a bright chime
dsp::Signal explode();   // one ball of a line bursts: a soft pop and sparkle
dsp::Signal move();      // a ball sets off: an airy whoosh
dsp::Signal cantMove();  // the cell cannot be reached: a low two-note bump
dsp::Signal slideIn();   // a screen slides in: a falling breath of noise
dsp::Signal press();     // a button: a soft click
dsp::Signal gameEnd();   // the game is over: a warm chime chord
dsp::Signal tick();      // the last seconds of a timed game: a woodblock

}  // namespace assetgen::sounds
