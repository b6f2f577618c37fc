#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

// How the design resolution is fitted to the window.
enum class ResolutionPolicy {
    // Design size stretched to the window, each axis on its own.
    ExactFit,
    // Whole design visible, uniform scale, bars where the aspect ratios differ.
    ShowAll,
    // The width is the design width; the height follows the window's aspect ratio.
    FixedWidth,
    // The height is the design height; the width follows the window's aspect ratio.
    FixedHeight,
};

// The window as the game sees it: its size in pixels and the design resolution laid over it.
// A backend creates the view for its window and installs it on the director.
class View : public Ref {
  public:
    static View* create(const std::string& title, const Size& frameSize = Size(640, 960));

    View() = default;
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    const std::string& getTitle() const { return title_; }
    void setTitle(const std::string& title) { title_ = title; }

    // Window size in pixels. Setting it lays the design over it anew (the policy decides the
    // design size again).
    const Size& getFrameSize() const { return frameSize_; }
    void setFrameSize(const Size& size);
    // The window changed size after the screens were laid out: the design size stays as it is
    // and is fitted whole into the new window at the largest uniform scale, centred.
    void resizeFrame(const Size& size);

    // With the fixed-width policy, the design height follows the window only between these
    // limits (points); a window whose aspect lies beyond them gets the nearest limit, fitted
    // whole and centred. Zero or negative limits, or a lowest above the highest, remove them.
    void setDesignHeightLimits(float lowest, float highest);

    // A design size with a zero or negative side is refused with a log line.
    bool setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The window size in points: the design size after the policy has adjusted it.
    const Size& getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // The part of the design space that the window shows.
    Size getVisibleSize() const;
    Point getVisibleOrigin() const;
    // Where the design space lands in the window, in pixels from the bottom left.
    Rect getViewportRect() const;

    // A window pixel (origin top left, y down) as a design-space point (origin bottom left).
    Point convertFramePointToDesign(const Point& pixel) const;

  private:
    void update();

    std::string title_;
    Size frameSize_;
    Size requestedDesign_;
    Size designSize_;
    ResolutionPolicy policy_ = ResolutionPolicy::ExactFit;
    bool designSet_ = false;
    float lowestHeight_ = 0.0f;
    float highestHeight_ = 0.0f;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
};

}  // namespace engine
