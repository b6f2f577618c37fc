#pragma once

#include "engine/actions/Animate.h"
#include "engine/base/RefPtr.h"
#include "engine/ui/Sprite.h"

// The animated title logo: ten frames "logo_1.png" .. "logo_10.png", 0.2 s each, looping while
// animated.
class LogoSprite : public engine::Sprite {
  public:
    static constexpr int kAnimTag = 1;

    // Null when "logo_1.png" cannot be had.
    static LogoSprite* create();

    ~LogoSprite() override;

    // Builds the cycle, then shows its first frame; false when "logo_1.png" cannot be had.
    bool initLogo();

    // Starts the cycle from the first frame, replacing a cycle that runs.
    void startAnim();
    void stopAnim();

  private:
    engine::RefPtr<engine::Animate> logoAnim;
};
