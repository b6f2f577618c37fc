#pragma once

#include <string>

#include "engine/RefPtr.h"
#include "engine/TextNode.h"
#include "engine/Texture.h"
#include "engine/TrueTypeFont.h"

namespace engine {

// A line (or lines, split at "\n") of TrueType text. The font is rendered at fontSize x the
// content scale factor in pixels and the text measured in the core, so the content size in points
// is the size on screen. Anchor at the centre; the node's colour tints the text.
class Label : public TextNode {
  public:
    // No font yet: measures and draws nothing.
    static Label* create();
    // Null when the font file is missing or not a font (logged once by name).
    static Label* create(const std::string& text, const std::string& fontFile, float fontSize);

    ~Label() override;

    bool init() override;
    bool initWithFont(const std::string& text, const std::string& fontFile, float fontSize);

    // False, and the label left as it was, when the font cannot be had.
    bool setFont(const std::string& fontFile, float fontSize);
    const std::string& getFontFile() const { return fontFile_; }
    float getFontSize() const { return fontSize_; }
    TrueTypeFont* getFont() const { return font_; }

    void setString(const std::string& text) override;
    const std::string& getString() const override { return text_; }

    // Where shorter lines sit under the longest.
    void setAlignment(TextHAlignment alignment) override;
    TextHAlignment getAlignment() const override { return alignment_; }

    void draw(std::vector<Quad>& quads, const AffineTransform& nodeToWorld) override;

  private:
    void measure();

    RefPtr<TrueTypeFont> font_;
    std::string fontFile_;
    float fontSize_ = 0.0f;
    std::string text_;
    TextHAlignment alignment_ = TextHAlignment::Left;
    // Rasterised on first draw after a change, so measuring alone (headless) costs no pixels.
    RefPtr<Texture> texture_;
    bool textureStale_ = true;
};

}  // namespace engine
