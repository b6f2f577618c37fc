/*
 * Runs the game screen: it joins a Game to its BoardSprite, shows score, counter and next balls,
 * and moves on to the pause and result screens. Once the nodes are loaded, setupScreen() adds the
 * board. Each time the screen has come in, onEnterTransitionDidFinish() hands the current game to
 * the board, whose clock starts when the slide is done; onExit() keeps an unfinished game. The
 * flags leavingForResult and resultPending decide what a game end does while the screen is already
 * sliding out.
 */
#include "scenes/GameLayer.h"

#include <string>
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/Translator.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextNode.h"
#include "model/Game.h"
#include "model/GameEndReason.h"
#include "model/RandomState.h"
#include "scenes/ConfirmLayer.h"
#include "scenes/DailyTag.h"
#include "scenes/GameCounters.h"
#include "scenes/MemberBinding.h"
#include "scenes/PauseLayer.h"
#include "scenes/ResultScreen.h"
#include "scenes/SceneFileUtils.h"
#include "scenes/ScreenHelpers.h"
#include "services/AdsManager.h"
#include "services/PlatformAgent.h"
#include "sprites/BoardSprite.h"
#include "sprites/NextBallsSprite.h"
#include "sprites/PowerTraySprite.h"
#include "sprites/ToastSprite.h"
#include "state/WaitingState.h"
#include "storage/AudioManager.h"
#include "storage/Persistence.h"
#include "storage/ReplayShelf.h"
#include "utils/Languages.h"
#include "utils/NodeUtils.h"

namespace {

// Where the member assertion lines point: the members' declarations in the screen's header.
constexpr const char* kHeader = "Classes/scenes/GameLayer.h";
constexpr const char* kAssignHandler = "onAssignMember";

constexpr float kShortWindowRatio = 1.5f;
constexpr float kShortWindowLift = 20.0f;
constexpr float kCounterScale = 0.4f;
constexpr float kScoreScale = 0.18f;
constexpr float kBoardMargin = 10.0f;
constexpr float kBannerStripExtra = 2.0f;

}  // namespace

engine::Scene* GameLayer::scene() {
    return SceneFileUtils::sharedUtils()->openScene(kSceneFile);
}

GameLayer* GameLayer::create() {
    return engine::createAutoreleased<GameLayer>();
}

GameLayer::~GameLayer() {
    // The board may outlive this screen by a frame; it must not call back into it.
    if (board != nullptr) {
        board->setGameLayer(nullptr);
        board->setGame(nullptr);
    }
}

bool GameLayer::init() {
    if (!BaseLayer::init()) {
        return false;
    }
    AdsManager::getInstance()->setupInterstitialAdGamescene();
    setGame(nullptr);
    adsBackground = nullptr;

    screens::listenForBackKey(
        this,
        [this] {
            engine::log("key back clicked");
            showPauseDialog();
        },
        true);
    return true;
}

bool GameLayer::onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) {
    // The base class is offered the member first; what it does not take is bound here only if this
    // screen is the target.
    if (BaseLayer::onAssignMember(target, memberName, node)) {
        return true;
    }
    if (target != this) {
        return false;
    }
    const auto bind = [&](const char* wanted, auto& member, int line) {
        return bindMemberAt(wanted, memberName, node, member, kHeader, kAssignHandler, line);
    };
    // The chain stops at the first bind that returns true; a name that none of them takes gives
    // false.
    return bind("spriteNextBalls", spriteNextBalls, 37) ||
           bind("spritePowerTray", spritePowerTray, 38) || bind("spriteMode", spriteMode, 39) ||
           bind("labelScore", labelScore, 40) || bind("textCounter", textCounter, 41) ||
           bind("spriteAwning", spriteAwning, 43) || bind("buttonMenu", buttonMenu, 44) ||
           bind("buttonUndo", buttonUndo, 45) || bind("adsBackground", adsBackground, 46);
}

engine::MenuItem::Callback GameLayer::onResolveMenuItemCallback(engine::Ref*, const char*) {
    return {};
}

engine::Button::Handler GameLayer::onResolveControlCallback(engine::Ref* target, const char* name) {
    if (target != this || name == nullptr) {
        return {};
    }
    // Names are compared as exact text, so the scene file has to spell its handlers like the four
    // below; another name gives an empty handler.
    const std::string wanted = name;
    if (wanted == "onUndoClicked") {
        return [this](engine::Ref* sender, engine::ControlEvent event) {
            onUndoClicked(sender, event);
        };
    }
    if (wanted == "onPauseClicked") {
        return [this](engine::Ref* sender, engine::ControlEvent event) {
            onPauseClicked(sender, event);
        };
    }
    if (wanted == "onHintClicked") {
        return [this](engine::Ref* sender, engine::ControlEvent event) {
            onHintClicked(sender, event);
        };
    }
    if (wanted == "onGOClicked") {
        return
            [this](engine::Ref* sender, engine::ControlEvent event) { onGOClicked(sender, event); };
    }
    return {};
}

