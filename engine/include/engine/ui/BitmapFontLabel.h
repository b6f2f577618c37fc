#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/media/BitmapFont.h"
#include "engine/ui/TextNode.h"

namespace engine {

// Text drawn with a BMFont (.fnt) bitmap font, one quad a glyph. Font pixels are divided by the
// content scale factor like any art, so a scale of the content scale factor shows the font at
// its own pixel size. Anchor at the centre.
class BitmapFontLabel : public TextNode {
  public:
    static BitmapFontLabel* create();
    // width > 0 wraps the text at spaces to lines of at most that many points (a single longer
    // word keeps its line) and aligns the lines within it; 0 leaves the lines as given.
    // imageOffset (pixels) is where the font's page sits in a larger image. Null when the font
    // cannot be read (logged once by name).
    static BitmapFontLabel* create(const std::string& text, const std::string& fntFile,
                                   float width = 0.0f,
                                   TextHAlignment alignment = TextHAlignment::Left,
                                   const Point& imageOffset = Point());

    ~BitmapFontLabel() override;

    bool init() override;
    bool initWithFont(const std::string& text, const std::string& fntFile, float width,
                      TextHAlignment alignment, const Point& imageOffset);

    // False, and the label left as it was, when the font cannot be read.
    bool setFntFile(const std::string& fntFile);
    BitmapFont* getFont() const { return font_; }

    void setString(const std::string& text) override;
    const std::string& getString() const override { return text_; }
    void setWidth(float width);
    float getWidth() const { return width_; }
    void setAlignment(TextHAlignment alignment) override;
    TextHAlignment getAlignment() const override { return alignment_; }
    void setImageOffset(const Point& offset) { imageOffset_ = offset; }
    const Point& getImageOffset() const { return imageOffset_; }

    // The glyphs as laid out now: pixels from the top-left of the text box.
    const std::vector<BitmapFont::Quad>& getGlyphs() const { return glyphs_; }

    void draw(std::vector<Quad>& quads, const AffineTransform& nodeToWorld) override;

  private:
    void relayout();
    void resolvePages();
    void releasePages();
    std::string wrapped() const;

    RefPtr<BitmapFont> font_;
    std::string text_;
    float width_ = 0.0f;
    TextHAlignment alignment_ = TextHAlignment::Left;
    Point imageOffset_;
    std::vector<BitmapFont::Quad> glyphs_;
    // The font's page textures (retained, null where a page cannot be had), looked up when the
    // text or the font changes rather than for every glyph of every frame.
    std::vector<Texture*> pages_;
    float boxHeightInPixels_ = 0.0f;
};

}  // namespace engine
