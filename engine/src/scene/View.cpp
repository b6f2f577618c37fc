/*
 * Maps a design space, measured in points from the bottom left, onto a window frame in pixels. The
 * setters store their input and call update(), which derives the effective design size and both
 * scales from the requested design, the frame and the policy. It starts from the requested design
 * each time, so rounding does not pile up. resizeFrame() can instead keep the current design and
 * change only the scale. Visible area, viewport and point conversion are computed from these
 * values on demand.
 */
#include "engine/scene/View.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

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

void View::resizeFrame(const Size& size) {
    const bool keepsDesign = designSet_ && (policy_ == ResolutionPolicy::FixedWidth ||
                                            policy_ == ResolutionPolicy::FixedHeight);
    frameSize_ = size;
    if (!keepsDesign || size.width <= 0.0f || size.height <= 0.0f || designSize_.width <= 0.0f ||
        designSize_.height <= 0.0f) {
        update();
        return;
    }
    // The fixed side fills the window whenever the other then overhangs by less than the one
    // point that rounding the design up may add, as a window of this shape would have it.
    const float across = size.width / designSize_.width;
    const float down = size.height / designSize_.height;
    const bool fixedWidth = policy_ == ResolutionPolicy::FixedWidth;
    const float fixedScale = fixedWidth ? across : down;
    const float overhang = fixedWidth ? designSize_.height * across - size.height
                                      : designSize_.width * down - size.width;
    // With a design of 640 x 1139 and a fixed width, a 375 x 667 window overhangs by about 0.4
    // pixels, under the scale of 0.586, so the width fills it. At 400 x 500 the overhang is about
    // 212, so the smaller scale, 0.439, shows the design whole.
    scaleX_ = scaleY_ = overhang < fixedScale ? fixedScale : std::min(across, down);
}

// A lowest limit of 0 or less, or a highest below it, removes both limits. Only the FixedWidth
// policy reads them.
void View::setDesignHeightLimits(float lowest, float highest) {
    if (lowest > 0.0f && highest >= lowest) {
        lowestHeight_ = lowest;
        highestHeight_ = highest;
    } else {
        lowestHeight_ = highestHeight_ = 0.0f;
    }
    update();
}

bool View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    // Written as a negated test so that NaN is refused too; the previous design then stays in
    // force.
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
    switch (policy_) {
        case ResolutionPolicy::ExactFit:
            break;
        case ResolutionPolicy::ShowAll:
            scaleX_ = scaleY_ = std::min(scaleX_, scaleY_);
            break;
        case ResolutionPolicy::FixedWidth:
            scaleY_ = scaleX_;
            // The requested height gives way to the frame's shape, rounded up so that the design
            // covers the frame. A width of 320 in a 750 x 1334 frame has scale 2.34375, and 569.17
            // becomes 570.
            designSize_.height = std::ceil(frameSize_.height / scaleX_);
            if (highestHeight_ > 0.0f) {
                // Beyond the limits the design keeps the nearest one and fits the window whole.
                const float limited = std::clamp(designSize_.height, std::ceil(lowestHeight_),
                                                 std::ceil(highestHeight_));
                if (limited != designSize_.height) {
                    designSize_.height = limited;
                    // With a lowest height of 480, a 750 x 900 frame would give 384. The height
                    // becomes 480 and the scale 1.875, so the design is 600 pixels wide with 75
                    // left over on each side.
                    scaleX_ = scaleY_ = std::min(scaleX_, frameSize_.height / limited);
                }
            }
            break;
        case ResolutionPolicy::FixedHeight:
            scaleX_ = scaleY_;
            designSize_.width = std::ceil(frameSize_.width / scaleY_);
            break;
    }
}

Size View::getVisibleSize() const {
    if (policy_ == ResolutionPolicy::FixedWidth || policy_ == ResolutionPolicy::FixedHeight) {
        return Size(frameSize_.width / scaleX_, frameSize_.height / scaleY_);
    }
    return designSize_;
}

// Negative on an axis where the frame shows more than the design: 400 points visible of a 320 wide
// design start at -40.
Point View::getVisibleOrigin() const {
    const Size visible = getVisibleSize();
    return Point((designSize_.width - visible.width) * 0.5f,
                 (designSize_.height - visible.height) * 0.5f);
}

Rect View::getViewportRect() const {
    const float width = designSize_.width * scaleX_;
    const float height = designSize_.height * scaleY_;
    return Rect((frameSize_.width - width) * 0.5f, (frameSize_.height - height) * 0.5f, width,
                height);
}

Point View::convertFramePointToDesign(const Point& pixel) const {
    const Rect viewport = getViewportRect();
    // Frame pixels count down from the top, design points up from the bottom.
    const float fromBottom = frameSize_.height - pixel.y;
    return Point((pixel.x - viewport.origin.x) / scaleX_,
                 (fromBottom - viewport.origin.y) / scaleY_);
}

}  // namespace engine
