/*
 * Shows the score of a finished game and books it once: the best score, the count of finished
 * games, the achievements and, outside a daily challenge, the leaderboard. The score and the game
 * screen underneath have to be set before onEnter, which redraws the numbers on each entry but
 * books only on the first. Booking compares with the old best before it writes the new one, and
 * checks achievements after its writes. From the buttons the player goes back to the menu,
 * restarts, watches the recorded game or resets the progress.
 */
#include "scenes/ResultLayer.h"

#include <algorithm>
#include <string>

#include "achievements/Achieve.h"
#include "achievements/Achievement.h"
#include "achievements/LeaderBoard.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/Translator.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextNode.h"
#include "model/Game.h"
#include "model/Replay.h"
#include "scenes/ConfirmLayer.h"
#include "scenes/DailyTag.h"
#include "scenes/MemberBinding.h"
#include "scenes/ResultSummary.h"
#include "scenes/SceneFileUtils.h"
#include "scenes/ScreenHelpers.h"
#include "scenes/UnlockToasts.h"
#include "scenes/WatchLayer.h"
#include "services/AdsManager.h"
#include "services/GameServiceController.h"
#include "services/GameServiceManager.h"
#include "sprites/GameScreen.h"
#include "sprites/ToastSprite.h"
#include "storage/AudioManager.h"
#include "storage/HighScoreManager.h"
#include "storage/Persistence.h"
#include "utils/Languages.h"
#include "utils/NodeUtils.h"

namespace {

// Halfway between the card's bottom edge and the top of its buttons.
constexpr float kDailyTagY = -18.0f;
// This table and the two below run in parallel: the same index means the same mode in each, and
// checkUnlockAchievements pairs them by it. A change of order has to be made in all three.
constexpr GameMode kModes[] = {MoveMode, TimeMode, ActionMode, EndlessMode};
constexpr const char* kGamesProperties[] = {"number_of_games_move", "number_of_games_time",
                                            "number_of_games_action", "number_of_games_endless"};
constexpr const char* kScoreProperties[] = {"max_score_move", "max_score_time", "max_score_action",
                                            "max_score_endless"};

Persistence* persistence() {
    return Persistence::sharedInstance();
}

GameServiceController* gameService() {
    return GameServiceManager::getInstance()->getController();
}

// Written the language's way, and whole: a long number is drawn smaller rather than past the
// edges of the card it stands on.
void showNumber(engine::TextNode* label, int value) {
    if (label == nullptr) {
        return;
    }
    label->setString(Languages::formatNumber(value));
    constexpr float kMargin = 8.0f;
    const engine::Node* card = label->getParent();
    // The number gets the width of its parent less a margin on both sides: a card 120 wide leaves
    // 120 - 2 * 8 = 104.
    const float room = card != nullptr ? card->getContentSize().width - 2 * kMargin : 0.0f;
    NodeUtils::shrinkToWidth(label, room);
}

}  // namespace

engine::Scene* ResultLayer::scene() {
    return SceneFileUtils::sharedUtils()->openScene(kSceneFile);
}

ResultLayer* ResultLayer::create() {
    return engine::createAutoreleased<ResultLayer>();
}

bool ResultLayer::init() {
    if (!BaseLayer::init()) {
        return false;
    }
    // Cleared here, so the score has to be set after the layer is created.
    score = 0;
    booked = false;
    // The back key does what Done does and leads to the menu, not back to the finished game.
    screens::listenForBackKey(this,
                              [this] { onDoneClicked(this, engine::ControlEvent::TouchUpInside); });
    return true;
}

bool ResultLayer::onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) {
    if (BaseLayer::onAssignMember(target, memberName, node)) {
        return true;
    }
    if (target != this) {
        return false;
    }
    return bindMember("textScore", memberName, node, textScore) ||
           bindMember("textBest", memberName, node, textBest) ||
           bindMember("spriteNewHighScore", memberName, node, spriteNewHighScore) ||
           bindMember("spriteMode", memberName, node, spriteMode);
}

engine::MenuItem::Callback ResultLayer::onResolveMenuItemCallback(engine::Ref*, const char*) {
    return {};
}

engine::Button::Handler ResultLayer::onResolveControlCallback(engine::Ref* target,
                                                              const char* name) {
    return screens::resolveControl<ResultLayer>(
        this, target, name,
        {
            {"onDoneClicked", &ResultLayer::onDoneClicked},
            {"onReplayClicked", &ResultLayer::onReplayClicked},
            {"onShareClicked", &ResultLayer::onShareClicked},
            {"onWatchClicked", &ResultLayer::onWatchClicked},
            {"onResetAchievementsClicked", &ResultLayer::onResetAchievementsClicked},
        });
}

void ResultLayer::onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) {
    BaseLayer::onNodeLoaded(node, loader);
    // Works on the bound labels and sprite, so it waits for the loaded node and is not called from
    // init.
    setupScreen();
    // Asked for when the scene file is loaded and not in onEnter, which runs again whenever a
    // screen above goes away.
    AdsManager::getInstance()->showInterstitialAd();
}

