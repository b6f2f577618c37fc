/*
 * Rebuilds a PNG around a smaller copy of its compressed image data. One walk over the chunks
 * joins the IDAT payloads into a single zlib stream and copies the other chunks whole, checksums
 * included, to one of two side buffers; the stream is then inflated, deflated again and written as
 * one IDAT between them. Each early exit returns the input bytes, so a failure at any step costs
 * nothing but the time.
 */
#include "PngDeflate.h"

#include <zlib.h>

#include <cstddef>
#include <cstring>
#include <string>

namespace assetgen {
namespace {

constexpr std::size_t kSignature = 8;

// PNG numbers are big-endian: 00 00 01 02 reads as 258. There is no bounds check here, so the
// caller must know that four bytes follow.
std::uint32_t readWord(const Bytes& bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) << 24 |
           static_cast<std::uint32_t>(bytes[at + 1]) << 16 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 8 | bytes[at + 3];
}

void writeWord(Bytes& out, std::uint32_t word) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(word >> shift));
    }
}

void writeChunk(Bytes& out, const char* type, const std::uint8_t* data, std::size_t length) {
    writeWord(out, static_cast<std::uint32_t>(length));
    // The checksum covers the type and the data but not the length word, hence a start after that
    // word and length + 4 bytes.
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + length);
    writeWord(out,
              static_cast<std::uint32_t>(crc32(0, &out[start], static_cast<uInt>(length + 4))));
}

bool inflateAll(const Bytes& packed, Bytes& raw) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) {
        return false;
    }
    stream.next_in = const_cast<Bytef*>(packed.data());
    stream.avail_in = static_cast<uInt>(packed.size());
    std::uint8_t buffer[1 << 16];
    int status = Z_OK;
    // A stream that is cut short or damaged ends the loop with a status other than Z_STREAM_END
    // and so counts as a failure; raw may hold part of the data by then.
    while (status == Z_OK) {
        stream.next_out = buffer;
        stream.avail_out = sizeof buffer;
        status = inflate(&stream, Z_NO_FLUSH);
        raw.insert(raw.end(), buffer, buffer + (sizeof buffer - stream.avail_out));
    }
    inflateEnd(&stream);
    return status == Z_STREAM_END;
}

}  // namespace

Bytes deflateHarder(const Bytes& png) {
    static const std::uint8_t kPngSignature[kSignature] = {0x89, 'P',  'N',  'G',
                                                           '\r', '\n', 0x1A, '\n'};
    if (png.size() < kSignature || std::memcmp(png.data(), kPngSignature, kSignature) != 0) {
        return png;
    }
    // The chunks before, the image data, and the chunks after it.
    Bytes before(png.begin(), png.begin() + kSignature);
    Bytes packed;
    Bytes after;
    bool seenData = false;
    for (std::size_t at = kSignature; at < png.size();) {
        if (at + 12 > png.size()) {
            return png;
        }
        const std::size_t length = readWord(png, at);
        // The check above keeps this subtraction from wrapping, and at + length is never formed
        // from an unchecked length.
        if (length > png.size() - at - 12) {
            return png;
        }
        const std::string type(reinterpret_cast<const char*>(&png[at + 4]), 4);
        const auto chunk = png.begin() + static_cast<std::ptrdiff_t>(at);
        const auto end = chunk + static_cast<std::ptrdiff_t>(length + 12);
        if (type == "IDAT") {
            packed.insert(packed.end(), chunk + 8, end - 4);
            seenData = true;
        } else {
            Bytes& side = seenData ? after : before;
            side.insert(side.end(), chunk, end);
        }
        at += length + 12;
    }
    Bytes raw;
    if (!seenData || !inflateAll(packed, raw)) {
        return png;
    }
    // compressBound gives the worst case for the buffer; compress2 then lowers size to the bytes
    // really used, so size and not deflated.size() is what counts below.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    Bytes deflated(size);
    if (compress2(deflated.data(), &size, raw.data(), static_cast<uLong>(raw.size()),
                  Z_BEST_COMPRESSION) != Z_OK ||
        size >= packed.size()) {
        return png;
    }
    Bytes out = std::move(before);
    writeChunk(out, "IDAT", deflated.data(), size);
    out.insert(out.end(), after.begin(), after.end());
    return out;
}

}  // namespace assetgen
