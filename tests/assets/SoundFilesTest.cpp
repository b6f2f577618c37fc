/*
 * Checks the generated audio at byte level, without a decoder. MP3 files go through walk(), which
 * steps from frame header to frame header and yields the format and the exact sample count; the
 * tests compare these with tables of lengths and tempos. The tick is a WAV file whose header
 * fields are read at fixed offsets before its samples are scanned.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "GeneratedTree.h"
#include "storage/AudioManager.h"

namespace {

using sorvel::test::GeneratedTree;
using Bytes = std::vector<unsigned char>;

constexpr int kRate = 44100;

// An MPEG-1 Layer III stream walked frame by frame, with LAME's info frame read when present.
struct Mp3 {
    // Stays false on each early return of walk(), when the other fields may be only partly filled,
    // so test it before them.
    bool valid = false;
    // Leaves out the info frame, which carries no sound.
    int audioFrames = 0;
    int channels = 0;
    bool jointStereo = false;
    int kbps = 0;
    bool infoFrame = false;
    int delay = 0;
    int padding = 0;
    // Each frame decodes to 1152 samples. Four frames with delay 576 and padding 945 leave 4608 -
    // 1521 = 3087, which is 70 ms at 44100 Hz.
    long samples() const { return audioFrames * 1152L - delay - padding; }
};

Mp3 walk(const Bytes& data) {
    // Indexed by the header's four bitrate bits, in kbit/s. The zeros at both ends mark values
    // that walk() rejects.
    static const int kBitrates[16] = {0,   32,  40,  48,  56,  64,  80,  96,
                                      112, 128, 160, 192, 224, 256, 320, 0};
    Mp3 mp3;
    std::size_t at = 0;
    bool first = true;
    while (at + 4 <= data.size()) {
        const unsigned char* h = &data[at];
        const bool sync = h[0] == 0xFF && (h[1] & 0xE0) == 0xE0;
        const bool mpeg1Layer3 = ((h[1] >> 3) & 3) == 3 && ((h[1] >> 1) & 3) == 1;
        const int bitrate = kBitrates[h[2] >> 4];
        const bool rate44k = ((h[2] >> 2) & 3) == 0;
        if (!sync || !mpeg1Layer3 || bitrate == 0 || !rate44k) {
            return mp3;  // not a frame: a stream must be frames to its last byte
        }
        const int channels = (h[3] >> 6) == 3 ? 1 : 2;
        // Integer division drops the fraction and the header's padding bit adds a byte: at 96
        // kbit/s 13824000 / 44100 gives 313, or 314 with padding.
        const std::size_t length = 144 * bitrate * 1000 / kRate + ((h[2] >> 1) & 1);
        if (at + length > data.size()) {
            return mp3;
        }
        if (first) {
            mp3.channels = channels;
            mp3.jointStereo = (h[3] >> 6) == 1;
            mp3.kbps = bitrate;
            // The tag follows the 4-byte header and the side information, which takes 17 bytes in
            // mono and 32 in stereo.
            const std::size_t tag = at + 4 + (channels == 1 ? 17 : 32);
            if (tag + 120 + 24 <= data.size() && (std::memcmp(&data[tag], "Info", 4) == 0 ||
                                                  std::memcmp(&data[tag], "Xing", 4) == 0)) {
                mp3.infoFrame = true;
                const std::size_t lame = tag + 120;
                const unsigned char* d = &data[lame + 21];
                // Two 12-bit numbers share three bytes: 24 03 B1 in hex gives delay 0x240 = 576
                // and padding 0x3B1 = 945.
                mp3.delay = (d[0] << 4) | (d[1] >> 4);
                mp3.padding = ((d[1] & 0x0F) << 8) | d[2];
            }
        }
        // Later frames must repeat the first one's channels and bit rate, so a variable-rate
        // stream is not valid.
        if (channels != mp3.channels || bitrate != mp3.kbps) {
            return mp3;
        }
        if (!(first && mp3.infoFrame)) {
            ++mp3.audioFrames;
        }
        first = false;
        at += length;
    }
    // One to three leftover bytes end the loop with at short of the size. Empty data passes the
    // first test but has no frames.
    mp3.valid = at == data.size() && mp3.audioFrames > 0;
    return mp3;
}

class SoundFiles : public GeneratedTree {
  protected:
    Bytes read(const std::string& name) const {
        // A missing file becomes empty data, which the callers' first ASSERT then reports.
        return files->getDataFromFile(name).value_or(Bytes{});
    }
};

struct Effect {
    const char* file;
    double seconds;
};

// Lengths of the recipes: each fits its moment, from a 70 ms click to the 1.8 s chime.
constexpr Effect kEffects[] = {
    {"sorvel_hit.mp3", 0.150},      {"sorvel_explode.mp3", 0.400}, {"sorvel_move.mp3", 0.220},
    {"sorvel_cantmove.mp3", 0.280}, {"slide_in.mp3", 0.320},       {"button_press.mp3", 0.070},
    {"game_end.mp3", 1.8},
};

TEST_F(SoundFiles, EffectsAreMonoMp3OfTheirLength) {
    int checked = 0;
    for (const char* const* file = kSfxResources; *file != nullptr; ++file) {
        const std::string name = *file;
        if (!name.ends_with(".mp3")) {
            continue;
        }
        SCOPED_TRACE(name);
        const Effect* effect = nullptr;
        for (const Effect& candidate : kEffects) {
            if (name == candidate.file) {
                effect = &candidate;
            }
        }
        // A new MP3 effect in kSfxResources fails here until kEffects gives its length.
        ASSERT_NE(effect, nullptr) << "an effect without a length here";
        const Mp3 mp3 = walk(read(name));
        ASSERT_TRUE(mp3.valid);
        EXPECT_EQ(mp3.channels, 1);
        EXPECT_EQ(mp3.kbps, 96);
        EXPECT_TRUE(mp3.infoFrame);
        EXPECT_EQ(mp3.samples(), std::lround(effect->seconds * kRate));
        ++checked;
    }
    // The loop alone would not notice an effect dropped from kSfxResources.
    EXPECT_EQ(checked, 7);
}

struct Track {
    const char* file;
    double bpm;
};

constexpr Track kTracks[] = {
    {"menu.mp3", 98}, {"Sorvel.mp3", 105}, {"Monkeys Spinning Monkeys.mp3", 120}};

// Loops of whole bars, 30 to 60 seconds, joint stereo at a bit rate that keeps the browser's
// download small; with the info frame a player trims the encoder's delay
// and padding and gets exactly the loop, a whole number of MP3 frames long.
TEST_F(SoundFiles, MusicIsStereoLoopsOfWholeBars) {
    for (const char* const* file = kAudioResources; *file != nullptr; ++file) {
        SCOPED_TRACE(*file);
        const Track* track = nullptr;
        for (const Track& candidate : kTracks) {
            if (std::string(*file) == candidate.file) {
                track = &candidate;
            }
        }
        ASSERT_NE(track, nullptr);
        const Mp3 mp3 = walk(read(*file));
        ASSERT_TRUE(mp3.valid);
        EXPECT_EQ(mp3.channels, 2);
        EXPECT_TRUE(mp3.jointStereo);
        EXPECT_EQ(mp3.kbps, 64);
        ASSERT_TRUE(mp3.infoFrame);
        const long samples = mp3.samples();
        EXPECT_EQ(samples % 1152, 0);
        const double seconds = static_cast<double>(samples) / kRate;
        EXPECT_GE(seconds, 30);
        EXPECT_LE(seconds, 60);
        // Seconds to beats, then four beats to a bar: at 105 bpm, 1612800 samples last 36.57 s,
        // which is 64 beats or 16 bars.
        const double bars = seconds * track->bpm / 60 / 4;
        EXPECT_NEAR(bars, std::round(bars), 1e-9);
    }
}

TEST_F(SoundFiles, TickIsAShortPcmWave) {
    const Bytes wav = read("tick.wav");
    // The readers below do not check bounds, so the 44 header bytes must exist first.
    ASSERT_GE(wav.size(), 44u);
    auto u16 = [&](std::size_t at) { return wav[at] | (wav[at + 1] << 8); };
    auto u32 = [&](std::size_t at) {
        // Widened to unsigned before the shift, since a high half of 0x8000 or more would overflow
        // an int.
        return static_cast<std::uint32_t>(u16(at)) |
               (static_cast<std::uint32_t>(u16(at + 2)) << 16);
    };
    EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0);
    EXPECT_EQ(std::memcmp(&wav[8], "WAVEfmt ", 8), 0);
    EXPECT_EQ(u16(20), 1) << "PCM";
    EXPECT_EQ(u16(22), 1) << "mono";
    EXPECT_EQ(u32(24), 44100u);
    EXPECT_EQ(u16(34), 16);
    EXPECT_EQ(std::memcmp(&wav[36], "data", 4), 0);
    const std::uint32_t bytes = u32(40);
    // The samples must fill the rest of the file, which lets the loop below run to wav.size(). At
    // two bytes each, 60 ms is 2646 samples.
    ASSERT_EQ(bytes + 44, wav.size());
    EXPECT_EQ(bytes / 2, static_cast<std::uint32_t>(std::lround(0.060 * kRate)));
    int peak = 0;
    for (std::size_t at = 44; at < wav.size(); at += 2) {
        // The cast to 16 bits restores the sign: 0xFFFF is -1, not 65535.
        peak = std::max(peak, std::abs(static_cast<int>(static_cast<std::int16_t>(u16(at)))));
    }
    // -6 dB is a factor of about 0.501, so the peak should be near 16422.
    EXPECT_NEAR(20 * std::log10(peak / 32767.0), -6, 0.1) << "peaks at -6 dBFS";
    EXPECT_EQ(static_cast<std::int16_t>(u16(wav.size() - 2)), 0) << "ends in silence";
}

}  // namespace
