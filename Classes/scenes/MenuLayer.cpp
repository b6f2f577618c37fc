/*
 * Runs the main menu: choosing a mode slides in play, load and daily buttons, and pressing one
 * opens a game or the load screen for that mode. The scene file's nodes are bound first, then
 * setupScreen builds a spare for each button; every mode change brings the spare in, sends the
 * other out and swaps the two pointers. gameMode is the state shared by the captions, the slide
 * and the presses, and extrasVisible decides how the folding items end up. New screens are built
 * in functions passed to goForward, which return null when no usable scene could be made.
 */
#include "scenes/MenuLayer.h"

#include <string>
#include <utility>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBackIn.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/Translator.h"
#include "engine/ui/Menu.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Sprite.h"
#include "model/DailyChallenge.h"
#include "model/Game.h"
#include "scenes/ConfirmLayer.h"
#include "scenes/DailyProgress.h"
#include "scenes/GameLayer.h"
#include "scenes/LoadLayer.h"
#include "scenes/MemberBinding.h"
#include "scenes/MenuCaptions.h"
#include "scenes/SceneFileUtils.h"
#include "scenes/ScreenHelpers.h"
#include "scenes/SettingsLayer.h"
#include "services/AdsManager.h"
#include "services/GameServiceController.h"
#include "services/GameServiceManager.h"
#include "sorvel/GameConfig.h"
#include "sprites/LogoSprite.h"
#include "storage/AudioManager.h"
#include "storage/Persistence.h"

namespace {

constexpr float kBannerStripExtra = 2.0f;
// How far right of the Extra item the folded-out items stand: 34 x index + 42.
constexpr float kExtraStep = 34.0f;
// The items at index 0, 1 and 2 stand 42, 76 and 110 to the right of the Extra item.
constexpr float kExtraFirst = 42.0f;

engine::Director* director() {
    return engine::Director::getInstance();
}

GameServiceController* gameService() {
    return GameServiceManager::getInstance()->getController();
}

// Tells whether the address was opened, false when there is no application, so that a caller can
// try another address.
bool openAddress(const std::string& address) {
    engine::Application* app = engine::Application::getInstance();
    return app != nullptr && app->openURL(address);
}

// The order is that of the fields of MenuButtons. All of them have the same type, so two exchanged
// entries would still compile and put captions on the wrong buttons.
menu_captions::MenuButtons buttonsOf(const MenuLayer& menu) {
    return {menu.getButtonPlay(),      menu.getSpareButtonPlay(), menu.getButtonLoad(),
            menu.getSpareButtonLoad(), menu.getButtonDaily(),     menu.getSpareButtonDaily()};
}

}  // namespace

engine::Scene* MenuLayer::scene() {
    engine::log("MenuLayer::scene");
    return SceneFileUtils::sharedUtils()->openScene("MenuLayer");
}

MenuLayer* MenuLayer::create() {
    return engine::createAutoreleased<MenuLayer>();
}

bool MenuLayer::init() {
    if (!BaseLayer::init()) {
        return false;
    }
    // Move is the starting mode, but its menu item is not disabled here, so it can be the first
    // one pressed; doSelectModeAnim treats that press as a first choice.
    gameMode = MoveMode;
    extrasVisible = false;
    adsBackground = nullptr;
    screens::listenForBackKey(this, [this] { quit(); });
    AdsManager::getInstance()->showInterstitialAdAppStart();
    AdsManager::getInstance()->showBannerAd();
    return true;
}

bool MenuLayer::onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) {
    // The base class gets the name first and keeps the nodes it knows, such as those setupScreen
    // reads as nodeTop and nodeCenter.
    if (BaseLayer::onAssignMember(target, memberName, node)) {
        return true;
    }
    if (target != this) {
        return false;
    }
    // The chain stops at the first matching name. A match counts even when the node is of the
    // wrong kind: the member is then null, which is why later code checks these members before
    // using them.
    if (bindMember("spriteLogo", memberName, node, spriteLogo) ||
        bindMember("itemExtra", memberName, node, itemExtra) ||
        bindMember("itemSettings", memberName, node, itemSettings) ||
        bindMember("itemShop", memberName, node, itemShop) ||
        bindMember("itemTrophies", memberName, node, itemTrophies) ||
        bindMember("itemRank", memberName, node, itemRank) ||
        bindMember("itemFacebook", memberName, node, itemFacebook) ||
        bindMember("itemTwitter", memberName, node, itemTwitter) ||
        bindMember("itemRate", memberName, node, itemRate) ||
        bindMember("menuMode", memberName, node, menuMode) ||
        bindMember("buttonPlay", memberName, node, buttonPlay) ||
        bindMember("buttonLoad", memberName, node, buttonLoad) ||
        bindMember("buttonDaily", memberName, node, buttonDaily)) {
        return true;
    }
    // The strip is the scene's to keep; the menu only lays it out.
    return bindMemberAt("adsBackground", memberName, node, adsBackground, __FILE__, __func__,
                        __LINE__);
}

