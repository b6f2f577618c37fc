/*
 * Reduces a cairo picture to a small palette and encodes it as an indexed PNG. Pixels are read as
 * straight RGBA and counted into a histogram, whose colours are then split into boxes, and each
 * box gives one palette entry. Without dithering a pixel takes the entry of its colour's box. With
 * dithering the entries are first moved by refine(), and ditheredIndices() then searches the
 * nearest one for each visible pixel. The colormap is a flat list of four bytes per entry, shared
 * by all these steps.
 */
#include "PalettePng.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include "PngDeflate.h"

namespace assetgen {
namespace {

using Rgba = std::array<std::uint8_t, 4>;

// A distinct colour of the picture and the number of pixels that have it.
struct Colour {
    Rgba value;
    std::uint32_t count;
};

// A box of colours: [begin, end) of the sorted colour list.
struct Box {
    std::size_t begin;
    std::size_t end;
    // Pixels in the box, not distinct colours: the sum of its colours' counts. It decides which
    // box is split next.
    std::uint64_t weight;
};

// The picture's colours, straight (not premultiplied), transparent ones all alike.
std::vector<Rgba> straightPixels(const Canvas& canvas) {
    cairo_surface_t* surface = canvas.surface();
    // Drawing may still be pending, so cairo must flush before the pixels are read directly.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<Rgba> pixels;
    pixels.reserve(static_cast<std::size_t>(canvas.width()) * canvas.height());
    for (int y = 0; y < canvas.height(); ++y) {
        // Rows are found by stride, which may be larger than four bytes times the width. Each
        // pixel is one native-endian word with alpha on top, so the shifts below work on either
        // byte order.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < canvas.width(); ++x) {
            const std::uint32_t argb = row[x];
            const unsigned a = argb >> 24;
            // Besides merging the invisible colours, this keeps zero out of the division below.
            if (a == 0) {
                pixels.push_back({0, 0, 0, 0});
                continue;
            }
            auto straight = [a](unsigned premultiplied) {
                // Adding a / 2 rounds to nearest: 64 at alpha 128 gives (16320 + 64) / 128 = 128.
                // The cap holds the result in a byte should a channel exceed its alpha.
                return static_cast<std::uint8_t>(std::min(255u, (premultiplied * 255 + a / 2) / a));
            };
            pixels.push_back({straight((argb >> 16) & 0xff), straight((argb >> 8) & 0xff),
                              straight(argb & 0xff), static_cast<std::uint8_t>(a)});
        }
    }
    return pixels;
}

// Finds the channel, alpha included, with the largest spread between its lowest and highest value
// in the box. On a tie the earlier channel wins; the spread itself is handed back in range.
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

// Premultiplied, so that colours nobody sees (nearly transparent ones) count for little.
std::array<float, 4> seen(const float* rgba) {
    // Alpha itself stays unscaled: {200, 100, 0, 51} becomes {40, 20, 0, 51}.
    const float a = rgba[3] / 255.0f;
    return {rgba[0] * a, rgba[1] * a, rgba[2] * a, rgba[3]};
}

// Linear search by squared distance. The palette must already have gone through seen(), while rgba
// is straight and converted here. On a tie the lowest index wins, which keeps the result
// repeatable.
std::size_t nearest(const std::vector<std::array<float, 4>>& palette, const float* rgba) {
    const std::array<float, 4> wanted = seen(rgba);
    std::size_t best = 0;
    float bestDistance = 1e30f;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        float distance = 0;
        for (int c = 0; c < 4; ++c) {
            const float d = palette[i][c] - wanted[c];
            distance += d * d;
        }
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

// A few rounds of moving each palette colour to the mean of the colours nearest to it (Lloyd's
// method): median cut's boxes are a start, this puts the entries where the picture's colours
// crowd, the shine of a ball as much as its body.
void refine(const std::vector<Colour>& colours, std::vector<png_byte>& colormap) {
    const std::size_t entries = colormap.size() / 4;
    for (int round = 0; round < 6; ++round) {
        // Rebuilt in each round, because the round before has moved the entries.
        std::vector<std::array<float, 4>> palette;
        for (std::size_t i = 0; i < entries; ++i) {
            const float entry[4] = {float(colormap[i * 4]), float(colormap[i * 4 + 1]),
                                    float(colormap[i * 4 + 2]), float(colormap[i * 4 + 3])};
            palette.push_back(seen(entry));
        }
        // Per entry: four channel sums weighted by pixel count, then the pixel count itself.
        std::vector<std::array<double, 5>> sums(entries, {0, 0, 0, 0, 0});
        for (const Colour& colour : colours) {
            const float value[4] = {float(colour.value[0]), float(colour.value[1]),
                                    float(colour.value[2]), float(colour.value[3])};
            std::array<double, 5>& sum = sums[nearest(palette, value)];
            for (int c = 0; c < 4; ++c) {
                // Straight values are summed, although the entry was picked by premultiplied ones,
                // because the colormap is stored straight.
                sum[c] += double(colour.value[c]) * colour.count;
            }
            sum[4] += colour.count;
        }
        for (std::size_t i = 0; i < entries; ++i) {
            // The count test also prevents a division by zero. An entry with alpha 0 must keep
            // that alpha, as ditheredIndices() looks for it.
            if (sums[i][4] <= 0 || colormap[i * 4 + 3] == 0) {
                continue;  // unused, or the transparent entry: kept as they are
            }
            for (int c = 0; c < 4; ++c) {
                colormap[i * 4 + c] = static_cast<png_byte>(std::lround(sums[i][c] / sums[i][4]));
            }
        }
    }
}

// Each pixel's nearest palette colour, its error spread over the neighbours still to come
// (Floyd and Steinberg's weights), so that a smooth shading keeps its smoothness in fewer
// colours. Transparent pixels stay transparent and take no error: the empty parts of a sheet
// stay empty.
std::vector<png_byte> ditheredIndices(const std::vector<Rgba>& pixels, int width,
                                      const std::vector<png_byte>& colormap) {
    std::vector<std::array<float, 4>> palette;
    // One past the last entry means none was found; the first entry with alpha 0 replaces it.
    std::size_t transparent = colormap.size() / 4;
    for (std::size_t i = 0; i + 3 < colormap.size(); i += 4) {
        const float entry[4] = {float(colormap[i]), float(colormap[i + 1]), float(colormap[i + 2]),
                                float(colormap[i + 3])};
        palette.push_back(seen(entry));
        if (colormap[i + 3] == 0 && transparent == colormap.size() / 4) {
            transparent = i / 4;
        }
    }
    const std::size_t height = pixels.size() / static_cast<std::size_t>(width);
    // Floats, so that the small fractions of error passed on are not rounded away before their
    // pixel is reached.
    std::vector<float> work(pixels.size() * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        for (int c = 0; c < 4; ++c) {
            work[i * 4 + c] = pixels[i][c];
        }
    }
    std::vector<png_byte> indices(pixels.size());
    auto spread = [&](std::size_t x, std::size_t y, const float* error, float share) {
        // The coordinates are unsigned, so x - 1 in column 0 wraps to a huge number and is
        // rejected here along with the right and bottom edges. The share that falls outside is
        // dropped.
        if (x >= static_cast<std::size_t>(width) || y >= height) {
            return;
        }
        const std::size_t at = y * width + x;
        if (pixels[at][3] == 0) {
            return;
        }
        for (int c = 0; c < 4; ++c) {
            // Clamped to the byte range, so that error cannot pile up beyond what a colour can
            // show.
            work[at * 4 + c] = std::clamp(work[at * 4 + c] + error[c] * share, 0.0f, 255.0f);
        }
    };
    // Rows go down and pixels go right, matching the directions of spread(): by the time a pixel
    // is reached, all its error has arrived.
    for (std::size_t y = 0; y < height; ++y) {
        for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x) {
            const std::size_t at = y * width + x;
            if (pixels[at][3] == 0 && transparent < palette.size()) {
                indices[at] = static_cast<png_byte>(transparent);
                continue;
            }
            const float* wanted = &work[at * 4];
            const std::size_t chosen = nearest(palette, wanted);
            indices[at] = static_cast<png_byte>(chosen);
            float error[4];
            for (int c = 0; c < 4; ++c) {
                // Measured in straight values against the stored entry, since work holds straight
                // values too.
                error[c] = wanted[c] - colormap[chosen * 4 + c];
            }
            // The four shares add up to one: an error of 16 sends 7 right, 3 below left, 5 below
            // and 1 below right.
            spread(x + 1, y, error, 7.0f / 16);
            spread(x - 1, y + 1, error, 3.0f / 16);
            spread(x, y + 1, error, 5.0f / 16);
            spread(x + 1, y + 1, error, 1.0f / 16);
        }
    }
    return indices;
}

}  // namespace