void ResultLayer::setupScreen() {
    const float contentScale = engine::Director::getInstance()->getContentScaleFactor();
    if (textScore != nullptr) {
        textScore->setScale(kScoreScale * contentScale);
    }
    if (textBest != nullptr) {
        textBest->setScale(kBestScale * contentScale);
    }
    if (spriteNewHighScore != nullptr) {
        // Stays hidden until doNewScoreAnim shows it for a new best.
        spriteNewHighScore->setVisible(false);
    }
}

void ResultLayer::onEnter() {
    BaseLayer::onEnter();
    Game* game = gameLayer != nullptr ? gameLayer->getGame() : nullptr;
    // Drawn before the game is looked at, so the score appears even when nothing can be booked.
    showNumber(textScore, score);
    if (game == nullptr) {
        engine::logWarning("ResultLayer: no game screen under the result; nothing booked");
    } else {
        const GameMode mode = game->getGameMode();
        setupMode(mode);
        // Entering again (a screen above it gone) shows the result; it books nothing more.
        if (!booked) {
            // Set before the booking starts, so no later entry can count the game twice.
            booked = true;
            bookGame(mode);
            // Has to follow bookGame, whose achievement check fills unlockedThisGame.
            result_summary::show(this, *game, unlockedThisGame.raw());
        }
        // Read after the booking, so a score that has just become the best already stands here.
        showNumber(textBest, bestOf(mode));
        // Between the card and its buttons.
        daily_tag::show(
            nodeCenter, gameLayer->getDailyChallenge(),
            engine::Point(nodeCenter != nullptr ? nodeCenter->getContentSize().width / 2 : 0,
                          kDailyTagY));
    }
    // The Watch button and its label show only when the game screen holds a finished recording;
    // they are set on each entry.
    const bool recorded = gameLayer != nullptr && gameLayer->getFinishedReplay() != nullptr;
    for (const char* name : {"buttonWatch", "labelWatch"}) {
        if (engine::Node* node = screens::findNamed(this, name)) {
            node->setVisible(recorded);
        }
    }
    AudioManager::sharedAudioManager()->playMusic(MusicResult);
}

int ResultLayer::bestOf(GameMode mode) const {
    const std::optional<DailyChallenge> daily =
        gameLayer != nullptr ? gameLayer->getDailyChallenge() : std::nullopt;
    // A daily challenge is measured against the best of its own day, other games against the
    // mode's best. bookGame and the label both ask here, so they compare with the same number.
    return daily ? persistence()->getDailyBest(mode, daily->day)
                 : HighScoreManager::sharedHighScoreManager()->getBestScore(mode);
}

void ResultLayer::bookGame(GameMode mode) {
    // A daily challenge has its own best; its balls are known to all and can be practised, so
    // it stays off the mode's best and its leaderboard. It is a finished game all the same.
    const std::optional<DailyChallenge> daily =
        gameLayer != nullptr ? gameLayer->getDailyChallenge() : std::nullopt;
    // Strictly greater: with a best of 500, a score of 500 writes nothing and plays no animation,
    // while 501 does both. A first game that ends with 0 against a best of 0 is no new best
    // either.
    if (score > bestOf(mode)) {
        if (daily) {
            persistence()->setDailyBest(mode, daily->day, score);
        } else {
            HighScoreManager::sharedHighScoreManager()->setBestScore(mode, score);
        }
        doNewScoreAnim(kNewScoreSeconds);
    }
    persistence()->setNumberOfCompleteGames(mode,
                                            persistence()->getNumberOfCompleteGames(mode) + 1);
    // Reads the stored totals, so it comes after the writes above; earlier, a game that completes
    // a count would be missed until the next one.
    checkUnlockAchievements();
    // A daily challenge is not listed: its balls are known to everyone and can be practised.
    if (!daily) {
        // The record goes with the score, so the leaderboard can show the game and its hints.
        engine::plugin::StringMap details;
        // Without a recording the details stay empty and the score is submitted all the same.
        if (const Replay* replay =
                gameLayer != nullptr ? gameLayer->getFinishedReplay() : nullptr) {
            details["replay"] = replay->toText();
            details["hints"] = std::to_string(replay->hints);
        }
        // Goes out for each ordinary game, not just for a new best.
        gameService()->submitScore(LeaderBoard::getinstance()->getLeaderBoardName(mode), score,
                                   details);
    }
}

void ResultLayer::setupMode(GameMode mode) {
    const char* image = screens::modeBadgeImage(mode, true);
    // With no image for the mode the sprite keeps the picture it has.
    if (image != nullptr && spriteMode != nullptr) {
        spriteMode->setTexture(image);
    }
}

