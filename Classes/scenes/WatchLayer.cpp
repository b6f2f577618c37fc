/*
 * Plays a recorded game on the game screen's own scene. watch checks the recording, builds that
 * scene with WatchLayer standing in for GameLayer, and passes the replay to a ReplayPlayer that
 * feeds the board. The buttons act on the player, while applySpeed turns its state into the
 * scheduler's time scale. Time scale, random state and music are shared with the rest of the
 * program, so each is put back: the scale on exit, close and destruction, the random state in the
 * destructor, the music in close.
 */
#include "scenes/WatchLayer.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scenefile/NodeLoaderLibrary.h"
#include "engine/scenefile/SceneFileReader.h"
#include "engine/text/Translator.h"
#include "engine/ui/Scale9Sprite.h"
#include "model/Game.h"
#include "model/RandomState.h"
#include "model/ReplayCheck.h"
#include "scenes/BaseLayer.h"
#include "scenes/ClassLoader.h"
#include "scenes/DailyTag.h"
#include "scenes/SceneFileUtils.h"
#include "scenes/ScreenHelpers.h"
#include "sprites/BoardSprite.h"
#include "sprites/ToastSprite.h"
#include "state/ReplayPlayer.h"
#include "storage/AudioManager.h"
#include "utils/NodeUtils.h"

namespace {

// Registered in scene() under the name "GameLayer", so the game's scene file yields a WatchLayer.
class WatchLayerLoader : public ClassLoader<WatchLayerLoader, WatchLayer, engine::LayerLoader> {};

constexpr const char* kPausePicture = "button_pause.png";
constexpr const char* kPausePressed = "button_pause_pressed.png";
// The game's own play button, drawn smaller: the one that goes on.
constexpr const char* kResumePicture = "button_play.png";
constexpr const char* kResumePressed = "button_play_pressed.png";
constexpr const char* kFont = "arial_bold.ttf";
// The tag under the top bar saying the game shown is a recording.
constexpr const char* kWatchingText = "Watching a replay";
constexpr const char* kWatchingTagName = "tagWatching";
constexpr float kSpeedFontSize = 17.0f;
constexpr float kStatusFontSize = 16.0f;
const engine::Size kIconButton(40, 40);
const engine::Size kSpeedButton(56, 40);
const engine::Rect kButtonInsets(16, 16, 16, 16);
const engine::Rect kPillInsets(18, 0, 12, 36);
constexpr float kPillHeight = 36.0f;
constexpr float kPillPadding = 16.0f;
constexpr int kStatusZOrder = 50;
const engine::Color3B kText(255, 247, 234);

void setPictures(engine::Button* button, const char* normal, const char* pressed,
                 const engine::Size& size = kIconButton) {
    // A missing button is let pass, since togglePause hands over the menu button untested.
    if (button == nullptr) {
        return;
    }
    button->setBackgroundSpriteForState(NodeUtils::createWholePicture(normal),
                                        engine::ControlState::Normal);
    button->setBackgroundSpriteForState(NodeUtils::createWholePicture(pressed),
                                        engine::ControlState::Highlighted);
    button->setPreferredSize(size);
}

// A button of the bottom bar in the place of one the game has there (which goes).
engine::Button* takePlaceOf(engine::Node* taken, engine::Button* button) {
    if (button == nullptr) {
        return nullptr;
    }
    // Without a node to replace, the button is returned but has no parent, so it is not on the
    // screen.
    if (taken != nullptr && taken->getParent() != nullptr) {
        button->setPosition(taken->getPosition());
        taken->getParent()->addChild(button);
        // The old node is only hidden, so it stays in the tree for code that still looks it up.
        taken->setVisible(false);
    }
    return button;
}

std::string speedText(int times) {
    return std::to_string(times) + "\xC3\x97";  // "2×"
}

}  // namespace

