#pragma once

#include <vector>

#include "engine/ui/Sprite.h"

// The preview tray of the game screen: the colours of the announced next balls, one ball
// centred in each third of the tray (less the paddings), left to right. The tray picture comes
// from the scene file.
class NextBallsSprite : public engine::Sprite {
  public:
    static constexpr int kSlotCount = 3;

    static NextBallsSprite* create();

    bool init() override;

    virtual float getPaddingLeft() const { return paddingLeft; }
    virtual void setPaddingLeft(float padding) { paddingLeft = padding; }
    virtual float getPaddingRight() const { return paddingRight; }
    virtual void setPaddingRight(float padding) { paddingRight = padding; }

    // Replaces the preview with balls of these colours, at most three.
    void displayNextBalls(const std::vector<int>& colors);

  private:
    float paddingLeft = 4.0f;
    float paddingRight = 4.0f;
};
