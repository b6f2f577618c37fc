/*
 * Collects the PNG files under a directory and paints them with their names onto one large canvas.
 * Loading comes first, because the canvas size depends on the sizes of the pictures. The sheets
 * are then stacked from the top, and the remaining pictures fill a grid below them. The layout is
 * worked out twice, once for the height and once while drawing, so a change to the spacing must be
 * made in both.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "Canvas.h"
#include "Type.h"

namespace assetgen {
namespace {

namespace fs = std::filesystem;

constexpr int kColumns = 8;
constexpr int kCell = 200;
constexpr int kLabel = 22;
constexpr int kMargin = 16;

// Holds a plain pointer: copying or destroying a Picture leaves the surface alone, and
// writeContactSheet releases it at the end.
struct Picture {
    std::string name;
    cairo_surface_t* surface;
};

// Paints a grey checkerboard so that transparent areas of a picture show.
void checker(cairo_t* cr, double x, double y, double width, double height) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, width, height);
    // The loops lay whole 10-pixel squares and run past the edge: a width of 25 takes three
    // columns, and the clip cuts the last one in half.
    cairo_clip(cr);
    for (int row = 0; row * 10 < height; ++row) {
        for (int column = 0; column * 10 < width; ++column) {
            const double grey = (row + column) % 2 == 0 ? 0.42 : 0.36;
            cairo_set_source_rgb(cr, grey, grey, grey);
            cairo_rectangle(cr, x + column * 10, y + row * 10, 10, 10);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

void label(cairo_t* cr, const std::string& text, double cx, double y) {
    selectFont(cr, Weight::Book, 12);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    // Centres the text on cx by its advance width; y is the baseline, not the top.
    cairo_move_to(cr, cx - extents.x_advance / 2, y);
    cairo_set_source_rgb(cr, 0.9, 0.9, 0.9);
    cairo_show_text(cr, text.c_str());
}

}  // namespace

bool writeContactSheet(const std::string& resourceRoot, const std::string& output) {
    std::vector<fs::path> files;
    std::error_code error;
    // With the error code, a root that can't be opened gives an empty range instead of an
    // exception, and the check after the loop reports it.
    for (const auto& entry : fs::recursive_directory_iterator(resourceRoot, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".png") {
            files.push_back(entry.path());
        }
    }
    if (error || files.empty()) {
        std::fprintf(stderr, "assetgen: no pictures under %s\n", resourceRoot.c_str());
        return false;
    }
    // Directory order is unspecified; sorting by path gives the same tree the same layout each
    // time.
    std::sort(files.begin(), files.end());
    std::vector<Picture> sheets;
    std::vector<Picture> pictures;
    for (const fs::path& file : files) {
        cairo_surface_t* surface = cairo_image_surface_create_from_png(file.c_str());
        // Cairo returns an error surface rather than null, so it still has to be destroyed. An
        // unreadable picture is reported and left out, without failing the whole sheet.
        if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "assetgen: cannot read %s\n", file.c_str());
            cairo_surface_destroy(surface);
            continue;
        }
        // Only the immediate parent directory decides: files directly in one of this name are
        // shown at full size.
        const bool isSheet = file.parent_path().filename() == "texture-packer";
        (isSheet ? sheets : pictures).push_back({file.filename().string(), surface});
    }

    int width = kMargin * 2 + kColumns * kCell;
    int height = kMargin;
    for (const Picture& sheet : sheets) {
        // The grid alone needs 2 * 16 + 8 * 200 = 1632 pixels; a sheet wider than 1600 widens the
        // canvas.
        width = std::max(width, cairo_image_surface_get_width(sheet.surface) + 2 * kMargin);
        height += cairo_image_surface_get_height(sheet.surface) + kLabel + kMargin;
    }
    // Rounds up so that a part-filled last row gets its space: 17 pictures give (17 + 7) / 8 = 3
    // rows.
    const int rows = (static_cast<int>(pictures.size()) + kColumns - 1) / kColumns;
    height += rows * (kCell + kLabel) + kMargin;

    Canvas canvas(width, height);
    cairo_t* cr = canvas.cr();
    cairo_set_source_rgb(cr, 0.16, 0.16, 0.18);
    cairo_paint(cr);
    double y = kMargin;
    for (const Picture& sheet : sheets) {
        const int w = cairo_image_surface_get_width(sheet.surface);
        const int h = cairo_image_surface_get_height(sheet.surface);
        checker(cr, kMargin, y, w, h);
        cairo_set_source_surface(cr, sheet.surface, kMargin, y);
        cairo_paint(cr);
        label(cr, sheet.name, kMargin + w / 2.0, y + h + 16);
        y += h + kLabel + kMargin;
    }
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        // Picture 10 goes to column 2 of row 1: x = 16 + 400 and top = y + 222, where y is just
        // below the last sheet.
        const double x = kMargin + static_cast<double>(i % kColumns) * kCell;
        const double top = y + static_cast<double>(i / kColumns) * (kCell + kLabel);
        const int w = cairo_image_surface_get_width(pictures[i].surface);
        const int h = cairo_image_surface_get_height(pictures[i].surface);
        // Shrinks to fit 188 pixels but never enlarges, leaving at least 6 pixels on each side. A
        // 376 x 94 picture is scaled by 0.5 to 188 x 47.
        const double scale = std::min(1.0, (kCell - 12.0) / std::max(w, h));
        const double dx = x + (kCell - w * scale) / 2;
        const double dy = top + (kCell - h * scale) / 2;
        checker(cr, dx, dy, w * scale, h * scale);
        cairo_save(cr);
        // Moving the origin before scaling keeps dx and dy in canvas pixels; the checkerboard
        // above is drawn unscaled, so its squares stay 10 pixels in every cell.
        cairo_translate(cr, dx, dy);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, pictures[i].surface, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        label(cr, pictures[i].name, x + kCell / 2.0, top + kCell + 12);
    }
    for (Picture& picture : sheets) {
        cairo_surface_destroy(picture.surface);
    }
    for (Picture& picture : pictures) {
        cairo_surface_destroy(picture.surface);
    }
    cairo_surface_flush(canvas.surface());
    return cairo_surface_write_to_png(canvas.surface(), output.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace assetgen