engine::MenuItem::Callback MenuLayer::onResolveMenuItemCallback(engine::Ref* target,
                                                                const char* name) {
    return screens::resolveItem<MenuLayer>(
        this, target, name,
        {
            {"onMoveModeClicked", &MenuLayer::onMoveModeClicked},
            {"onTimeModeClicked", &MenuLayer::onTimeModeClicked},
            {"onEndlessModeClicked", &MenuLayer::onEndlessModeClicked},
            {"onActionModeClicked", &MenuLayer::onActionModeClicked},
            {"onSettingsClicked", &MenuLayer::onSettingsClicked},
            {"onShopClicked", &MenuLayer::onShopClicked},
            {"onTrophiesClicked", &MenuLayer::onTrophiesClicked},
            {"onRankingClicked", &MenuLayer::onRankingClicked},
            {"onTwitterClicked", &MenuLayer::onTwitterClicked},
            {"onFacebookClicked", &MenuLayer::onFacebookClicked},
            {"onRatingClicked", &MenuLayer::onRatingClicked},
            {"onExtraClicked", &MenuLayer::onExtraClicked},
        });
}

engine::Button::Handler MenuLayer::onResolveControlCallback(engine::Ref* target, const char* name) {
    return screens::resolveControl<MenuLayer>(this, target, name,
                                              {
                                                  {"onPlayClicked", &MenuLayer::onPlayClicked},
                                                  {"onLoadClicked", &MenuLayer::onLoadClicked},
                                                  {"onDailyClicked", &MenuLayer::onDailyClicked},
                                              });
}

void MenuLayer::onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) {
    BaseLayer::onNodeLoaded(node, loader);
    engine::log("MenuLayer::onNodeLoaded");
    // setupScreen reads the members filled by onAssignMember. Run before they are bound, it would
    // find no buttons, log the warning and make no spares.
    setupScreen();
}

void MenuLayer::setupScreen() {
    engine::log("MenuLayer::setupScreen");
    if (spriteLogo != nullptr && nodeTop != nullptr) {
        // The scene file's logo only marks the place. Its position is read before it is removed,
        // and it stays on screen if the animated logo cannot be made.
        if (LogoSprite* logo = LogoSprite::create()) {
            logo->setPosition(spriteLogo->getPosition());
            nodeTop->addChild(logo);
            spriteLogo->removeFromParent();
            spriteLogo = static_cast<engine::Sprite*>(logo);
            logo->startAnim();
        }
    }
    setExtrasVisible(false);
    if (buttonPlay == nullptr || buttonLoad == nullptr || nodeCenter == nullptr ||
        nodeContent == nullptr) {
        // Without spares the later mode changes only switch the menu items; doSelectModeAnim
        // checks for the missing buttons and skips the slide.
        engine::logWarning("MenuLayer: the scene file has no play or load button; no mode slide");
        return;
    }
    spareButtonPlay = makeSpare(buttonPlay, "button_play.png", "button_play_pressed.png",
                                &MenuLayer::onPlayClicked);
    // Hiding the file's button is also a signal: doSelectModeAnim takes a hidden buttonPlay to
    // mean that no mode has been chosen yet.
    buttonPlay->setVisible(false);
    buttonLoad->setVisible(false);
    spareButtonLoad = makeSpare(buttonLoad, "button_load.png", "button_load_pressed.png",
                                &MenuLayer::onLoadClicked);
    // The daily button is optional. When the scene file lacks it, both of its pointers stay null
    // and the slide leaves that pair out.
    if (buttonDaily != nullptr) {
        spareButtonDaily = makeSpare(buttonDaily, "button_daily.png", "button_daily_pressed.png",
                                     &MenuLayer::onDailyClicked);
        buttonDaily->setVisible(false);
    }
    menu_captions::captionButtons(buttonsOf(*this));
}

