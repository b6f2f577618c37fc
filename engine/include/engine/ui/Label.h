#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/media/Texture.h"
#include "engine/media/TrueTypeFont.h"
#include "engine/ui/TextNode.h"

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

    // The room the text may take, in points (0: no limit). Text wider than that is drawn
    // smaller, down to kMinimumFitScale of its size, and then broken into lines between words;
    // getString still gives the text as set.
    static constexpr float kMinimumFitScale = 0.75f;
    static constexpr float kFitStep = 0.02f;
    void setFitWidth(float width);
    float getFitWidth() const { return fitWidth_; }
    // What is drawn: the text with the line breaks that fitting added, and at what size.
    const std::string& getShownString() const { return shown_; }
    float getShownFontSize() const { return shownSize_; }

    void draw(std::vector<Quad>& quads, const AffineTransform& nodeToWorld) override;

  private:
    void measure();
    void fit();

    RefPtr<TrueTypeFont> font_;
    RefPtr<TrueTypeFont> shownFont_;
    std::string shown_;
    float shownSize_ = 0.0f;
    float fitWidth_ = 0.0f;
    std::string fontFile_;
    float fontSize_ = 0.0f;
    std::string text_;
    TextHAlignment alignment_ = TextHAlignment::Left;
    // Rasterised on first draw after a change, so measuring alone (headless) costs no pixels.
    RefPtr<Texture> texture_;
    bool textureStale_ = true;
};

}  // namespace engine