// Returns false when the screen is already leaving or the recording is missing or refused;
// otherwise the answer is that of goForward.
bool WatchLayer::watch(BaseLayer* from, const std::optional<Replay>& replay) {
    if (from == nullptr || from->isLeaving()) {
        return false;
    }
    bool playable = replay.has_value();
    if (playable) {
        // Checking plays the game through the ball generator; the player's own game must not
        // notice.
        const uint64_t before = random_state::current();
        const ReplayVerdict verdict = checkReplay(*replay);
        // Put back before the verdict is looked at, so a refused recording leaves no trace in the
        // generator either.
        random_state::set(before);
        playable = verdict.valid;
        if (!playable) {
            engine::logWarning("Replay refused: %s", verdict.fault.c_str());
        }
    }
    if (!playable) {
        ToastSprite::show(from, engine::translate("This replay cannot be played"), nullptr,
                          from->toastBottom());
        return false;
    }
    // The function holds the replay by reference, so goForward has to run it before watch returns.
    return from->goForward([&replay] {
        engine::Scene* made = scene();
        WatchLayer* layer = screens::screenOf<WatchLayer>(made);
        // Null tells goForward that there is no screen to go to.
        if (layer == nullptr) {
            return static_cast<engine::Scene*>(nullptr);
        }
        layer->setReplay(*replay);
        return made;
    });
}

// An empty path stands for no replay: no file is read, and watch answers with its toast.
bool WatchLayer::watchFile(BaseLayer* from, const std::string& path) {
    return watch(from, path.empty() ? std::nullopt : Replay::readFromFile(path));
}

engine::Scene* WatchLayer::scene() {
    // The game's own loaders, with this screen in the game screen's place.
    SceneFileUtils::sharedUtils();
    engine::NodeLoaderLibrary* shared = engine::NodeLoaderLibrary::getInstance();
    // A library of its own, because the shared one has to go on making the normal game screen.
    engine::NodeLoaderLibrary* library = engine::NodeLoaderLibrary::create();
    if (shared == nullptr || library == nullptr) {
        return nullptr;
    }
    for (const std::string& name : shared->getClassNames()) {
        library->registerNodeLoader(name, shared->getNodeLoader(name));
    }
    // Has to follow the loop, which would otherwise put the game's own loader back under this
    // name.
    library->registerNodeLoader("GameLayer", WatchLayerLoader::loader());
    engine::SceneFileReader* reader = engine::SceneFileReader::create(library);
    return reader != nullptr ? reader->createSceneWithNodeGraphFromFile("GameLayer") : nullptr;
}

WatchLayer* WatchLayer::create() {
    return engine::createAutoreleased<WatchLayer>();
}

WatchLayer::~WatchLayer() {
    if (player != nullptr) {
        // The board must not go on calling a player whose screen is being destroyed.
        player->detach();
    }
    engine::Director::getInstance()->getScheduler()->setTimeScale(1.0f);
    // A flag is needed because no value of the state itself could mean "not taken": a layer that
    // never got a replay must not set the generator.
    if (randomTaken) {
        random_state::set(randomBefore);
    }
}

void WatchLayer::onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) {
    // Read before the base class runs, which may start the game's music; close needs the track
    // from before.
    const AudioResource playing = AudioManager::sharedAudioManager()->getCurrentMusic();
    GameLayer::onNodeLoaded(node, loader);
    musicBefore = static_cast<int>(playing);
    // Comes after the base class, because the controls take the places of nodes it has set up.
    buildControls();
}

void WatchLayer::onEnter() {
    GameLayer::onEnter();
    // onExit has set the scale back to 1, so a screen entered again needs its speed once more.
    applySpeed();
}

void WatchLayer::onExit() {
    // The scheduler is shared: left at 2, it would run the next screen at double speed.
    engine::Director::getInstance()->getScheduler()->setTimeScale(1.0f);
    GameLayer::onExit();
}

// Works out the scale from the player's state, so it has to be called after each change of pause,
// speed or end. At speed 2 the scale is 2 while playing, but 1 when paused, finished, leaving or
// off screen.
void WatchLayer::applySpeed() {
    const bool playing = player != nullptr && !player->isPaused() && !player->isFinished() &&
                         !isLeaving() && isRunning();
    engine::Director::getInstance()->getScheduler()->setTimeScale(
        playing ? static_cast<float>(player->getSpeed()) : 1.0f);
}

