#include "engine/Label.h"

#include "WidgetSupport.h"
#include "engine/Texture.h"
#include "engine/TrueTypeFont.h"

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
    textureStale_ = true;
}

void Label::measure() {
    textureStale_ = true;
    setContentSize(font_ != nullptr ? font_->measure(text_) / widgets::contentScale() : Size());
}

void Label::draw(std::vector<Quad>& quads, const AffineTransform& nodeToWorld) {
    if (font_ == nullptr) {
        return;
    }
    if (textureStale_) {
        textureStale_ = false;
        texture_ = Texture::createWithImage(font_->rasterize(text_, alignment_));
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
