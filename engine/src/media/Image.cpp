#include "engine/media/Image.h"

#include <png.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace engine {
namespace {

// Each byte is widened to 32 unsigned bits before shifting, since shifting a byte of 0x80 or more
// by 24 as an int would reach the sign bit. The bytes 0, 0, 1, 0 give 256.
std::uint32_t bigEndian32(const unsigned char* at) {
    return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) |
           (std::uint32_t{at[2]} << 8) | std::uint32_t{at[3]};
}

bool isType(const unsigned char* type, const char* name) {
    return std::memcmp(type, name, 4) == 0;
}

// The ancillary chunks that change the pixels the decoder gives: transparency, gamma and
// colour space, significant bits. Each is a few bytes long; texts, profiles and the rest say
// nothing about the pixels and are left out, so no chunk can make libpng allocate much.
bool shapesPixels(const unsigned char* type) {
    for (const char* name : {"tRNS", "gAMA", "cHRM", "sRGB", "sBIT"}) {
        if (isType(type, name)) {
            return true;
        }
    }
    return false;
}

// The most a chunk other than the image data may hold for the decoder: a full palette.
constexpr std::uint32_t kMaxSmallChunk = 1024;

// Walks the chunks before libpng sees them, so a file cannot make the decoder allocate what its
// bytes cannot fill: every chunk lies whole within the data, the header comes first and
// declares at most kMaxFileSide a side, and the image data is enough to inflate to the declared
// pixels (deflate packs at most 1032 bytes into one). What libpng gets is the file with only the
// chunks that make the picture; nothing when the file is refused.
std::optional<std::vector<unsigned char>> decodableChunks(const unsigned char* data,
                                                          std::size_t size) {
    constexpr std::size_t kSignature = 8;
    constexpr std::size_t kChunkFrame = 12;  // length, type, CRC
    constexpr std::uint64_t kMaxInflation = 1032;
    std::vector<unsigned char> kept(data, data + kSignature);
    std::size_t at = kSignature;
    std::uint64_t width = 0, height = 0, bitsPerPixel = 0, compressed = 0;
    bool header = false;
    while (at < size) {
        if (size - at < kChunkFrame) {
            logWarning("Image: the last PNG chunk is cut short");
            return std::nullopt;
        }
        const std::uint32_t length = bigEndian32(data + at);
        const unsigned char* type = data + at + 4;
        if (length > size - at - kChunkFrame) {
            logWarning("Image: a PNG chunk of %u bytes runs past the end of the file", length);
            return std::nullopt;
        }
        const bool isHeader = isType(type, "IHDR");
        if (isHeader != !header) {
            logWarning("Image: the PNG header chunk is missing or repeated");
            return std::nullopt;
        }
        const bool isData = isType(type, "IDAT");
        const bool critical = (type[0] & 0x20) == 0;
        const bool wanted = critical || shapesPixels(type);
        if (critical && !isHeader && !isData && !isType(type, "PLTE") && !isType(type, "IEND")) {
            logWarning("Image: unknown critical PNG chunk %.4s",
                       reinterpret_cast<const char*>(type));
            return std::nullopt;
        }
        if (wanted && !isData && length > kMaxSmallChunk) {
            logWarning("Image: a PNG %.4s chunk of %u bytes", reinterpret_cast<const char*>(type),
                       length);
            return std::nullopt;
        }
        if (isHeader) {
            if (length < 13) {
                return std::nullopt;
            }
            const unsigned char* fields = data + at + 8;
            width = bigEndian32(fields);
            height = bigEndian32(fields + 4);
            static constexpr int kChannels[7] = {1, 0, 3, 1, 2, 0, 4};
            const int colorType = fields[9];
            const int channels = colorType < 7 ? kChannels[colorType] : 0;
            bitsPerPixel = static_cast<std::uint64_t>(channels) * fields[8];
            if (width == 0 || height == 0 || width > Image::kMaxFileSide ||
                height > Image::kMaxFileSide || bitsPerPixel == 0) {
                logWarning("Image: refusing a %llux%llu PNG",
                           static_cast<unsigned long long>(width),
                           static_cast<unsigned long long>(height));
                return std::nullopt;
            }
            header = true;
        } else if (isData) {
            compressed += length;
        }
        if (wanted) {
            kept.insert(kept.end(), data + at, data + at + kChunkFrame + length);
        }
        at += kChunkFrame + length;
        if (isType(type, "IEND")) {
            break;
        }
    }
    // Each row starts with a filter byte; an interlaced image needs a little more, hence the slack.
    const std::uint64_t raw = height * (1 + (width * bitsPerPixel + 7) / 8);
    if (!header || raw > compressed * kMaxInflation + 4096) {
        logWarning("Image: the PNG holds too little image data for its size");
        return std::nullopt;
    }
    return kept;
}

}  // namespace