// Builds a second button that looks and acts like the model, so that one can leave the screen
// while the other arrives. The model, nodeContent and nodeCenter must not be null; setupScreen
// checks this before the calls. The copy does not take over the model's visibility, so it starts
// visible but off screen.
engine::Button* MenuLayer::makeSpare(engine::Button* model, const char* normal, const char* pressed,
                                     void (MenuLayer::*handler)(engine::Ref*,
                                                                engine::ControlEvent)) {
    engine::Button* spare = engine::Button::create();
    if (spare == nullptr) {
        return nullptr;
    }
    spare->setBackgroundSpriteForState(engine::Scale9Sprite::create(normal),
                                       engine::ControlState::Normal);
    spare->setBackgroundSpriteForState(engine::Scale9Sprite::create(pressed),
                                       engine::ControlState::Highlighted);
    spare->addTargetWithActionForControlEvents(
        this,
        [this, handler](engine::Ref* sender, engine::ControlEvent event) {
            (this->*handler)(sender, event);
        },
        engine::ControlEvent::TouchUpInside);
    spare->setPreferredSize(model->getContentSize());
    spare->setAnchorPoint(model->getAnchorPoint());
    spare->setScale(model->getScale());
    // One screen width to the left of the file's button.
    spare->setPosition(model->getPositionX() - nodeContent->getContentSize().width,
                       model->getPositionY());
    spare->setName(model->getName());
    nodeCenter->addChild(spare);
    return spare;
}

void MenuLayer::onEnter() {
    BaseLayer::onEnter();
    const engine::Size banner = AdsManager::getInstance()->getBannerSize();
    engine::log("ads size height %f", static_cast<double>(banner.height));
    if (adsBackground != nullptr) {
        // The strip spans the window and is slightly taller than the banner: a banner 50 high
        // gives a strip of 52. The scale is set to 1 so that a scale from the scene file does not
        // alter that size.
        adsBackground->setPreferredSize(
            engine::Size(director()->getWinSize().width, banner.height + kBannerStripExtra));
        adsBackground->setScale(1.0f);
    }
    AudioManager::sharedAudioManager()->playMusic(MusicMenu);
    // captionButtons wrote the plain words only; this call brings in the stored scores and the
    // "Resume" captions each time the menu is entered.
    menu_captions::refresh(this, buttonsOf(*this), gameMode);
}

void MenuLayer::onMoveModeClicked(engine::Ref*) {
    chooseMode(MoveMode);
}

void MenuLayer::onTimeModeClicked(engine::Ref*) {
    chooseMode(TimeMode);
}

void MenuLayer::onActionModeClicked(engine::Ref*) {
    chooseMode(ActionMode);
}

void MenuLayer::onEndlessModeClicked(engine::Ref*) {
    chooseMode(EndlessMode);
}

// Handles every mode press. The old mode is remembered before gameMode changes, because its item
// must be enabled again and because the direction of the slide comes from comparing the two.
void MenuLayer::chooseMode(GameMode mode) {
    setExtrasVisible(false);
    const GameMode old = gameMode;
    gameMode = mode;
    menu_captions::refresh(this, buttonsOf(*this), gameMode);
    // Enabling the old item comes before updateMode, which disables the chosen one. When both are
    // the same mode, the opposite order would leave the chosen item pressable.
    setModeItemEnabled(old, true);
    // Modes are compared by their enum values: a higher one comes in from the right, a lower one
    // from the left. Choosing the same mode again counts as backward, except on the first choice,
    // which always comes from the right.
    updateMode(mode > old);
}

void MenuLayer::setModeItemEnabled(GameMode mode, bool enabled) {
    // The mode's value is used as the child index, so the items in the menu must stand in the
    // order of the GameMode values. The cast turns a negative value into a huge one, which this
    // check refuses too.
    if (menuMode == nullptr || static_cast<std::size_t>(mode) >= menuMode->getChildrenCount()) {
        return;
    }
    if (auto* item = dynamic_cast<engine::MenuItem*>(menuMode->getChildren().at(mode))) {
        item->setEnabled(enabled);
    }
}

void MenuLayer::updateMode(bool forward) {
    doSelectModeAnim(forward, nullptr);
}

