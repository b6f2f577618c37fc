/*
 * Answers a refused move with two independent effects: a mark that fades over the target cell and
 * a short shake of the ball's picture. play starts both, and either is skipped when what it needs
 * is absent. Each effect replaces its own earlier run, so quick repeated refusals do not pile up.
 */
#include "sprites/RefusedMoveSprite.h"

#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "sprites/BallSprite.h"
#include "sprites/BoardSprite.h"

namespace {

constexpr const char* kImage = "refused_move.png";
constexpr float kFadeSeconds = 0.1f;

// Left and right and back, kShakes times, ending where it began.
engine::Action* shake() {
    const float d = RefusedMoveSprite::kShakeDistance;
    // One shake is four steps long (1 + 2 + 1), so a step is 0.3 / 12 = 0.025 s. The middle leg
    // covers twice the distance in twice the time, which keeps the speed even.
    const float step = RefusedMoveSprite::kShakeSeconds / (4.0f * RefusedMoveSprite::kShakes);
    std::vector<engine::FiniteTimeAction*> steps;
    for (int i = 0; i < RefusedMoveSprite::kShakes; ++i) {
        steps.push_back(engine::MoveBy::create(step, engine::Point(-d, 0)));
        steps.push_back(engine::MoveBy::create(2 * step, engine::Point(2 * d, 0)));
        steps.push_back(engine::MoveBy::create(step, engine::Point(-d, 0)));
    }
    engine::Action* action = engine::Sequence::create(steps);
    action->setTag(RefusedMoveSprite::kShakeTag);
    return action;
}

}  // namespace

RefusedMoveSprite* RefusedMoveSprite::create() {
    return engine::createAutoreleased<RefusedMoveSprite>(
        [](RefusedMoveSprite& mark) { return mark.initWithFile(kImage); });
}

void RefusedMoveSprite::play(BoardSprite* board, BallSprite* ball, const Cell& target) {
    engine::Sprite* cells = board != nullptr ? board->getSpriteBoard() : nullptr;
    // A target off the board gets no mark, but the ball below still shakes.
    if (cells != nullptr && target.row >= 0 && target.row < BoardSprite::kBoardSize &&
        target.column >= 0 && target.column < BoardSprite::kBoardSize) {
        if (engine::Node* earlier = cells->getChildByName(kName)) {
            earlier->removeFromParent();
        }
        if (RefusedMoveSprite* mark = create()) {
            mark->setPosition(board->convertCellToPoint(target));
            cells->addChild(mark, 2, kName);
            // The mark stands for 0.25 s and fades for 0.1 s, which makes up kMarkSeconds, then
            // removes itself.
            mark->runAction(engine::Sequence::create(
                engine::DelayTime::create(kMarkSeconds - kFadeSeconds),
                engine::FadeOut::create(kFadeSeconds),
                engine::CallFunc::create([mark] { mark->removeFromParent(); })));
        }
    }
    // The picture shakes, not the ball node, so a move started meanwhile travels undisturbed.
    engine::Node* picture = ball != nullptr ? ball->getBallImage() : nullptr;
    if (picture != nullptr) {
        picture->stopActionByTag(kShakeTag);
        // A shake cut short leaves the picture off centre, and the moves are relative, so without
        // this reset the offset would stay for good.
        picture->setPosition(engine::Point(0, 0));
        picture->runAction(shake());
    }
}