void Image::clear() {
    width_ = 0;
    height_ = 0;
    pixels_.clear();
}

bool Image::initWithImageFile(const std::string& name) {
    const auto data = FileUtils::getInstance()->getDataFromFile(name);
    if (!data) {
        // initWithImageData does the clearing otherwise, but it is not reached when the file
        // cannot be read.
        clear();
        logWarning("Image: cannot read %s", name.c_str());
        return false;
    }
    if (!initWithImageData(data->data(), data->size())) {
        logWarning("Image: %s is not a readable PNG", name.c_str());
        return false;
    }
    return true;
}

bool Image::initWithImageData(const unsigned char* data, std::size_t size) {
    clear();
    if (data == nullptr || size < 8 || png_sig_cmp(data, 0, 8) != 0) {
        return false;
    }
    const std::optional<std::vector<unsigned char>> chunks = decodableChunks(data, size);
    if (!chunks) {
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, chunks->data(), chunks->size()) == 0) {
        logWarning("Image: %s", image.message);
        return false;
    }
    if (image.width == 0 || image.height == 0 || image.width > kMaxSide ||
        image.height > kMaxSide) {
        logWarning("Image: refusing a %ux%u image", image.width, image.height);
        png_image_free(&image);
        return false;
    }
    // The simplified reader turns every colour type and depth into straight 8-bit RGBA.
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) {
        logWarning("Image: %s", image.message);
        png_image_free(&image);
        return false;
    }
    width_ = static_cast<int>(image.width);
    height_ = static_cast<int>(image.height);
    pixels_ = std::move(pixels);
    return true;
}

// Takes over the buffer if it holds exactly four bytes per pixel, for example 24 for 2x3. getPixel
// relies on that match when it indexes. The product is formed in size_t so that it is not limited
// to int.
bool Image::initWithRawData(int width, int height, std::vector<unsigned char> rgba) {
    clear();
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        return false;
    }
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    return true;
}

// Coordinates outside the image give transparent black, which also covers an empty image, as its
// sides are 0.
std::array<unsigned char, 4> Image::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return {0, 0, 0, 0};
    }
    // Rows lie one after another without padding: at width 4, pixel (1, 2) starts at (2 * 4 + 1) *
    // 4 = 36.
    const std::size_t at = (static_cast<std::size_t>(y) * width_ + x) * 4;
    return {pixels_[at], pixels_[at + 1], pixels_[at + 2], pixels_[at + 3]};
}

std::optional<std::vector<unsigned char>> Image::encodePng() const {
    if (!isValid()) {
        return std::nullopt;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width_);
    image.height = static_cast<png_uint_32>(height_);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // The first pass just works out the size in bytes, and the second writes into a buffer of that
    // size.
    if (png_image_write_get_memory_size(image, size, 0, pixels_.data(), 0, nullptr) == 0) {
        logWarning("Image: cannot encode: %s", image.message);
        return std::nullopt;
    }
    std::vector<unsigned char> out(size);
    if (png_image_write_to_memory(&image, out.data(), &size, 0, pixels_.data(), 0, nullptr) == 0) {
        logWarning("Image: cannot encode: %s", image.message);
        return std::nullopt;
    }
    // The write call updates size to the bytes actually produced, so the buffer is trimmed to
    // match.
    out.resize(size);
    return out;
}

// When encoding fails, nothing is written.
bool Image::saveToFile(const std::string& path) const {
    const auto png = encodePng();
    return png && FileUtils::getInstance()->writeDataToFile(*png, path);
}

}  // namespace engine
