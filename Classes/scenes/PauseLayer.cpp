/*
 * Turns the button names in the pause dialog's scene file into handlers that act on the game
 * screen underneath or on the scene stack. The opener passes that game screen in through
 * setGameLayer once the layer is made, as init clears the pointer. Restart and save leave the game
 * alone when it is null; resume, menu and settings do not use it.
 */
#include "scenes/PauseLayer.h"

#include "engine/scene/Scene.h"
#include "model/Game.h"
#include "scenes/LoadLayer.h"
#include "scenes/SceneFileUtils.h"
#include "scenes/ScreenHelpers.h"
#include "scenes/SettingsLayer.h"
#include "sprites/GameScreen.h"

engine::Scene* PauseLayer::scene() {
    return SceneFileUtils::sharedUtils()->openScene("PauseLayer");
}

PauseLayer* PauseLayer::create() {
    return engine::createAutoreleased<PauseLayer>();
}

bool PauseLayer::init() {
    if (!BaseLayer::init()) {
        return false;
    }
    gameLayer = nullptr;
    screens::listenForBackKey(
        this, [this] { onResumeClicked(this, engine::ControlEvent::TouchUpInside); });
    return true;
}

bool PauseLayer::onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) {
    BaseLayer::onAssignMember(target, memberName, node);
    return false;
}

engine::MenuItem::Callback PauseLayer::onResolveMenuItemCallback(engine::Ref*, const char*) {
    return {};
}

engine::Button::Handler PauseLayer::onResolveControlCallback(engine::Ref* target,
                                                             const char* name) {
    return screens::resolveControl<PauseLayer>(
        this, target, name,
        {
            {"onResumeClicked", &PauseLayer::onResumeClicked},
            {"onBackClicked", &PauseLayer::onResumeClicked},
            {"onRestartClicked", &PauseLayer::onRestartClicked},
            {"onMenuClicked", &PauseLayer::onMenuClicked},
            {"onSettingsClicked", &PauseLayer::onSettingsClicked},
            {"onSaveClicked", &PauseLayer::onSaveClicked},
        });
}

void PauseLayer::onResumeClicked(engine::Ref*, engine::ControlEvent) {
    goBack();
}

void PauseLayer::onRestartClicked(engine::Ref*, engine::ControlEvent) {
    restartBehind([this] {
        // Tested when the callback runs, not when the button is pressed.
        if (gameLayer != nullptr) {
            gameLayer->restartGame();
        }
    });
}

void PauseLayer::onMenuClicked(engine::Ref*, engine::ControlEvent) {
    // The automatic save stays, so the mode resumes from the menu (a daily challenge keeps its
    // own).
    goBackToMenu();
}

void PauseLayer::onSettingsClicked(engine::Ref*, engine::ControlEvent) {
    replaceWith([] { return SettingsLayer::scene(); });
}

void PauseLayer::onSaveClicked(engine::Ref*, engine::ControlEvent) {
    Game* game = gameLayer != nullptr ? gameLayer->getGame() : nullptr;
    // Tested before completeTurn, so a second press while the dialog is already leaving does not
    // touch the game.
    if (game == nullptr || isLeaving()) {
        return;
    }
    // A ball paused on its way has not yet exploded lines or grown the announced balls; the
    // slot gets the whole turn, as the game screen will show it on return.
    gameLayer->completeTurn();
    // The callback holds the plain game pointer and not this layer; the game has to live until the
    // slots screen is built.
    replaceWith([game] {
        engine::Scene* scene = LoadLayer::scene();
        LoadLayer* slots = screens::screenOf<LoadLayer>(scene);
        if (slots == nullptr) {
            // The cast gives both returns the same type, which the lambda's deduced return type
            // requires.
            return static_cast<engine::Scene*>(nullptr);
        }
        // The slots screen gets its mode, game and page before its scene is handed back, so it is
        // set up before it can be entered.
        slots->setScreenMode(LoadLayer::SaveScreen);
        slots->setSaveGame(game);
        slots->setLoadMode(game->getGameMode());
        return scene;
    });
}
