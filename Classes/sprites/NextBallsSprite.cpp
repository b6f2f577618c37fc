/*
 * Fills the preview tray by discarding the old ball sprites and laying out new ones from a list of
 * colours.
 */
#include "sprites/NextBallsSprite.h"

#include <algorithm>

#include "sprites/BallSprite.h"

NextBallsSprite* NextBallsSprite::create() {
    return engine::createAutoreleased<NextBallsSprite>();
}

bool NextBallsSprite::init() {
    if (!Sprite::init()) {
        return false;
    }
    paddingLeft = 4.0f;
    paddingRight = 4.0f;
    return true;
}

void NextBallsSprite::displayNextBalls(const std::vector<int>& colors) {
    const engine::Size size = getContentSize();
    const float slotWidth = (size.width - paddingLeft - paddingRight) / kSlotCount;
    removeAllChildren();
    // Fewer colours than slots leave the right-hand slots empty; surplus colours are ignored.
    const int shown = std::min(kSlotCount, static_cast<int>(colors.size()));
    for (int i = 0; i < shown; ++i) {
        // Slot i shows the i-th announced colour.
        BallSprite* ball = BallSprite::create(colors[static_cast<std::size_t>(i)]);
        if (ball == nullptr) {
            continue;
        }
        // With a width of 98 and paddings of 4, a slot is 30 wide and the centres fall at 19, 49
        // and 79.
        ball->setPosition(paddingLeft + slotWidth * (static_cast<float>(i) + 0.5f),
                          size.height / 2);
        addChild(ball);
    }
}
