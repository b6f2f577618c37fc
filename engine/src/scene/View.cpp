/*
 * Maps a design resolution, in points, onto a window frame, in pixels. Both setters run update, so
 * they may be called in either order; it derives the scales and the final design size from the
 * policy. The visible area, the viewport and the conversion of frame points are then computed from
 * those.
 */
#include "engine/View.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace engine {

View* View::create(const std::string& title, const Size& frameSize) {
    return createAutoreleased<View>([&](View& view) {
        view.title_ = title;
        view.setFrameSize(frameSize);
        return true;
    });
}

void View::setFrameSize(const Size& size) {
    frameSize_ = size;
    update();
}

bool View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes.
    if (!(width > 0.0f) || !(height > 0.0f)) {
        logError("View::setDesignResolutionSize: refused design size %.1f x %.1f", width, height);
        return false;
    }
    requestedDesign_ = Size(width, height);
    policy_ = policy;
    designSet_ = true;
    update();
    return true;
}

void View::update() {
    if (!designSet_ || frameSize_.width <= 0.0f || frameSize_.height <= 0.0f) {
        // Without a design resolution one point is one pixel.
        designSize_ = designSet_ ? requestedDesign_ : frameSize_;
        scaleX_ = scaleY_ = 1.0f;
        return;
    }
    designSize_ = requestedDesign_;
    scaleX_ = frameSize_.width / requestedDesign_.width;
    scaleY_ = frameSize_.height / requestedDesign_.height;
    // For a 1920 x 1080 frame and a 960 x 640 design the scales are 2 and 1.6875. ExactFit keeps
    // both, ShowAll uses 1.6875 twice, and FixedWidth uses 2 twice with a design height of 540.
    switch (policy_) {
        case ResolutionPolicy::ExactFit:
            break;
        case ResolutionPolicy::ShowAll:
            scaleX_ = scaleY_ = std::min(scaleX_, scaleY_);
            break;
        case ResolutionPolicy::FixedWidth:
            scaleY_ = scaleX_;
            designSize_.height = std::ceil(frameSize_.height / scaleX_);
            break;
        case ResolutionPolicy::FixedHeight:
            scaleX_ = scaleY_;
            designSize_.width = std::ceil(frameSize_.width / scaleY_);
            break;
    }
}

Size View::getVisibleSize() const {
    // These policies round the design size up, so it can exceed what the frame shows: 555 pixels
    // at scale 2 are 277.5 points visible out of 278, which puts the visible origin at 0.25.
    if (policy_ == ResolutionPolicy::FixedWidth || policy_ == ResolutionPolicy::FixedHeight) {
        return Size(frameSize_.width / scaleX_, frameSize_.height / scaleY_);
    }
    return designSize_;
}

Point View::getVisibleOrigin() const {
    const Size visible = getVisibleSize();
    return Point((designSize_.width - visible.width) * 0.5f,
                 (designSize_.height - visible.height) * 0.5f);
}

// Centred in the frame: ShowAll with the sizes above is 1620 pixels wide and leaves 150 on either
// side.
Rect View::getViewportRect() const {
    const float width = designSize_.width * scaleX_;
    const float height = designSize_.height * scaleY_;
    return Rect((frameSize_.width - width) * 0.5f, (frameSize_.height - height) * 0.5f, width,
                height);
}

Point View::convertFramePointToDesign(const Point& pixel) const {
    const Rect viewport = getViewportRect();
    // Frame pixels count y from the top, design points from the bottom.
    const float fromBottom = frameSize_.height - pixel.y;
    return Point((pixel.x - viewport.origin.x) / scaleX_,
                 (fromBottom - viewport.origin.y) / scaleY_);
}

}  // namespace engine
