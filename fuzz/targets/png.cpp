// PNG decoding. What decodes must encode and decode again to the same pixels.

#include <vector>

#include "FuzzSupport.h"
#include "engine/media/Image.h"

// The seeds are PNGs written by the image class's own encoder, so the fuzzer starts from input the
// decoder accepts. A size that fails to load or encode just leaves its seed out.
std::vector<std::string> sorvel::fuzz::fuzzSeeds() {
    quietLogs();
    std::vector<std::string> seeds;
    const struct { int width, height; } sizes[] = {{1, 1}, {3, 2}, {16, 16}, {64, 8}};
    for (const auto& size : sizes) {
        std::vector<unsigned char> rgba(static_cast<std::size_t>(size.width) * size.height * 4);
        for (std::size_t i = 0; i < rgba.size(); ++i) {
            // Bytes step by 37, and every fourth byte gets 128 more. The cast keeps the low eight
            // bits: byte 3 is 111 + 128 = 239, byte 7 is 259 + 128 = 387, stored as 131.
            rgba[i] = static_cast<unsigned char>(i * 37 + (i % 4 == 3 ? 128 : 0));
        }
        engine::Image image;
        if (image.initWithRawData(size.width, size.height, std::move(rgba))) {
            if (auto png = image.encodePng()) {
                seeds.emplace_back(png->begin(), png->end());
            }
        }
    }
    return seeds;
}

std::vector<std::string> sorvel::fuzz::fuzzResourceSeeds() {
    return {"fonts/*.png", "texture-packer/*.png"};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    sorvel::fuzz::quietLogs();
    engine::Image image;
    // A refused input is a valid outcome, so only images that decode go on to the round trip.
    if (!image.initWithImageData(data, size)) {
        return 0;
    }
    const auto png = image.encodePng();
    engine::Image again;
    // The order of the tests matters: png is dereferenced only once it is known to hold bytes, and
    // the pixels are compared only after the second decoding has succeeded.
    if (!png || !again.initWithImageData(png->data(), png->size()) ||
        again.getData() != image.getData()) {
        sorvel::fuzz::fail("a decoded image does not encode and decode to the same pixels");
    }
    return 0;
}