void WatchLayer::buildControls() {
    setUndoEnabled(false);
    // Made without a title; setPictures gives it its looks afterwards.
    buttonClose = takePlaceOf(getUndoButton(), engine::Button::create(nullptr, nullptr));
    if (buttonClose != nullptr) {
        setPictures(buttonClose, "button_back.png", "button_back_pressed.png");
        buttonClose->setName("buttonWatchClose");
        buttonClose->addTargetWithActionForControlEvents(
            this, [this](engine::Ref*, engine::ControlEvent) { close(); },
            engine::ControlEvent::TouchUpInside);
    }
    engine::Node* finish = screens::findNamed(this, "buttonFinish");
    // Starts at the label for speed 1; nextSpeed rewrites it from the player.
    auto* speed = engine::Button::create(speedText(1), kFont, kSpeedFontSize);
    if (speed != nullptr) {
        speed->setBackgroundSpriteForState(
            engine::Scale9Sprite::create("button_secondary.png", kButtonInsets),
            engine::ControlState::Normal);
        speed->setBackgroundSpriteForState(
            engine::Scale9Sprite::create("button_secondary_pressed.png", kButtonInsets),
            engine::ControlState::Highlighted);
        speed->setPreferredSize(kSpeedButton);
        speed->addTargetWithActionForControlEvents(
            this, [this](engine::Ref*, engine::ControlEvent) { nextSpeed(); },
            engine::ControlEvent::TouchUpInside);
    }
    buttonSpeed = takePlaceOf(finish, speed);
    if (buttonSpeed != nullptr) {
        buttonSpeed->setName("buttonWatchSpeed");
    }

    // Watching is no time for advice: the hint button goes, and a tag says what is shown.
    if (engine::Node* hint = screens::findNamed(this, "buttonHint")) {
        hint->setVisible(false);
    }
    daily_tag::showTextUnder(getNodeTop(), engine::translate(kWatchingText), kWatchingTagName);

    // The status over the board: a pill with a word, so it reads without colour or sound.
    engine::Node* centre = getNodeCenter() != nullptr ? getNodeCenter() : this;
    nodeStatus = engine::Scale9Sprite::create("toast.png", kPillInsets);
    labelStatus = engine::Label::create("", kFont, kStatusFontSize);
    // Pill and label are of use only together; showStatus does nothing unless both exist.
    if (nodeStatus != nullptr && labelStatus != nullptr) {
        labelStatus->setColor(kText);
        labelStatus->setName("labelWatchStatus");
        nodeStatus->addChild(labelStatus);
        // Hidden until showStatus has a word to show.
        nodeStatus->setVisible(false);
        if (getBoard() != nullptr) {
            // Taken over unchanged, so the pill lies on the board as long as the board, too, is
            // placed in the centre node's coordinates.
            nodeStatus->setPosition(getBoard()->getPosition());
        }
        centre->addChild(nodeStatus, kStatusZOrder);
    }
}

// Catches the names of the game's controls that mean something else here and leaves the others to
// GameLayer.
engine::Button::Handler WatchLayer::onResolveControlCallback(engine::Ref* target,
                                                             const char* name) {
    if (target == this && name != nullptr) {
        const std::string wanted = name;
        if (wanted == "onPauseClicked") {
            return [this](engine::Ref*, engine::ControlEvent) { togglePause(); };
        }
        // A recording is not played: no undo, no end.
        if (wanted == "onUndoClicked" || wanted == "onGOClicked") {
            // A handler that does nothing, not an empty one: the name is settled here and never
            // reaches GameLayer.
            return [](engine::Ref*, engine::ControlEvent) {};
        }
    }
    return GameLayer::onResolveControlCallback(target, name);
}

