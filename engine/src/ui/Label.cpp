#include "engine/ui/Label.h"

#include <algorithm>

#include "WidgetSupport.h"
#include "engine/media/Texture.h"
#include "engine/media/TrueTypeFont.h"

namespace engine {

Label* Label::create() {
    return createAutoreleased<Label>();
}

Label* Label::create(const std::string& text, const std::string& fontFile, float fontSize) {
    return createAutoreleased<Label>(
        [&](Label& label) { return label.initWithFont(text, fontFile, fontSize); });
}

Label::~Label() = default;

bool Label::init() {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Point(0.5f, 0.5f));
    return true;
}

bool Label::initWithFont(const std::string& text, const std::string& fontFile, float fontSize) {
    if (!init() || !setFont(fontFile, fontSize)) {
        return false;
    }
    // The font is set first, so this measures with it; if the text equals text_, the measuring
    // done by setFont() already holds.
    setString(text);
    return true;
}

bool Label::setFont(const std::string& fontFile, float fontSize) {
    if (fontSize <= 0.0f) {
        return false;
    }
    TrueTypeFont* font = TrueTypeFont::get(fontFile, fontSize * widgets::contentScale());
    if (font == nullptr) {
        return false;
    }
    font_ = font;
    fontFile_ = fontFile;
    fontSize_ = fontSize;
    measure();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_) {
        return;
    }
    text_ = text;
    measure();
}

void Label::setAlignment(TextHAlignment alignment) {
    alignment_ = alignment;
    // Only the raster is redone, as the measuring does not depend on alignment.
    textureStale_ = true;
}

void Label::setFitWidth(float width) {
    const float room = width > 0.0f ? width : 0.0f;
    if (room != fitWidth_) {
        fitWidth_ = room;
        measure();
    }
}

void Label::measure() {
    textureStale_ = true;
    fit();
    setContentSize(shownFont_ != nullptr ? shownFont_->measure(shown_) / widgets::contentScale()
                                         : Size());
}

namespace {

// Breaks text into lines no wider than room (a word longer than that keeps a line of its own).
std::string wrapped(const std::string& text, const TrueTypeFont& font, float room) {
    std::string out;
    std::size_t lineStart = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find_first_of(" \n", start);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string word = text.substr(start, end - start);
        const std::string line = out.substr(lineStart);
        const std::string longer = line.empty() ? word : line + " " + word;
        if (!line.empty() && font.measure(longer).width > room) {
            out += "\n";
            lineStart = out.size();
            out += word;
        } else {
            out += (line.empty() ? "" : " ") + word;
        }
        if (end < text.size() && text[end] == '\n') {
            out += "\n";
            lineStart = out.size();
        }
        start = end + 1;
    }
    return out;
}

}  // namespace

void Label::fit() {
    shown_ = text_;
    shownSize_ = fontSize_;
    TrueTypeFont* chosen = font_;
    const float scale = widgets::contentScale();
    if (font_ != nullptr && fitWidth_ > 0.0f) {
        const float room = fitWidth_ * scale;
        const float width = font_->measure(text_).width;
        if (width > room) {
            // Glyphs snap to whole pixels, so a text drawn smaller by the width's ratio can still
            // be a pixel too wide: a little smaller again, down to the minimum, before wrapping.
            float factor = std::max(kMinimumFitScale, room / width);
            TrueTypeFont* smaller = TrueTypeFont::get(fontFile_, fontSize_ * factor * scale);
            while (smaller != nullptr && factor > kMinimumFitScale &&
                   smaller->measure(text_).width > room) {
                factor = std::max(kMinimumFitScale, factor - kFitStep);
                smaller = TrueTypeFont::get(fontFile_, fontSize_ * factor * scale);
            }
            if (smaller != nullptr) {
                chosen = smaller;
                shownSize_ = fontSize_ * factor;
                if (smaller->measure(text_).width > room) {
                    shown_ = wrapped(text_, *smaller, room);
                }
            }
        }
    }
    shownFont_ = chosen;
}

void Label::draw(std::vector<Quad>& quads, const AffineTransform& nodeToWorld) {
    if (shownFont_ == nullptr) {
        return;
    }
    if (textureStale_) {
        textureStale_ = false;
        texture_ = Texture::createWithImage(shownFont_->rasterize(shown_, alignment_));
    }
    if (texture_ == nullptr) {
        return;
    }
    // The raster is the measured size rounded up; keep its top edge on the text's top edge.
    const float scale = widgets::contentScale();
    const Size pixels = texture_->getPixelSize();
    const Size size = pixels / scale;
    const Rect rect(0, getContentSize().height - size.height, size.width, size.height);
    quads.push_back(widgets::makeQuad(*this, texture_, Rect(Point(), pixels), rect, nodeToWorld));
}

}  // namespace engine
