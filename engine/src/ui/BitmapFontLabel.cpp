/*
 * Lays out and draws text from a bitmap font, with optional wrapping to a width. Setters store
 * their value and call relayout, which wraps, measures, places the glyphs, retains the page
 * textures they need and sets the content size; draw then only converts the stored glyphs into
 * quads. Glyph positions, measurements and boxHeightInPixels_ are in pixels, while width_ and the
 * content size are in points, with the content scale between them.
 */
#include "engine/ui/BitmapFontLabel.h"

#include <sstream>

#include "WidgetSupport.h"
#include "engine/media/Texture.h"

namespace engine {

BitmapFontLabel* BitmapFontLabel::create() {
    return createAutoreleased<BitmapFontLabel>();
}

BitmapFontLabel* BitmapFontLabel::create(const std::string& text, const std::string& fntFile,
                                         float width, TextHAlignment alignment,
                                         const Point& imageOffset) {
    return createAutoreleased<BitmapFontLabel>([&](BitmapFontLabel& label) {
        return label.initWithFont(text, fntFile, width, alignment, imageOffset);
    });
}

BitmapFontLabel::~BitmapFontLabel() {
    releasePages();
}

// Balances the retain in resolvePages. Clearing the list afterwards makes a second call harmless,
// which matters because relayout and resolvePages both call this.
void BitmapFontLabel::releasePages() {
    for (Texture* page : pages_) {
        if (page != nullptr) {
            page->release();
        }
    }
    pages_.clear();
}

// pages_ keeps one slot for each page of the font, so a glyph's page number indexes it directly;
// the slots of unused pages stay null.
void BitmapFontLabel::resolvePages() {
    releasePages();
    if (font_ == nullptr || glyphs_.empty()) {
        return;
    }
    // Only the pages the text uses.
    std::vector<bool> used(font_->getPageFiles().size(), false);
    for (const BitmapFont::Quad& glyph : glyphs_) {
        if (glyph.page >= 0 && static_cast<std::size_t>(glyph.page) < used.size()) {
            used[static_cast<std::size_t>(glyph.page)] = true;
        }
    }
    pages_.assign(used.size(), nullptr);
    for (std::size_t page = 0; page < pages_.size(); ++page) {
        if (used[page]) {
            pages_[page] = font_->getPageTexture(static_cast<int>(page));
            if (pages_[page] != nullptr) {
                pages_[page]->retain();
            }
        }
    }
}

bool BitmapFontLabel::init() {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Point(0.5f, 0.5f));
    return true;
}

bool BitmapFontLabel::initWithFont(const std::string& text, const std::string& fntFile, float width,
                                   TextHAlignment alignment, const Point& imageOffset) {
    if (!init()) {
        return false;
    }
    // The fields are set directly rather than through the setters, so the text is laid out only
    // once, by setFntFile.
    text_ = text;
    width_ = width > 0.0f ? width : 0.0f;
    alignment_ = alignment;
    imageOffset_ = imageOffset;
    return setFntFile(fntFile);
}

// If the font cannot be had, the label keeps its previous font and layout.
bool BitmapFontLabel::setFntFile(const std::string& fntFile) {
    BitmapFont* font = BitmapFont::get(fntFile);
    if (font == nullptr) {
        return false;
    }
    font_ = font;
    relayout();
    return true;
}

void BitmapFontLabel::setString(const std::string& text) {
    if (text != text_) {
        text_ = text;
        relayout();
    }
}

void BitmapFontLabel::setWidth(float width) {
    // Zero means no wrapping, and a negative width is treated the same.
    width_ = width > 0.0f ? width : 0.0f;
    relayout();
}

void BitmapFontLabel::setAlignment(TextHAlignment alignment) {
    alignment_ = alignment;
    relayout();
}

// Breaks greedily at spaces and keeps the line breaks already in the text. Wrapping measures with
// font_, so the font must be set; relayout returns early without one.
std::string BitmapFontLabel::wrapped() const {
    if (width_ <= 0.0f) {
        return text_;
    }
    // The font measures in pixels: a width of 100 at scale 2 allows lines of 200.
    const float limit = width_ * widgets::contentScale();
    std::string result;
    std::istringstream lines(text_);
    std::string line;
    bool firstLine = true;
    while (std::getline(lines, line)) {
        if (!firstLine) {
            result += '\n';
        }
        firstLine = false;
        std::string current;
        std::size_t start = 0;
        // The bound is inclusive so that an empty line or a trailing space still yields a last,
        // empty word; then start becomes size + 1 and the loop ends.
        while (start <= line.size()) {
            std::size_t end = line.find(' ', start);
            if (end == std::string::npos) {
                end = line.size();
            }
            const std::string word = line.substr(start, end - start);
            const std::string candidate = current.empty() ? word : current + ' ' + word;
            // A word that is too wide on its own stays whole on its line, since there is nothing
            // before it to break after.
            if (!current.empty() && font_->measure(candidate).width > limit) {
                result += current + '\n';
                current = word;
            } else {
                current = candidate;
            }
            start = end + 1;
        }
        result += current;
    }
    return result;
}

// The old glyphs and pages go first, so a label without a font draws nothing and has no size. The
// glyphs must be laid out before resolvePages, which reads their page numbers.
void BitmapFontLabel::relayout() {
    glyphs_.clear();
    releasePages();
    boxHeightInPixels_ = 0.0f;
    if (font_ == nullptr) {
        setContentSize(Size());
        return;
    }
    const std::string text = wrapped();
    const Size measured = font_->measure(text);
    glyphs_ = font_->layout(text, alignment_);
    resolvePages();
    boxHeightInPixels_ = measured.height;
    const float scale = widgets::contentScale();
    if (width_ <= 0.0f) {
        setContentSize(measured / scale);
        return;
    }
    // layout aligns within the longest line; move the block to align within the given width.
    const float shift = alignmentShift(alignment_, width_ * scale, measured.width);
    for (BitmapFont::Quad& glyph : glyphs_) {
        glyph.destination.origin.x += shift;
    }
    setContentSize(Size(width_, measured.height / scale));
}

void BitmapFontLabel::draw(std::vector<Quad>& quads, const AffineTransform& nodeToWorld) {
    const float scale = widgets::contentScale();
    for (const BitmapFont::Quad& glyph : glyphs_) {
        const Texture* page =
            glyph.page >= 0 && static_cast<std::size_t>(glyph.page) < pages_.size()
                ? pages_[static_cast<std::size_t>(glyph.page)]
                : nullptr;
        if (page == nullptr) {
            continue;
        }
        const Rect& to = glyph.destination;
        // Layout measures y downwards from the top of the block, nodes upwards from the bottom. In
        // a box 40 pixels high at scale 2, a glyph whose lower edge is at 10 gets its bottom at
        // (40 - 10) / 2 = 15 points.
        const Rect rect(to.origin.x / scale, (boxHeightInPixels_ - to.getMaxY()) / scale,
                        to.size.width / scale, to.size.height / scale);
        // The offset moves where the glyph is read on the page, not where it is drawn.
        const Rect source(glyph.source.origin + imageOffset_, glyph.source.size);
        quads.push_back(widgets::makeQuad(*this, page, source, rect, nodeToWorld));
    }
}

}  // namespace engine
