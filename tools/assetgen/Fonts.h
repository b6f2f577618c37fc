#pragma once

#include <string>
#include <vector>

#include "Canvas.h"

// Bitmap fonts for the game's number labels: DejaVu Sans Bold through FreeType, warm fill,
// dark outline and a soft shadow baked in, written as BMFont text files with one page each.
namespace assetgen::fonts {

struct FontRecipe {
    std::string name;    // "score-font": writes score-font.fnt and score-font.png
    double sizePx;       // the em size the glyphs are rendered at
    std::string glyphs;  // every character the labels set in it may show
};

const std::vector<FontRecipe>& recipes();

struct Files {
    Bytes fnt;
    Bytes page;
};
// Rendered once per run and kept.
const Files& render(const std::string& name);

}  // namespace assetgen::fonts