void GameLayer::onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) {
    BaseLayer::onNodeLoaded(node, loader);
    AudioManager::sharedAudioManager()->playMusic(MusicGame);
    // Left until the nodes are loaded, because setupScreen() reads members that onAssignMember()
    // binds.
    setupScreen();
}

void GameLayer::setupScreen() {
    engine::Director* director = engine::Director::getInstance();
    board = BoardSprite::create();
    board->setGameLayer(this);
    board->setWaitingStateMaker(&WaitingState::make);
    const engine::Size window = director->getWinSize();
    // A 640 by 960 window has a ratio of exactly 1.5 and is still lifted; the width test keeps the
    // division away from zero.
    if (window.width > 0 && window.height / window.width <= kShortWindowRatio &&
        !PlatformAgent::getInstance()->isTablet()) {
        board->setPositionY(board->getPositionY() + kShortWindowLift);
    }
    // Without its centre panel the board still has to be somewhere.
    (nodeCenter != nullptr ? nodeCenter.get() : static_cast<engine::Node*>(this))->addChild(board);

    if (spritePowerTray != nullptr) {
        spritePowerTray->setVisible(false);
    }
    const float contentScale = director->getContentScaleFactor();
    if (textCounter != nullptr) {
        textCounter->setScale(kCounterScale * contentScale);
    }
    game_counters::followGrowth(this, this, board);
    labelScoreScale = kScoreScale * contentScale;
    if (labelScore != nullptr) {
        labelScore->setScale(labelScoreScale);
        labelScore->setString("0");
    }

    const engine::Size content = nodeContent != nullptr ? nodeContent->getContentSize() : window;
    // The free height limits the board's width too. For content 640 by 960 with a top of 100 and a
    // bottom of 150, 960 - 10 - 100 - 150 leaves 700, so the content's width of 640 decides.
    float available = content.height - kBoardMargin;
    if (nodeTop != nullptr) {
        available -= NodeUtils::getScaledHeight(nodeTop);
    }
    if (nodeBottom != nullptr) {
        available -= NodeUtils::getScaledHeight(nodeBottom);
    }
    const float boardWidth = std::min(available, content.width);
    const float centerScale = nodeCenter != nullptr ? nodeCenter->getScale() : 1.0f;
    if (board->getContentSize().width > 0 && centerScale != 0) {
        // The board is scaled again by its centre panel, so the wanted width is divided by that
        // scale: 640 inside a panel at 0.5 has to be 1280.
        NodeUtils::setScaledWidthWithConstraint(board, boardWidth / centerScale);
    }
}

void GameLayer::onEnter() {
    BaseLayer::onEnter();
    // Back on stage the slide out is over, so a later game end may open the result screen again.
    leavingForResult = false;
    if (adsBackground != nullptr) {
        const engine::Size banner = AdsManager::getInstance()->getBannerSize();
        adsBackground->setPreferredSize(
            engine::Size(engine::Director::getInstance()->getWinSize().width,
                         banner.height + kBannerStripExtra));
        adsBackground->setScale(1.0f);
        if (nodeBottom != nullptr) {
            // Lifts the bottom panel clear of the banner strip: a banner 50 high gives a strip of
            // 52, and the panel starts at y 52.
            nodeBottom->setPositionY(adsBackground->getContentSize().height);
        }
    }
}

void GameLayer::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    // The callback comes at the end of the slide, and it is onEnterSlideDone(), not this method,
    // that starts the board.
    doEnterAnim(firstEnter, engine::CallFunc::create([this] { onEnterSlideDone(); }));
    firstEnter = false;
    if (board != nullptr) {
        // What the turn left pending goes into the model before the board is rebuilt from it.
        board->completePendingSteps();
        board->setGame(game);
        // startDailyChallenge() fills its game after setGame() may already have drawn it, so the
        // board is rebuilt here.
        board->reloadBoard();
        // A resumed daily game's recording goes in after the board has its game. The reset makes
        // this happen once, so coming back from the pause dialog does not hand it over again.
        if (resumedRecording) {
            board->getTurnEngine().resumeRecording(std::move(*resumedRecording));
            resumedRecording.reset();
        }
    }
    updateMode();
    updateScore();
    updateCounter();
    daily_tag::showUnder(nodeTop, daily);
    showPostedToast();
}

void GameLayer::onExit() {
    keepGameInProgress();
    BaseLayer::onExit();
}

