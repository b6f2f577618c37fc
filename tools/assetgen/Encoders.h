#pragma once

#include "Bytes.h"
#include "Dsp.h"

// Sample data to files: MP3 through libmp3lame, 16-bit WAV by hand.
namespace assetgen::encoders {

// Constant bit rate, no ID3 tag, with the LAME info frame (encoder delay and padding), so a
// player that reads it plays exactly these samples and loops without a gap. right is null for
// mono.
Bytes mp3(const dsp::Signal& left, const dsp::Signal* right, int kbps);
Bytes wav(const dsp::Signal& mono);

}  // namespace assetgen::encoders