// Slides the arriving buttons in and the present ones out by one window width, then marks the
// chosen mode's item. The action parameter is not used.
void MenuLayer::doSelectModeAnim(bool forward, engine::FiniteTimeAction*) {
    if (buttonPlay == nullptr || buttonLoad == nullptr || spareButtonPlay == nullptr ||
        spareButtonLoad == nullptr) {
        setModeItemEnabled(gameMode, false);
        return;
    }
    // Only the file's button, never the spare that takes its place, starts hidden.
    const bool firstTime = !buttonPlay->isVisible();
    const float width = director()->getWinSize().width;
    // With a window 320 wide, forward gives d = 320: the arriving button starts 320 to the right
    // and both move by -320. Backward gives d = -320, so everything runs the other way.
    const float d = firstTime || forward ? width : -width;
    auto slide = [d] {
        return engine::EaseBackOut::create(
            engine::MoveBy::create(kModeSlideSeconds, engine::Point(-d, 0)));
    };
    // This is checked before the pairs swap, while buttonLoad is still the file's hidden button.
    // The delay lasts as long as the slide, so the hidden buttons are shown only once they have
    // moved away.
    if (!buttonLoad->isVisible()) {
        runAction(engine::Sequence::create(
            engine::DelayTime::create(kModeSlideSeconds),
            engine::CallFunc::create([this] { setButtonPlayAndLoadVisible(); })));
    }
    // The spare comes in to land at x, the button on screen leaves; then they swap roles.
    const auto slidePair = [&](engine::RefPtr<engine::Button>& shown,
                               engine::RefPtr<engine::Button>& spare, float x) {
        if (shown == nullptr || spare == nullptr) {
            return;
        }
        // An unfinished slide would go on shifting the button from its new start. Setting a fixed
        // start also keeps errors of earlier slides from adding up: d + x moved by -d lands at x.
        spare->stopAllActions();
        spare->setPosition(d + x, shown->getPositionY());
        spare->runAction(slide());
        shown->stopAllActions();
        shown->runAction(slide());
        // The parameters refer to the members themselves, so after the swap buttonPlay, for
        // example, is the button arriving on screen and spareButtonPlay the one leaving.
        std::swap(shown, spare);
    };
    slidePair(buttonPlay, spareButtonPlay, kPlayX);
    slidePair(buttonLoad, spareButtonLoad, kLoadX);
    slidePair(buttonDaily, spareButtonDaily, kDailyX);

    setModeItemEnabled(gameMode, false);
}

// Shows all six, because the pairs have already been swapped when this runs and the hidden file
// buttons are by then the spares.
void MenuLayer::setButtonPlayAndLoadVisible() {
    for (engine::Button* button :
         {buttonPlay.get(), spareButtonPlay.get(), buttonLoad.get(), spareButtonLoad.get(),
          buttonDaily.get(), spareButtonDaily.get()}) {
        if (button != nullptr) {
            button->setVisible(true);
        }
    }
}

// Folds the items out of or back into the Extra item. The flag is set before anything else, since
// the functions called at the end of the moves read it. Folding items that are already hidden
// replays the move unseen, so callers need not check the state first.
void MenuLayer::setExtrasVisible(bool visible) {
    extrasVisible = visible;
    if (itemExtra == nullptr) {
        return;
    }
    const float home = itemExtra->getPositionX();
    engine::MenuItem* const items[] = {itemSettings, itemRank, itemTrophies};
    for (int i = 0; i < 3; ++i) {
        engine::MenuItem* item = items[i];
        // The offset depends on the index, so a missing item leaves a gap and the others keep
        // their places.
        if (item == nullptr) {
            continue;
        }
        const float offset = kExtraStep * static_cast<float>(i) + kExtraFirst;
        // Stopping the running sequence also drops its final call, so a quick second press cannot
        // have the earlier move change the item afterwards.
        item->stopAllActions();
        if (visible) {
            item->setVisible(true);
            // The start is set outright instead of continuing from a half-finished move, because
            // MoveBy is relative and the item would otherwise end beside its place.
            item->setPositionX(home);
            item->runAction(engine::Sequence::create(
                engine::EaseBackOut::create(
                    engine::MoveBy::create(kExtrasSeconds, engine::Point(offset, 0))),
                engine::CallFunc::create([this, item] { updateExtrasEnableability(item); })));
        } else {
            // A folding item stops taking presses at once but is hidden only at the end of the
            // move; an unfolding one is visible at once and enabled at the end.
            item->setEnabled(false);
            item->setPositionX(home + offset);
            item->runAction(engine::Sequence::create(
                engine::EaseBackIn::create(
                    engine::MoveBy::create(kExtrasSeconds, engine::Point(-offset, 0))),
                engine::CallFunc::create([this, item] { updateExtrasVisibility(item); })));
        }
    }
}

void MenuLayer::updateExtrasEnableability(engine::MenuItem* item) {
    item->setEnabled(extrasVisible);
}

void MenuLayer::updateExtrasVisibility(engine::MenuItem* item) {
    item->setVisible(extrasVisible);
}

void MenuLayer::onExtraClicked(engine::Ref*) {
    playPressEffect();
    extrasVisible = !extrasVisible;
    setExtrasVisible(extrasVisible);
}

void MenuLayer::onSettingsClicked(engine::Ref*) {
    goForward([] { return SettingsLayer::scene(); });
}