// Returns whether the game was saved. Pending steps are finished first, so that what is saved is a
// whole turn and not the middle of one. A daily game is kept as its replay, an ordinary one
// through autoSave.
bool GameLayer::keepGameInProgress() {
    if (game == nullptr || hasEndedGame()) {
        return false;
    }
    if (board != nullptr) {
        board->completePendingSteps();
    }
    // Completing the turn may have ended the game.
    if (hasEndedGame()) {
        return false;
    }
    return daily ? keepDailyInProgress() : autoSave.write(game);
}

bool GameLayer::keepDailyInProgress() {
    if (!daily || board == nullptr || hasEndedGame()) {
        return false;
    }
    const std::optional<Replay> soFar = board->getTurnEngine().recordingSoFar();
    // Without a recording nothing is written and the result is false.
    return soFar && ReplayShelf().keepDailyInProgress(*soFar);
}

void GameLayer::onEnterSlideDone() {
    // The player may have left before the slide ended; starting the board then would run the clock
    // on a screen that is going.
    if (isLeaving()) {
        return;
    }
    if (resultPending) {
        resultPending = false;
        showResultScreen();
        return;
    }
    if (board != nullptr) {
        board->start();
    }
}

void GameLayer::setGame(Game* next) {
    // Setting the same game again does nothing, so a caller that has changed that game must reload
    // the board itself, as restartGame() does.
    if (next == game) {
        return;
    }
    game = next;
    // The board never goes on with a game this screen has let go (nor with its pending steps).
    if (board != nullptr) {
        board->setGame(game);
        board->reloadBoard();
    }
}

void GameLayer::updateMode() {
    if (game == nullptr || spriteMode == nullptr || spriteMode->getParent() == nullptr) {
        return;
    }
    const char* image = screens::modeBadgeImage(game->getGameMode());
    engine::Sprite* badge = image != nullptr ? engine::Sprite::create(image) : nullptr;
    if (badge == nullptr) {
        return;
    }
    badge->setAnchorPoint(spriteMode->getAnchorPoint());
    badge->setPosition(spriteMode->getPosition());
    // The new badge is added before the old one goes, because the parent is reached through the
    // old one. spriteMode then points to the new badge, so the next call replaces that.
    spriteMode->getParent()->addChild(badge);
    spriteMode->removeFromParent();
    spriteMode = badge;
}

void GameLayer::updateScore() {
    if (game == nullptr || labelScore == nullptr) {
        return;
    }
    labelScore->setString(Languages::formatNumber(game->getScore()));
    // Worked out anew each time, so a score that got shorter again is shown at its own size.
    const float width = labelScore->getContentSize().width;
    const float parentScale =
        labelScore->getParent() != nullptr ? labelScore->getParent()->getScale() : 1.0f;
    // Dividing by the parent's scale cancels it out. With a parent scale of 1, a text twice
    // kScoreWidth wide gets scale 0.5, which brings it down to kScoreWidth.
    if (width >= kScoreWidth && parentScale != 0) {
        labelScore->setScale(kScoreWidth / (width * parentScale));
    } else {
        labelScore->setScale(labelScoreScale);
    }
}

void GameLayer::updateCounter() {
    if (game == nullptr || textCounter == nullptr) {
        return;
    }
    std::string text = engine::formatString("%d", game->getCounter());
    const GameMode mode = game->getGameMode();
    // These two modes show the time played, so 3725 seconds become 01:02:05; the others show the
    // plain counter.
    if (mode == EndlessMode || mode == ActionMode) {
        const int d = game->getDuration();
        text = engine::formatString("%02d:%02d:%02d", d / 3600, (d / 60) % 60, d % 60);
    }
    textCounter->setString(text);
    game_counters::refresh(
        this, textCounter, *game,
        kCounterScale * engine::Director::getInstance()->getContentScaleFactor());
}

void GameLayer::displayNextBalls() {
    if (game == nullptr || spriteNextBalls == nullptr) {
        return;
    }
    std::vector<int> colors;
    for (int i = 0; i < game->getNextBallCount(); ++i) {
        colors.push_back(game->getNextBallColor(i));
    }
    spriteNextBalls->displayNextBalls(colors);
}

void GameLayer::showPauseDialog() {
    const bool leaves = goForward([this] {
        engine::Scene* pause = PauseLayer::scene();
        if (auto* dialog = screens::screenOf<PauseLayer>(pause)) {
            dialog->setGameLayer(this);
        }
        return pause;
    });
    // Not a tick more once the player has asked for the pause.
    if (leaves && board != nullptr) {
        board->pause();
    }
}