Bytes palettePng(const Canvas& canvas, std::size_t most, bool dither) {
    // At most 256, because an index is stored in one byte.
    const std::size_t limit = std::clamp<std::size_t>(most, 2, 256);
    const std::vector<Rgba> pixels = straightPixels(canvas);
    // An ordered map, so the colour list starts in the same order for the same picture.
    std::map<Rgba, std::uint32_t> histogram;
    for (const Rgba& pixel : pixels) {
        ++histogram[pixel];
    }
    std::vector<Colour> colours;
    for (const auto& [value, count] : histogram) {
        colours.push_back({value, count});
    }
    // The first box holds all colours; each split adds one box until the limit is reached.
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
        // No box holds two colours any more, so the picture has no more colours than the limit and
        // each keeps its own entry.
        if (chosen == boxes.size()) {
            break;
        }
        Box box = boxes[chosen];
        int range = 0;
        const int channel = widestChannel(colours, box, range);
        // Sorting stays inside the box, leaving the ranges of the others valid. Equal channel
        // values are ordered by the whole colour, so the result does not depend on how std::sort
        // treats ties.
        std::sort(colours.begin() + static_cast<std::ptrdiff_t>(box.begin),
                  colours.begin() + static_cast<std::ptrdiff_t>(box.end),
                  [channel](const Colour& a, const Colour& b) {
                      return a.value[channel] != b.value[channel]
                                 ? a.value[channel] < b.value[channel]
                                 : a.value < b.value;
                  });
        // Colours go to the lower part while their count stays within half the weight. Counts 5,
        // 3, 2 have a half of 5, so the first goes low and the other two high. Stopping before the
        // last colour keeps the upper part from being empty.
        std::uint64_t half = 0;
        std::size_t split = box.begin;
        while (split < box.end - 1 && half + colours[split].count <= box.weight / 2) {
            half += colours[split].count;
            ++split;
        }
        // A first colour heavier than half stops the loop at once, as 8 does in 8, 1, 1. It then
        // forms the lower part alone, so that neither part is empty and the splitting moves on.
        if (split == box.begin) {
            half = colours[split].count;
            ++split;
        }
        boxes[chosen] = {box.begin, split, half};
        boxes.push_back({split, box.end, box.weight - half});
    }
    // Each box's colour is the weighted mean of its colours.
    std::vector<png_byte> colormap;
    // Which entry each exact colour belongs to, for the path without dithering.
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
            // Half the weight is added to round to nearest: a sum of 7 over 2 pixels gives 4. The
            // minimum of 1 avoids dividing by zero when the picture has no pixels.
            colormap.push_back(
                static_cast<png_byte>((sum[c] + weight / 2) / std::max<std::uint64_t>(1, weight)));
        }
    }
    // This must come before the indices are made. Moving the entries does not update indexOf,
    // which is why it is done just for dithering, where the nearest entry is searched afresh.
    if (dither) {
        refine(colours, colormap);
    }
    std::vector<png_byte> indices =
        dither ? ditheredIndices(pixels, canvas.width(), colormap) : [&] {
            std::vector<png_byte> plain;
            plain.reserve(pixels.size());
            for (const Rgba& pixel : pixels) {
                // The lookup finds an entry for each pixel, since the boxes cover the whole
                // histogram.
                plain.push_back(indexOf[pixel]);
            }
            return plain;
        }();

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(canvas.width());
    image.height = static_cast<png_uint_32>(canvas.height());
    image.format = PNG_FORMAT_RGBA_COLORMAP;
    image.colormap_entries = static_cast<png_uint_32>(boxes.size());
    png_alloc_size_t size = 0;
    // This libpng macro takes the image and size by name and writes no data, just the size needed.
    // A row stride of 0 means tightly packed rows, as the indices are.
    if (png_image_write_get_memory_size(image, size, 0, indices.data(), 0, colormap.data()) == 0) {
        std::fprintf(stderr, "assetgen: cannot write an indexed PNG: %s\n", image.message);
        std::exit(1);
    }
    Bytes bytes(size);
    // Here size goes in as the room available and comes back as the bytes written, to which the
    // buffer is then cut.
    if (png_image_write_to_memory(&image, bytes.data(), &size, 0, indices.data(), 0,
                                  colormap.data()) == 0) {
        std::fprintf(stderr, "assetgen: cannot write an indexed PNG: %s\n", image.message);
        std::exit(1);
    }
    bytes.resize(size);
    return deflateHarder(bytes);
}

}  // namespace assetgen
