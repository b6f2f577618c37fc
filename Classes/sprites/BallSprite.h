#pragma once

#include "engine/actions/Action.h"
#include "engine/actions/Animate.h"
#include "engine/actions/RepeatForever.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {
class FiniteTimeAction;
class Sprite;
}  // namespace engine

// One ball of the board or of the preview: a picture child and its three animations (the
// selected loop, the growth of an announced ball, the explosion). The picture is a child so the
// animations can change it without moving the ball on the board.
class BallSprite : public engine::Node {
  public:
    // The tag of the selected loop on the picture.
    static constexpr int kSelectedActionTag = 5;
    // The ring that stands around a selected ball, pulsing, besides its hop; a frame of the
    // ball sheet.
    static constexpr const char* kSelectionRingName = "spriteSelectionRing";
    static constexpr const char* kSelectionRingImage = "selection_ring.png";
    static constexpr float kSmallScale = 0.4f;
    static constexpr float kExplodeSeconds = 0.8f;
    static constexpr float kSelectedLoopSeconds = 1.0f;
    static constexpr float kGrowSeconds = 0.5f;

    static BallSprite* create();
    static BallSprite* create(int color);

    ~BallSprite() override;

    bool init() override;
    // Builds the picture and the three animations anew for the colour.
    virtual bool initWithColor(int color);

    // Switches the selected loop on or off; each switch shows the plain ball frame first.
    void setSelected(bool selected);
    bool isSelected() const { return selected; }
    // Draws the picture at 0.4 of full size (an announced ball) or at full size.
    void setSmall(bool small);
    bool isSmall() const { return small; }
    // Grows to full size through the selected frames, then runs the callback action.
    void growUp(engine::FiniteTimeAction* callback);
    // Plays the explosion from full size, then runs the callback action.
    void explode(engine::FiniteTimeAction* callback);

    int getColor() const { return color; }
    bool isGrowing() const { return growing; }
    engine::Sprite* getBallImage() const { return ballImage; }

  private:
    void finishGrowth(engine::Sprite* grownImage);
    void runSelectedLoop();
    void showSelectionRing(bool shown);

    engine::RefPtr<engine::Action> growAction;
    engine::RefPtr<engine::RepeatForever> selectedAction;
    engine::RefPtr<engine::Animate> explodeAction;
    int color = 0;
    bool selected = false;
    bool small = false;
    engine::Sprite* ballImage = nullptr;
    // A growth must run to its end, callback included: a selection asked for meanwhile waits
    // for it, and an explosion draws on a fresh picture while the growth ends unseen.
    bool growing = false;
    bool exploding = false;
};