void GameLayer::showResultScreen() {
    if (isLeaving()) {
        // Sliding out for the pause dialog: the result screen opens when the player is back.
        // Sliding out for the result screen already: once is enough.
        if (!leavingForResult) {
            resultPending = true;
        }
        return;
    }
    if (board != nullptr) {
        board->pause();
        // Only this game's own record: a game loaded from a slot has none.
        finishedReplay = board->getTurnEngine().takeReplay();
        if (finishedReplay) {
            if (daily) {
                ReplayShelf().keepDaily(*finishedReplay);
            } else {
                ReplayShelf().keep(*finishedReplay);
            }
        }
    }
    AudioManager::sharedAudioManager()->stopMusic();
    AudioManager::sharedAudioManager()->playEffect(SfxGameEnd);
    const GameMode mode = game != nullptr ? game->getGameMode() : MoveMode;
    // The kept copy goes with the end of the game, or an ended game would still be found as one in
    // progress.
    if (daily) {
        ReplayShelf().dropDailyInProgress(mode);
    } else {
        Persistence::sharedInstance()->removeSaveGame(mode, 0);
    }
    // Read now and copied into the scene maker, so the result shown does not depend on the game at
    // the time the maker runs.
    const int score = game != nullptr ? game->getScore() : 0;
    // Remembers that this slide out is for the result, which tells a second call during it from a
    // game end during the slide to the pause dialog.
    leavingForResult = goForward(
        [this, score] {
            engine::Scene* result =
                SceneFileUtils::sharedUtils()->openScene(ResultScreen::kSceneFile);
            if (auto* screen = screens::screenOf<ResultScreen>(result)) {
                screen->setGameLayer(this);
                screen->setScore(score);
            }
            return result;
        },
        false);
}

void GameLayer::restartGame() {
    const GameMode mode = game != nullptr ? game->getGameMode() : MoveMode;
    // The seed is set before the game is created and filled, so a restarted daily game begins from
    // the same random state as the first try.
    if (daily) {
        random_state::set(daily->seed());
    }
    setGame(Game::create(mode));
    resultPending = false;
    if (game != nullptr) {
        game->generateDefault();
    }
    autoSave.restarted(game);
    // setGame() above drew the new game before generateDefault() had filled it, so the board has
    // to be rebuilt.
    if (board != nullptr) {
        board->setGame(game);
        board->reloadBoard();
    }
    updateMode();
    updateScore();
    updateCounter();
    AudioManager::sharedAudioManager()->playMusic(MusicGame);
}

void GameLayer::startDailyChallenge(const DailyChallenge& challenge) {
    daily = challenge;
    random_state::set(challenge.seed());
    setGame(Game::create(challenge.mode));
    if (game != nullptr) {
        game->generateDefault();
    }
}

void GameLayer::resumeDailyChallenge(daily_progress::Resumed resumed) {
    daily = resumed.challenge;
    setGame(resumed.game);
    // Held until onEnterTransitionDidFinish(), where the board has been given the game it belongs
    // to.
    resumedRecording = std::move(resumed.soFar);
}

void GameLayer::setUndoEnabled(bool enabled) {
    if (buttonUndo != nullptr) {
        buttonUndo->setEnabled(enabled);
    }
}

void GameLayer::completeTurn() {
    if (board != nullptr) {
        board->completePendingSteps();
    }
}

void GameLayer::onUndoClicked(engine::Ref*, engine::ControlEvent) {
    if (isLeaving()) {
        return;
    }
    playPressEffect();
    if (board != nullptr) {
        board->undoGame();
    }
}

void GameLayer::onPauseClicked(engine::Ref*, engine::ControlEvent) {
    showPauseDialog();
}

void GameLayer::onHintClicked(engine::Ref*, engine::ControlEvent) {
    if (isLeaving()) {
        return;
    }
    playPressEffect();
    if (board != nullptr) {
        board->showHint();
    }
}

void GameLayer::onGOClicked(engine::Ref*, engine::ControlEvent) {
    // A press while the screen already slides out for another screen changes nothing.
    if (isLeaving() || ConfirmLayer::openOver(this) != nullptr) {
        return;
    }
    // The flag sits beside the preview: a stray tap must not end the game. The clock waits
    // while the player reads.
    const bool ticking = board != nullptr && board->isTimerRunning();
    if (ticking) {
        board->pause();
    }
    // Restarts the clock only if it ran before the question, so a board that was already paused
    // stays paused.
    const auto resume = [this, ticking] {
        if (ticking && board != nullptr && !isLeaving()) {
            board->start();
        }
    };
    const ConfirmLayer::Question question{
        engine::translate("End this game?"), engine::translate("Your score counts."),
        engine::translate("Keep playing"), engine::translate("End game")};
    if (ConfirmLayer::ask(
            this, question,
            [this] {
                // The screen may have begun to leave while the question stood, and then the game
                // is left as it is.
                if (!isLeaving()) {
                    endGameWhy(game, GameEnd::PlayerEnded);
                    showResultScreen();
                }
            },
            resume) == nullptr) {
        // ask() gives null here when the card cannot be built; neither handler runs then, so the
        // clock is restarted directly.
        resume();
    }
}
