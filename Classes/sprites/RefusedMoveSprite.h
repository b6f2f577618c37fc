#pragma once

#include "engine/ui/Sprite.h"
#include "model/Cell.h"

class BallSprite;
class BoardSprite;

// What a refused move shows, so it reads without sound and without colour: the target cell
// gets a ring with a cross for a moment and the selected ball shakes its head.
class RefusedMoveSprite : public engine::Sprite {
  public:
    static constexpr float kMarkSeconds = 0.35f;
    static constexpr float kShakeSeconds = 0.3f;
    static constexpr float kShakeDistance = 3.0f;
    static constexpr int kShakes = 3;
    static constexpr int kShakeTag = 0x5e4a;
    static constexpr const char* kName = "refusedMove";

    // The mark over `target` on the board and the shake of `ball` (may be null).
    static void play(BoardSprite* board, BallSprite* ball, const Cell& target);

    // Pending release; null without its picture.
    static RefusedMoveSprite* create();
};