void MenuLayer::onShopClicked(engine::Ref*) {
    playPressEffect();
}

void MenuLayer::onTrophiesClicked(engine::Ref*) {
    playPressEffect();
    gameService()->showAchievements();
}

void MenuLayer::onRankingClicked(engine::Ref*) {
    playPressEffect();
    gameService()->showLeaderboards();
}

void MenuLayer::onTwitterClicked(engine::Ref*) {
    playPressEffect();
    setExtrasVisible(false);
}

void MenuLayer::onRatingClicked(engine::Ref*) {
    playPressEffect();
    setExtrasVisible(false);
    openAddress(std::string(sorvel::config::kStoreAddress) +
                "/store/apps/details?id=" + sorvel::config::kPackageId);
}

void MenuLayer::onFacebookClicked(engine::Ref*) {
    playPressEffect();
    setExtrasVisible(false);
    // The social app's own link first; without the app, the page on the web.
    if (!openAddress(std::string("fb://page/") + sorvel::config::kSocialPageId)) {
        openAddress(std::string(sorvel::config::kSocialWebAddress) + sorvel::config::kSocialPageId);
    }
}

void MenuLayer::onPlayClicked(engine::Ref*, engine::ControlEvent) {
    if (isLeaving()) {
        return;
    }
    setExtrasVisible(false);
    startGame(gameMode);
}

void MenuLayer::onLoadClicked(engine::Ref*, engine::ControlEvent) {
    if (isLeaving()) {
        return;
    }
    setExtrasVisible(false);
    // The function passed on holds the mode of this press, not a reference to the member, so a
    // later change of gameMode cannot affect it.
    const GameMode mode = gameMode;
    goForward([mode] {
        engine::Scene* load = LoadLayer::scene();
        LoadLayer* screen = screens::screenOf<LoadLayer>(load);
        if (screen == nullptr) {
            return static_cast<engine::Scene*>(nullptr);
        }
        // The mode has to be set before the load screen is entered, because its onEnter shows the
        // slots.
        screen->setLoadMode(mode);
        return load;
    });
}

void MenuLayer::onDailyClicked(engine::Ref*, engine::ControlEvent) {
    if (isLeaving()) {
        return;
    }
    setExtrasVisible(false);
    startDailyChallenge(gameMode);
}

void MenuLayer::startDailyChallenge(GameMode mode) {
    // The day of the press: a game started just before midnight is that day's challenge. A
    // game of the mode's challenge kept in progress goes on, whichever day it is of.
    const DailyChallenge challenge = DailyChallenge::today(mode);
    // The kept game is tried first and a new challenge starts only when there is none. Either way
    // the screen must end up with a game, otherwise null is returned in place of the scene.
    goForward([challenge] {
        engine::Scene* game = GameLayer::scene();
        GameLayer* screen = screens::screenOf<GameLayer>(game);
        if (screen == nullptr) {
            return static_cast<engine::Scene*>(nullptr);
        }
        if (std::optional<daily_progress::Resumed> kept =
                daily_progress::open(challenge.mode, challenge.day)) {
            screen->resumeDailyChallenge(std::move(*kept));
        } else {
            screen->startDailyChallenge(challenge);
        }
        return screen->getGame() != nullptr ? game : nullptr;
    });
}

// Goes on with the game in slot 0 of the mode, or makes a new one when none can be opened.
void MenuLayer::startGame(GameMode mode) {
    goForward([mode] {
        engine::Scene* game = GameLayer::scene();
        GameLayer* screen = screens::screenOf<GameLayer>(game);
        if (screen == nullptr) {
            return static_cast<engine::Scene*>(nullptr);
        }
        if (Game* saved = Persistence::sharedInstance()->openGame(mode, 0)) {
            screen->setGame(saved);
        } else {
            screen->setGame(Game::create(mode));
            if (screen->getGame() == nullptr) {
                return static_cast<engine::Scene*>(nullptr);
            }
            // Only a new game is generated; one opened from storage is passed to the screen as it
            // came.
            screen->getGame()->generateDefault();
        }
        return game;
    });
}

// Reached through the back key set up in init. It only asks; the application ends in the function
// handed to the dialog, and a key press while the menu is already leaving does nothing.
void MenuLayer::quit() {
    engine::log("key back clicked");
    if (isLeaving()) {
        return;
    }
    const ConfirmLayer::Question question{engine::translate("Quit Sorvel?"),
                                          engine::translate("Your game in progress is kept."),
                                          engine::translate("Stay"), engine::translate("Quit")};
    ConfirmLayer::ask(this, question, [] { director()->end(); });
}
