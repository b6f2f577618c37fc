#include "PalettePng.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include "PngDeflate.h"

namespace assetgen {
namespace {

using Rgba = std::array<std::uint8_t, 4>;

struct Colour {
    Rgba value;
    std::uint32_t count;
};

// A box of colours: [begin, end) of the sorted colour list.
struct Box {
    std::size_t begin;
    std::size_t end;
    std::uint64_t weight;
};

// The picture's colours, straight (not premultiplied), transparent ones all alike.
std::vector<Rgba> straightPixels(const Canvas& canvas) {
    cairo_surface_t* surface = canvas.surface();
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<Rgba> pixels;
    pixels.reserve(static_cast<std::size_t>(canvas.width()) * canvas.height());
    for (int y = 0; y < canvas.height(); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < canvas.width(); ++x) {
            const std::uint32_t argb = row[x];
            const unsigned a = argb >> 24;
            if (a == 0) {
                pixels.push_back({0, 0, 0, 0});
                continue;
            }
            auto straight = [a](unsigned premultiplied) {
                return static_cast<std::uint8_t>(std::min(255u, (premultiplied * 255 + a / 2) / a));
            };
            pixels.push_back({straight((argb >> 16) & 0xff), straight((argb >> 8) & 0xff),
                              straight(argb & 0xff), static_cast<std::uint8_t>(a)});
        }
    }
    return pixels;
}

int widestChannel(const std::vector<Colour>& colours, const Box& box, int& range) {
    int best = 0;
    range = -1;
    for (int c = 0; c < 4; ++c) {
        int low = 255;
        int high = 0;
        for (std::size_t i = box.begin; i < box.end; ++i) {
            low = std::min<int>(low, colours[i].value[c]);
            high = std::max<int>(high, colours[i].value[c]);
        }
        if (high - low > range) {
            range = high - low;
            best = c;
        }
    }
    return best;
}

}  // namespace

Bytes palettePng(const Canvas& canvas, std::size_t most) {
    const std::size_t limit = std::clamp<std::size_t>(most, 2, 256);
    const std::vector<Rgba> pixels = straightPixels(canvas);
    std::map<Rgba, std::uint32_t> histogram;
    for (const Rgba& pixel : pixels) {
        ++histogram[pixel];
    }
    std::vector<Colour> colours;
    for (const auto& [value, count] : histogram) {
        colours.push_back({value, count});
    }
    std::vector<Box> boxes = {{0, colours.size(), pixels.size()}};
    while (boxes.size() < limit) {
        // Split the heaviest box that still holds two colours, at its weighted median.
        std::size_t chosen = boxes.size();
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].end - boxes[i].begin > 1 &&
                (chosen == boxes.size() || boxes[i].weight > boxes[chosen].weight)) {
                chosen = i;
            }
        }
        if (chosen == boxes.size()) {
            break;
        }
        Box box = boxes[chosen];
        int range = 0;
        const int channel = widestChannel(colours, box, range);
        std::sort(colours.begin() + static_cast<std::ptrdiff_t>(box.begin),
                  colours.begin() + static_cast<std::ptrdiff_t>(box.end),
                  [channel](const Colour& a, const Colour& b) {
                      return a.value[channel] != b.value[channel]
                                 ? a.value[channel] < b.value[channel]
                                 : a.value < b.value;
                  });
        std::uint64_t half = 0;
        std::size_t split = box.begin;
        while (split < box.end - 1 && half + colours[split].count <= box.weight / 2) {
            half += colours[split].count;
            ++split;
        }
        if (split == box.begin) {
            half = colours[split].count;
            ++split;
        }
        boxes[chosen] = {box.begin, split, half};
        boxes.push_back({split, box.end, box.weight - half});
    }
    // Each box's colour is the weighted mean of its colours.
    std::vector<png_byte> colormap;
    std::map<Rgba, png_byte> indexOf;
    for (std::size_t b = 0; b < boxes.size(); ++b) {
        std::array<std::uint64_t, 4> sum{};
        std::uint64_t weight = 0;
        for (std::size_t i = boxes[b].begin; i < boxes[b].end; ++i) {
            for (int c = 0; c < 4; ++c) {
                sum[c] += std::uint64_t{colours[i].value[c]} * colours[i].count;
            }
            weight += colours[i].count;
            indexOf[colours[i].value] = static_cast<png_byte>(b);
        }
        for (int c = 0; c < 4; ++c) {
            colormap.push_back(
                static_cast<png_byte>((sum[c] + weight / 2) / std::max<std::uint64_t>(1, weight)));
        }
    }
    std::vector<png_byte> indices;
    indices.reserve(pixels.size());
    for (const Rgba& pixel : pixels) {
        indices.push_back(indexOf[pixel]);
    }

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(canvas.width());
    image.height = static_cast<png_uint_32>(canvas.height());
    image.format = PNG_FORMAT_RGBA_COLORMAP;
    image.colormap_entries = static_cast<png_uint_32>(boxes.size());
    png_alloc_size_t size = 0;
    if (png_image_write_get_memory_size(image, size, 0, indices.data(), 0, colormap.data()) == 0) {
        std::fprintf(stderr, "assetgen: cannot write an indexed PNG: %s\n", image.message);
        std::exit(1);
    }
    Bytes bytes(size);
    if (png_image_write_to_memory(&image, bytes.data(), &size, 0, indices.data(), 0,
                                  colormap.data()) == 0) {
        std::fprintf(stderr, "assetgen: cannot write an indexed PNG: %s\n", image.message);
        std::exit(1);
    }
    bytes.resize(size);
    return deflateHarder(bytes);
}

}  // namespace assetgen
