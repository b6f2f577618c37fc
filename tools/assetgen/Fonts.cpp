/*
 * Draws the characters of a named recipe with cairo, packs them into one page and writes the text
 * file that tells a label where each one lies. A call to render() looks the recipe up with find(),
 * has build() do the work on the first request and afterwards returns the kept result. Inside
 * build() the glyphs are measured and drawn first, then packed, and only then described, because
 * the text needs the final page size and positions. The text and the page come from the same
 * build, so their coordinates agree.
 */
#include "Fonts.h"

#include <cmath>
#include <cstdio>
#include <map>

#include "Palette.h"
#include "PalettePng.h"
#include "SpriteSheet.h"
#include "Type.h"

namespace assetgen::fonts {
namespace {

// Whole pixels, kept from measuring until the text is written; yOffset counts down from the top of
// the line, not from the baseline.
struct Metrics {
    int xOffset;
    int yOffset;
    int advance;
};

// An unknown name ends the program with status 1, so a caller always gets a recipe, a reference
// into the static list of recipes().
const FontRecipe& find(const std::string& name) {
    for (const FontRecipe& recipe : recipes()) {
        if (recipe.name == name) {
            return recipe;
        }
    }
    std::fprintf(stderr, "assetgen: no bitmap font named %s\n", name.c_str());
    std::exit(1);
}

Files build(const FontRecipe& recipe) {
    const double outline = 0.06 * recipe.sizePx;
    const double drop = 0.05 * recipe.sizePx;
    // Room for the outline plus a spare pixel for soft edges: at 48 px the outline is 2.88, so pad
    // is 4.
    const int pad = static_cast<int>(std::ceil(outline)) + 1;

    // Used only for measuring, so one pixel is enough.
    Canvas probe(1, 1);
    selectFont(probe.cr(), Weight::Bold, recipe.sizePx);
    cairo_font_extents_t font;
    cairo_font_extents(probe.cr(), &font);
    const int base = static_cast<int>(std::lround(font.ascent));
    const int lineHeight = static_cast<int>(std::lround(font.height));
    cairo_text_extents_t digit;
    cairo_text_extents(probe.cr(), "0", &digit);
    const double capTop = digit.y_bearing;  // the fill's gradient runs from here to the baseline

    SpriteSheet page;
    std::map<char, Metrics> metrics;
    for (char c : recipe.glyphs) {
        // Cairo reads UTF-8, so a single byte is a whole character only in ASCII; recipes must
        // keep to that.
        const char text[2] = {c, 0};
        cairo_text_extents_t ink;
        cairo_text_extents(probe.cr(), text, &ink);
        const int left = static_cast<int>(std::floor(ink.x_bearing)) - pad;
        const int top = static_cast<int>(std::floor(ink.y_bearing)) - pad;
        // The extra 1 covers the fraction lost when left is rounded down. A space gets no bitmap,
        // only metrics.
        const int width = c == ' ' ? 0 : static_cast<int>(std::ceil(ink.width)) + 2 * pad + 1;
        const int height =
            c == ' ' ? 0 : static_cast<int>(std::ceil(ink.height + drop)) + 2 * pad + 1;
        metrics[c] = {left, base + top, static_cast<int>(std::lround(ink.x_advance))};
        if (c == ' ') {
            continue;
        }
        Canvas glyph(width, height);
        cairo_t* cr = glyph.cr();
        selectFont(cr, Weight::Bold, recipe.sizePx);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // Puts the glyph's origin where its ink starts about pad pixels inside the canvas.
        const double penX = -left;
        const double penY = -top;
        textPath(cr, text, penX, penY + drop);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.40);
        cairo_set_line_width(cr, 2 * outline);
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
        textPath(cr, text, penX, penY);
        setColour(cr, palette::kOutline);
        // The stroke is centred on the path, so double width leaves one outline outside; the fill,
        // drawn afterwards, covers the inner half.
        cairo_set_line_width(cr, 2 * outline);
        cairo_stroke_preserve(cr);
        fillVertical(cr, penY + capTop, penY, palette::kText, hex(0xFFE2B0));
        page.add(std::string(1, c), std::move(glyph));
    }
    page.pack(1024);

    std::string fnt;
    char line[256];
    std::snprintf(line, sizeof line,
                  "info face=\"DejaVu Sans Bold\" size=%d bold=1 italic=0 charset=\"\" unicode=1 "
                  "stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=2,2 outline=%d\n",
                  static_cast<int>(recipe.sizePx), pad - 1);
    fnt += line;
    std::snprintf(line, sizeof line,
                  "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0\n", lineHeight,
                  base, page.width(), page.height());
    fnt += line;
    std::snprintf(line, sizeof line, "page id=0 file=\"%s.png\"\n", recipe.name.c_str());
    fnt += line;
    // Includes the space, which gets a row too.
    std::snprintf(line, sizeof line, "chars count=%zu\n", recipe.glyphs.size());
    fnt += line;
    std::map<char, SpriteSheet::Placement> placed;
    for (const SpriteSheet::Placement& placement : page.placements()) {
        placed[placement.name[0]] = placement;
    }
    for (char c : recipe.glyphs) {
        const Metrics& m = metrics[c];
        const auto found = placed.find(c);
        // A space was never packed, so its row has an empty rectangle and just moves the pen.
        const SpriteSheet::Placement at =
            found != placed.end() ? found->second : SpriteSheet::Placement{"", 0, 0, 0, 0};
        std::snprintf(line, sizeof line,
                      "char id=%d x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d "
                      "xadvance=%d page=0 chnl=15\n",
                      static_cast<unsigned char>(c), at.x, at.y, at.width, at.height, m.xOffset,
                      m.yOffset, m.advance);
        fnt += line;
    }
    // Indexed like the ball sheet: a few tones of one lettering fit one palette.
    return {Bytes(fnt.begin(), fnt.end()), palettePng(page.texture(), 256, true)};
}

}  // namespace

const std::vector<FontRecipe>& recipes() {
    // Sized for the scales the game sets on its labels, so the digits land near their point
    // size crisp: score and best show numbers grouped the language's way ("12.345", "12 345";
    // a minus sign just in case), the counter "%d" or "h:mm:ss"; a slot's date reads
    // "1:02 05/03/2016" ("05.03.2016" in German).
    static const std::vector<FontRecipe> kRecipes = {
        {"score-font", 168, "0123456789-. "},
        {"counter-font", 48, "0123456789:-"},
        {"best-font", 64, "0123456789-. "},
        {"load-time-font", 44, "0123456789:/. "},
    };
    return kRecipes;
}

const Files& render(const std::string& name) {
    static std::map<std::string, Files> rendered;
    auto found = rendered.find(name);
    if (found == rendered.end()) {
        found = rendered.emplace(name, build(find(name))).first;
    }
    // Map entries stay put when others are added, so the reference remains valid.
    return found->second;
}

}  // namespace assetgen::fonts
