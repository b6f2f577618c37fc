#pragma once

#include <string>

#include "engine/scene/Node.h"

// A short word that something worked: a pill with a pictogram and a line of text, over the
// bottom of a screen. It fades in (0.15 s), stays 1.6 s, fades out (0.3 s) and goes.
class ToastSprite : public engine::Node {
  public:
    static constexpr float kInSeconds = 0.15f;
    static constexpr float kHoldSeconds = 1.6f;
    static constexpr float kOutSeconds = 0.3f;
    static constexpr float kSeconds = kInSeconds + kHoldSeconds + kOutSeconds;
    static constexpr float kAboveBottom = 24.0f;
    static constexpr float kHeight = 36.0f;
    static constexpr int kZOrder = 900;
    static constexpr const char* kName = "toast";

    // Pictures for `icon`.
    static constexpr const char* kSavedIcon = "icon_done.png";
    static constexpr const char* kDeletedIcon = "icon_bin.png";

    // Shows the text over `host`, `bottom` points above its lower edge plus kAboveBottom; a
    // toast already there gives way, unless this one waits `delay` seconds (toasts in a row,
    // each kSeconds after the one before). The icon is fitted to the pill's height. Null when
    // the pictures or the font cannot be had.
    static ToastSprite* show(engine::Node* host, const std::string& text, const char* icon,
                             float bottom, float delay = 0.0f);
    // Remembers a toast for the next screen that enters the stage (the one a player returns
    // to after a choice made on another screen); that screen shows it through showPosted.
    static void post(const std::string& text, const char* icon);
    static void showPosted(engine::Node* host, float bottom);

    static ToastSprite* create();
    bool init() override;

    const std::string& getText() const { return text; }

  private:
    bool build(const std::string& words, const char* icon);

    std::string text;
};
