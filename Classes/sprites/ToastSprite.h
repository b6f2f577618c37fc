#pragma once

#include <string>

#include "engine/Node.h"

// A short message that comes and goes by itself: a dark pill with a picture on its left and one
// line of text, 24 points above the bottom bar. It fades in (0.15 s), stays (1.6 s) and fades out
// (0.3 s), then removes itself; it takes no touches, so play goes on under it.
class ToastSprite : public engine::Node {
  public:
    static constexpr float kInSeconds = 0.15f;
    static constexpr float kHoldSeconds = 1.6f;
    static constexpr float kOutSeconds = 0.3f;
    static constexpr float kSeconds = kInSeconds + kHoldSeconds + kOutSeconds;
    static constexpr float kBottom = 52.0f + 24.0f;  // the banner's bar, then the gap

    // Null when the pill's picture is missing; `picture` may be empty or missing (no picture).
    static ToastSprite* create(const std::string& text, const std::string& picture);
    bool initWithText(const std::string& text, const std::string& picture);

    // Adds it over everything in `screen`, starting after `delay` seconds.
    void present(engine::Node* screen, float delay = 0.0f);
    const std::string& getText() const { return text; }

  private:
    std::string text;
};
