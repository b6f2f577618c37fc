/*
 * Keeps the counter's caption, colour, size and pulse and the growth bar in step with the game.
 * followGrowth() puts a GrowthClock node into the screen, and refresh() finds that clock by name
 * and sets it from the game's duration. Between those calls the clock adds frame time itself, so
 * the bar moves smoothly although the duration steps by whole seconds.
 */
#include "scenes/GameCounters.h"

#include <algorithm>

#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Ref.h"
#include "engine/text/Translator.h"
#include "engine/ui/TextNode.h"
#include "model/Game.h"
#include "scenes/ScreenHelpers.h"
#include "sprites/BoardSprite.h"
#include "sprites/GameScreen.h"

namespace game_counters {
namespace {

// Marks the pulse, so refresh() can stop it without stopping other actions on the counter.
constexpr int kPulseTag = 0x5EC;
constexpr float kPulseUp = 0.08f;
constexpr float kPulseDown = 0.3f;
constexpr engine::Color3B kNormal{255, 255, 255};
// The danger tone; the size and the pulse say it without colour.
constexpr engine::Color3B kFinal{255, 138, 116};
constexpr const char* kClockName = "nodeGrowthClock";

// Runs the growth bar: set back at each of the board's ticks (the counter refresh), and on the
// frames' time in between while the board's timer runs.
class GrowthClock : public engine::Node {
  public:
    static GrowthClock* create(engine::Node* screen, const GameScreen* shown,
                               const BoardSprite* board) {
        GrowthClock* clock = engine::createAutoreleased<GrowthClock>();
        if (clock != nullptr) {
            clock->shown = shown;
            clock->board = board;
            clock->fill = screens::findNamed(screen, kGrowthFill);
            clock->setName(kClockName);
        }
        return clock;
    }
    void onEnter() override {
        engine::Node::onEnter();
        scheduleUpdate();
    }
    // Growth comes at every second whole second of play.
    void sync(int duration) {
        // At 7 seconds of play the remainder is 1, so the bar is half full; at 8 it is 0 and the
        // bar starts over.
        seconds = static_cast<float>(duration % 2);
        show();
    }
    void update(float dt) override {
        // Asked anew each frame, because the screen may have been given another game, or none,
        // since the last one.
        const Game* game = shown != nullptr ? shown->getGame() : nullptr;
        if (game == nullptr || game->getGameMode() != ActionMode) {
            return;
        }
        if (board != nullptr && board->isTimerRunning()) {
            seconds += dt;
        }
        show();
    }

  private:
    void show() {
        if (fill != nullptr) {
            fill->setScaleX(growthProgress(seconds));
        }
    }

    const GameScreen* shown = nullptr;  // the parent, as the game it shows
    const BoardSprite* board = nullptr;
    engine::Node* fill = nullptr;
    float seconds = 0.0f;
};

}  // namespace

const char* captionText(GameMode mode) {
    switch (mode) {
        case MoveMode:
            return "MOVES LEFT";
        case TimeMode:
            return "TIME LEFT";
        case ActionMode:
        case EndlessMode:
            break;
    }
    return "TIME PLAYED";
}

bool inFinalSeconds(const Game& game) {
    return game.getGameMode() == TimeMode && game.getCounter() <= kFinalSeconds;
}

float growthProgress(float seconds) {
    // Frame time can run past the next growth before a sync; the clamp then holds the bar at full.
    // One second gives 0.5, and 2.3 seconds still gives 1.
    return std::clamp(seconds / kGrowthSeconds, 0.0f, 1.0f);
}

// The screen must not be null, while a null counter is allowed and skips just the colour, size and
// pulse.
void refresh(engine::Node* screen, engine::Node* counter, const Game& game, float baseScale) {
    const GameMode mode = game.getGameMode();
    if (auto* caption = dynamic_cast<engine::TextNode*>(screens::findNamed(screen, kCaption))) {
        engine::showCodeText(caption, engine::translate(captionText(mode)));
    }
    for (const char* part : {kGrowthTrack, kGrowthFill}) {
        if (engine::Node* node = screens::findNamed(screen, part)) {
            node->setVisible(mode == ActionMode);
        }
    }
    if (auto* clock = dynamic_cast<GrowthClock*>(screen->getChildByName(kClockName))) {
        clock->sync(game.getDuration());
    }
    if (counter == nullptr) {
        return;
    }
    // An unfinished pulse is stopped first, or its remaining scaling would work against the scale
    // set below.
    counter->stopActionByTag(kPulseTag);
    if (!inFinalSeconds(game)) {
        counter->setColor(kNormal);
        counter->setScale(baseScale);
        return;
    }
    counter->setColor(kFinal);
    // With a base scale of 0.4 the counter grows to 0.64 in 0.08 seconds and settles at 0.5 over
    // the next 0.3.
    engine::Action* pulse =
        engine::Sequence::create(engine::ScaleTo::create(kPulseUp, baseScale * kPulseScale),
                                 engine::ScaleTo::create(kPulseDown, baseScale * kFinalScale));
    pulse->setTag(kPulseTag);
    counter->runAction(pulse);
}

void followGrowth(engine::Node* screen, const GameScreen* shown, const BoardSprite* board) {
    if (screen == nullptr || screens::findNamed(screen, kGrowthFill) == nullptr) {
        return;
    }
    GrowthClock* clock = GrowthClock::create(screen, shown, board);
    if (clock != nullptr) {
        screen->addChild(clock);
    }
}

}  // namespace game_counters