void ResultLayer::doNewScoreAnim(float duration) {
    if (spriteNewHighScore == nullptr) {
        return;
    }
    spriteNewHighScore->setVisible(true);
    // Starts kNewScoreDrop lower, and the MoveBy adds the same amount back, so the sprite ends
    // where the scene file put it. The move, the fade and the scaling run side by side over the
    // same duration.
    spriteNewHighScore->setPositionY(spriteNewHighScore->getPositionY() - kNewScoreDrop);
    spriteNewHighScore->setScale(kNewScoreStartScale);
    spriteNewHighScore->setOpacity(0);
    spriteNewHighScore->runAction(engine::Spawn::create(
        engine::MoveBy::create(duration, engine::Point(0, kNewScoreDrop)),
        engine::FadeIn::create(duration), engine::ScaleTo::create(duration, 1.0f)));
}

void ResultLayer::checkUnlockAchievements() {
    Achieve* achieve = Achieve::getInstance();
    for (int i = 0; i < 4; ++i) {
        achieve->setPropertyValue(kGamesProperties[i],
                                  persistence()->getNumberOfCompleteGames(kModes[i]));
    }
    for (int i = 0; i < 4; ++i) {
        // These are the modes' own bests. A daily challenge raises the count of games above but
        // does not bring its score in here.
        achieve->setPropertyValue(kScoreProperties[i], persistence()->getBestScore(kModes[i]));
    }
    // The list is to hold this game's unlocks only.
    unlockedThisGame.clear();
    const std::vector<Achievement*> tried = achieve->checkAchievements();
    for (Achievement* achievement : tried) {
        // Signed out, the check finds what the rules earn but nothing gets unlocked.
        if (achievement->isUnlocked()) {
            unlockedThisGame.pushBack(achievement);
        }
    }
    // The toasts get the whole list from the check, while the summary later gets just the unlocked
    // ones.
    showUnlockToasts(this, unlockToastBottom(), tried);
}

float ResultLayer::unlockToastBottom() const {
    // On a short window the usual place of a toast falls on the Done and Replay buttons: the
    // toast then goes under them, into the room kept for a banner.
    const engine::Node* done = screens::findNamed(const_cast<ResultLayer*>(this), "buttonDone");
    // Without the button there is nothing to avoid, so the usual place is used.
    if (done == nullptr || done->getParent() == nullptr) {
        return toastBottom();
    }
    // The bounding box is in the coordinates of the button's parent, so it goes through world
    // space into this layer's, the ones the toast is placed in.
    const float buttonsBottom =
        convertToNodeSpace(done->getParent()->convertToWorldSpace(done->getBoundingBox().origin)).y;
    constexpr float kGap = 6.0f;
    const float under = buttonsBottom - kGap - ToastSprite::kHeight - ToastSprite::kAboveBottom;
    // Takes the lower of the two places but never one below 0: with a usual 60 and 45 under the
    // buttons the toast goes to 45, and with -10 under them it stops at 0.
    return std::max(0.0f, std::min(toastBottom(), under));
}

void ResultLayer::onDoneClicked(engine::Ref*, engine::ControlEvent) {
    goBackToMenu();
}

void ResultLayer::onReplayClicked(engine::Ref*, engine::ControlEvent) {
    restartBehind([this] {
        if (gameLayer != nullptr) {
            gameLayer->restartGame();
        }
    });
}

void ResultLayer::onShareClicked(engine::Ref*, engine::ControlEvent) {
    playPressEffect();
}

void ResultLayer::onWatchClicked(engine::Ref*, engine::ControlEvent) {
    const Replay* replay = gameLayer != nullptr ? gameLayer->getFinishedReplay() : nullptr;
    // Hands over a copy, so the watching does not depend on the game screen's own recording;
    // without one it passes an empty optional.
    WatchLayer::watch(this, replay != nullptr ? std::optional<Replay>(*replay) : std::nullopt);
}

void ResultLayer::onResetAchievementsClicked(engine::Ref*, engine::ControlEvent) {
    if (isLeaving()) {
        return;
    }
    const ConfirmLayer::Question question{
        engine::translate("Reset progress?"),
        engine::translate("All best scores, game counts\nand achievements go back to 0."),
        engine::translate("Keep"), engine::translate("Erase")};
    // The reset is passed on as a callback and not run here. It captures this layer, which has to
    // outlive the question.
    ConfirmLayer::ask(this, question, [this] { resetProgress(); });
}

// Clears the stored totals, the local achievements and those of the game service. The booked flag
// stays set, so entering this screen again does not book the finished game into the cleared
// totals.
void ResultLayer::resetProgress() {
    for (GameMode mode : kModes) {
        persistence()->setNumberOfCompleteGames(mode, 0);
    }
    for (GameMode mode : kModes) {
        persistence()->setBestScore(mode, 0);
        // Day first, then score, as in bookGame; both are set to 0.
        persistence()->setDailyBest(mode, 0, 0);
    }
    Achieve::getInstance()->reset();
    gameService()->resetAchievement();
}