// Meant for a loaded layer, once: without a board nothing is changed, and a second call would save
// the generator state the first replay left as the one to restore.
void WatchLayer::setReplay(Replay replay) {
    if (getBoard() == nullptr) {
        return;
    }
    randomBefore = random_state::current();
    randomTaken = true;
    // The start is taken from the replay before std::move gives the replay away.
    Game* start = ReplayPlayer::startOf(replay);
    // The feeder first: a board fed from outside records nothing.
    player = ReplayPlayer::create(getBoard(), std::move(replay));
    if (player == nullptr || start == nullptr) {
        return;
    }
    // Set before the game starts, so that even a very short replay reports its end.
    player->setOnFinished([this] { replayEnded(); });
    addChild(player);
    setGame(start);
}

// Does nothing once the replay has ended or the screen is leaving.
void WatchLayer::togglePause() {
    if (player == nullptr || player->isFinished() || isLeaving()) {
        return;
    }
    playPressEffect();
    player->setPaused(!player->isPaused());
    applySpeed();
    const bool paused = player->isPaused();
    // The button shows what the next tap will do: play while paused, pause while playing.
    setPictures(getButtonMenu(), paused ? kResumePicture : kPausePicture,
                paused ? kResumePressed : kPausePressed);
    showStatus();
}

// Works during a pause as well: the label changes at once, while applySpeed keeps the scale at 1
// until playing goes on.
void WatchLayer::nextSpeed() {
    if (player == nullptr || isLeaving()) {
        return;
    }
    playPressEffect();
    player->setSpeed(player->nextSpeed());
    applySpeed();
    if (buttonSpeed != nullptr) {
        buttonSpeed->setTitle(speedText(player->getSpeed()));
    }
}

void WatchLayer::close() {
    if (isLeaving()) {
        return;
    }
    if (player != nullptr && !player->isFinished()) {
        // Stops the moves while the screen slides out.
        player->setPaused(true);
    }
    // The slide out at its own pace.
    engine::Director::getInstance()->getScheduler()->setTimeScale(1.0f);
    AudioManager* audio = AudioManager::sharedAudioManager();
    // A negative value means no track was noted. A track that is already playing is left alone, so
    // it does not start over.
    if (musicBefore >= 0 && audio->getCurrentMusic() != static_cast<AudioResource>(musicBefore)) {
        audio->playMusic(static_cast<AudioResource>(musicBefore));
    }
    goBack();
}

// Where the game would open its pause dialog, watching simply ends.
void WatchLayer::showPauseDialog() {
    close();
}

// The end of the game goes to the player instead of a result screen; replayEnded is the callback
// set for its finish.
void WatchLayer::showResultScreen() {
    if (player != nullptr) {
        player->finish();
    }
}

void WatchLayer::replayEnded() {
    // The player counts as finished by now, so this brings the scale back to 1.
    applySpeed();
    AudioManager::sharedAudioManager()->playEffect(SfxGameEnd);
    // Nothing is left to pause: the button goes rather than doing nothing.
    if (engine::Button* pause = getButtonMenu()) {
        pause->setEnabled(false);
        pause->setVisible(false);
    }
    showStatus();
}

void WatchLayer::showStatus() {
    if (nodeStatus == nullptr || labelStatus == nullptr || player == nullptr) {
        return;
    }
    // The end is tested before the pause, so it wins if both hold. While playing there is no text
    // and the pill is hidden.
    const char* text = player->isFinished() ? "End of the replay"
                       : player->isPaused() ? "Paused"
                                            : nullptr;
    nodeStatus->setVisible(text != nullptr);
    if (text == nullptr) {
        return;
    }
    engine::showCodeText(labelStatus, engine::translate(text));
    // Padding goes on both sides: a text 90 wide makes a pill of 90 + 2 * 16 = 122, with the label
    // centred at 61.
    const float width = labelStatus->getContentSize().width + 2 * kPillPadding;
    // The cast relies on buildControls having stored a Scale9Sprite in nodeStatus; another kind of
    // node there would need a change here.
    auto* pill = static_cast<engine::Scale9Sprite*>(nodeStatus.get());
    pill->setPreferredSize(engine::Size(width, kPillHeight));
    labelStatus->setPosition(width / 2, kPillHeight / 2);
}
