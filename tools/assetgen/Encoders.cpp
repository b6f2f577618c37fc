/*
 * Turns float samples into complete file contents in memory, MP3 through LAME and WAV byte by
 * byte. The MP3 path has a fixed order: settings, one encode call for the whole signal, flush,
 * info frame, close. Refused settings or a failed encode call end the program with a message.
 */
#include "Encoders.h"

#include <lame/lame.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace assetgen::encoders {

Bytes mp3(const dsp::Signal& left, const dsp::Signal* right, int kbps) {
    lame_global_flags* lame = lame_init();
    const bool stereo = right != nullptr;
    lame_set_num_channels(lame, stereo ? 2 : 1);
    lame_set_in_samplerate(lame, dsp::kRate);
    lame_set_out_samplerate(lame, dsp::kRate);
    lame_set_mode(lame, stereo ? JOINT_STEREO : MONO);
    lame_set_VBR(lame, vbr_off);
    lame_set_brate(lame, kbps);
    // The slower, better psychoacoustic search: it matters at the music's low bit rate.
    lame_set_quality(lame, 2);
    lame_set_bWriteVbrTag(lame, 1);
    lame_set_write_id3tag_automatic(lame, 0);
    if (lame_init_params(lame) < 0) {
        std::fprintf(stderr, "assetgen: the MP3 encoder refused its settings\n");
        std::exit(1);
    }
    const int count = static_cast<int>(left.size());
    // LAME's worst case is 1.25 bytes per sample plus 7200; the second 7200 leaves room for the
    // flush. One second, 44100 samples, reserves 55125 + 14400 = 69525 bytes.
    Bytes out(static_cast<std::size_t>(count * 5 / 4 + 7200 * 2));
    int written =
        lame_encode_buffer_ieee_float(lame, left.data(), stereo ? right->data() : left.data(),
                                      count, out.data(), static_cast<int>(out.size()));
    if (written < 0) {
        std::fprintf(stderr, "assetgen: MP3 encoding failed (%d)\n", written);
        std::exit(1);
    }
    // The encoder holds back its last samples, so without the flush the end of the sound would be
    // missing.
    const int flushed =
        lame_encode_flush(lame, out.data() + written, static_cast<int>(out.size()) - written);
    written += std::max(flushed, 0);
    out.resize(static_cast<std::size_t>(written));
    // The stream starts with a placeholder frame; the finished info frame replaces it.
    unsigned char tag[2880];
    // Asked for only after the flush, when the stream's totals are final, and before the encoder
    // is closed.
    const std::size_t tagSize = lame_get_lametag_frame(lame, tag, sizeof tag);
    if (tagSize > 0 && tagSize <= out.size()) {
        std::memcpy(out.data(), tag, tagSize);
    }
    lame_close(lame);
    return out;
}

Bytes wav(const dsp::Signal& mono) {
    Bytes out;
    out.reserve(44 + mono.size() * 2);
    // Shifting out the low byte first gives WAV's little-endian order on any host.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        }
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto text = [&](const char* word) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<std::uint8_t>(word[i]));
        }
    };
    const auto dataBytes = static_cast<std::uint32_t>(mono.size() * 2);
    text("RIFF");
    // The RIFF size leaves out its own first eight bytes: 100 samples make 200 data bytes, so 236
    // here and a 244-byte file.
    u32(36 + dataBytes);
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(dsp::kRate);
    u32(dsp::kRate * 2);
    u16(2);
    u16(16);
    text("data");
    u32(dataBytes);
    for (float sample : mono) {
        // Clamping first keeps loud samples from wrapping round: 1.5 becomes 32767, just as 1.0
        // does.
        const long value = std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(value)));
    }
    return out;
}

}  // namespace assetgen::encoders
