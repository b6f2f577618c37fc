/*
 * Runs the settings dialog, whose three switches take the places of menu items bound from the
 * scene file. onAssignMember binds those items while the scene loads; onEnter then builds the
 * switches, shows the current settings and starts a poll of the sign-in state that onExit stops. A
 * tap on a switch writes to the audio manager or the game service, and the update methods read the
 * state back from there. The name and language titles are put together in code, so a change of
 * language has to show both again.
 */
#include "scenes/SettingsLayer.h"

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/text/Translator.h"
#include "engine/ui/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemToggle.h"
#include "engine/ui/Sprite.h"
#include "scenes/MemberBinding.h"
#include "scenes/NameLayer.h"
#include "scenes/SceneFileUtils.h"
#include "scenes/ScreenHelpers.h"
#include "services/GameServiceController.h"
#include "services/GameServiceManager.h"
#include "services/PlayerNames.h"
#include "storage/AudioManager.h"
#include "storage/LanguageSetting.h"
#include "utils/Languages.h"
#include "utils/NodeUtils.h"

namespace {

// The key joins schedule in onEnter to unschedule in onExit; both have to use the same one.
constexpr const char* kSignInPoll = "SettingsLayer.signIn";

// Callers use the controller without a null test, so one has to be in place before the dialog
// enters.
GameServiceController* gameService() {
    return GameServiceManager::getInstance()->getController();
}

AudioManager* audio() {
    return AudioManager::sharedAudioManager();
}

}  // namespace

engine::Scene* SettingsLayer::scene() {
    return SceneFileUtils::sharedUtils()->openScene("SettingsLayer");
}

SettingsLayer* SettingsLayer::create() {
    return engine::createAutoreleased<SettingsLayer>();
}

bool SettingsLayer::init() {
    if (!BaseLayer::init()) {
        return false;
    }
    // The back key takes the same way out as the back button, through onBackClicked.
    screens::listenForBackKey(this,
                              [this] { onBackClicked(this, engine::ControlEvent::TouchUpInside); });
    return true;
}

// The base class is asked first and its match ends the search. The names below count only when the
// target is this layer.
bool SettingsLayer::onAssignMember(engine::Ref* target, const char* memberName,
                                   engine::Node* node) {
    if (BaseLayer::onAssignMember(target, memberName, node)) {
        return true;
    }
    if (target != this) {
        return false;
    }
    // The chain stops at the first bindMember that returns true; false from all four means the
    // name is unknown here.
    return bindMember("itemMusic", memberName, node, itemMusic) ||
           bindMember("itemSound", memberName, node, itemSound) ||
           bindMember("itemGameCenter", memberName, node, itemGameCenter) ||
           bindMember("spriteGameService", memberName, node, spriteGameService);
}

// No name gets a handler, because setupScreen replaces the scene file's items with toggles that
// call onItemToggled.
engine::MenuItem::Callback SettingsLayer::onResolveMenuItemCallback(engine::Ref*, const char*) {
    // The switches get their handler in code.
    return {};
}

// Handlers are found by the text of their names, so a method renamed here still has to be listed
// under the name the scene file uses.
engine::Button::Handler SettingsLayer::onResolveControlCallback(engine::Ref* target,
                                                                const char* name) {
    return screens::resolveControl<SettingsLayer>(
        this, target, name,
        {{"onBackClicked", &SettingsLayer::onBackClicked},
         {"onNameClicked", &SettingsLayer::onNameClicked},
         {"onLanguageClicked", &SettingsLayer::onLanguageClicked}});
}

// setupScreen has to come before updateSettings: showState changes only toggles, so a state shown
// earlier would be lost on the items about to be replaced.
void SettingsLayer::onEnter() {
    BaseLayer::onEnter();
    setupScreen();
    updateSettings();
    showPlayerName();
    showLanguage();
    // The service answers a sign-in or sign-out later; the switch follows its answer.
    schedule([this](float) { updateSignInSwitch(); }, kSignInPollSeconds, kSignInPoll);
}

// Ends the poll while the dialog is off screen; the next onEnter schedules it again.
void SettingsLayer::onExit() {
    unschedule(kSignInPoll);
    BaseLayer::onExit();
}

// Works all or nothing: the three toggles are made and checked before the first item is replaced,
// so a failure leaves the scene file's items in place. togglesBuilt then stays false and the next
// onEnter tries again.
void SettingsLayer::setupScreen() {
    if (togglesBuilt) {
        return;
    }
    if (itemMusic == nullptr || itemSound == nullptr || itemGameCenter == nullptr) {
        engine::logWarning("SettingsLayer: the scene file lacks a switch; no switches built");
        return;
    }
    // Only the music item's parent is looked up, and all three toggles go into it. The scene file
    // therefore has to keep the three items in one menu.
    auto* menu = dynamic_cast<engine::Menu*>(itemMusic->getParent());
    if (menu == nullptr) {
        engine::logWarning("SettingsLayer: the switches are not in a menu; no switches built");
        return;
    }
    // One handler serves all three; onItemToggled tells them apart by comparing the sender with
    // the members.
    const engine::MenuItem::Callback toggled = [this](engine::Ref* sender) {
        onItemToggled(sender);
    };
    // The "on" pictures come first because showState takes index 0 as on and 1 as off.
    engine::MenuItem* music =
        NodeUtils::createMenuItemToggle(this, toggled, "settings_on_1.png", "settings_on_2.png",
                                        "settings_off_1.png", "settings_off_2.png");
    engine::MenuItem* sound =
        NodeUtils::createMenuItemToggle(this, toggled, "settings_on_1.png", "settings_on_2.png",
                                        "settings_off_1.png", "settings_off_2.png");
    engine::MenuItem* service = NodeUtils::createMenuItemToggle(
        this, toggled, "settings_connect_1.png", "settings_connect_2.png", "settings_connect_3.png",
        "settings_disconnect_1.png", "settings_disconnect_2.png", "settings_disconnect_1.png");
    if (music == nullptr || sound == nullptr || service == nullptr) {
        engine::logWarning("SettingsLayer: a switch picture is missing; no switches built");
        return;
    }
    // The member is changed only after the swap, which still needs the old item. It has to be
    // changed, though, or onItemToggled would not recognise the new toggle as the sender.
    replaceMenuItem(menu, itemMusic, music);
    itemMusic = music;
    replaceMenuItem(menu, itemSound, sound);
    itemSound = sound;
    replaceMenuItem(menu, itemGameCenter, service);
    itemGameCenter = service;
    // The logo is optional: without it the switches still count as built.
    if (spriteGameService != nullptr) {
        spriteGameService->setTexture("settings_google_play.png");
    }
    togglesBuilt = true;
}

// Position and name are read before the old item leaves its parent. The position is copied
// unchanged, so it fits only if both items share that parent.
void SettingsLayer::replaceMenuItem(engine::Menu* menu, engine::MenuItem* oldItem,
                                    engine::MenuItem* newItem) {
    newItem->setPosition(oldItem->getPosition());
    newItem->setName(oldItem->getName());
    oldItem->removeFromParent();
    menu->addChild(newItem);
}

void SettingsLayer::showState(engine::MenuItem* item, bool on) {
    // Null or an item that is no toggle fails the cast and is left alone, as when setupScreen gave
    // up.
    if (auto* toggle = dynamic_cast<engine::MenuItemToggle*>(item)) {
        toggle->setSelectedIndex(on ? 0 : 1);
    }
}

// Called on entering and again after a change of language, since the title is a translated format
// with the name filled in.
void SettingsLayer::showPlayerName() {
    auto* button = nodeBottom != nullptr
                       ? dynamic_cast<engine::Button*>(nodeBottom->getChildByName("buttonName"))
                       : nullptr;
    PlayerNames* names = PlayerNames::current();
    if (button == nullptr) {
        return;
    }
    // Only a service that keeps the player's name offers to change it.
    button->setVisible(names != nullptr);
    if (names != nullptr) {
        // A player called Ann gets "Name: Ann" from the untranslated format. A translation has to
        // keep exactly one %s.
        const std::string title =
            engine::formatString(engine::translate("Name: %s").c_str(), names->getName().c_str());
        button->setTitle(title);
        engine::showCodeText(button->getTitleLabel(), title);
    }
}

void SettingsLayer::onNameClicked(engine::Ref*, engine::ControlEvent) {
    goForward([] { return NameLayer::scene(); });
}

void SettingsLayer::updateSettings() {
    showState(itemMusic, audio()->isMusicEnable());
    showState(itemSound, audio()->isSoundEnable());
    updateSignInSwitch();
}

// Reached from the poll, from updateSettings and straight after a tap, and each time it overwrites
// whatever the toggle shows.
void SettingsLayer::updateSignInSwitch() {
    showState(itemGameCenter, gameService()->isLoggedIn());
}

void SettingsLayer::onItemToggled(engine::Ref* sender) {
    // Before the change: switching sound on plays no press, switching it off cuts the press.
    playPressEffect();
    if (sender == itemSound) {
        // The new value is the opposite of the stored one; the toggle's own index is not
        // consulted.
        audio()->setSoundEnable(!audio()->isSoundEnable());
    } else if (sender == itemMusic) {
        audio()->setMusicEnable(!audio()->isMusicEnable());
    } else if (sender == itemGameCenter) {
        // By now the toggle stands at the state the player asked for: index 1 is off and means
        // sign out, anything else means sign in.
        auto* toggle = dynamic_cast<engine::MenuItemToggle*>(itemGameCenter.get());
        if (toggle != nullptr && toggle->getSelectedIndex() == 1) {
            gameService()->logout();
        } else {
            gameService()->login();
        }
        // Not the state asked for: the state the service is in, until it answers.
        updateSignInSwitch();
    }
}

void SettingsLayer::onBackClicked(engine::Ref*, engine::ControlEvent) {
    goBack();
}

// The sender is not used: the state is read afresh from the service.
void SettingsLayer::receiveSignInFeedback(engine::Ref*) {
    updateSettings();
}

void SettingsLayer::receiveSignOutFeedback(engine::Ref*) {
    updateSettings();
}

void SettingsLayer::onLanguageClicked(engine::Ref*, engine::ControlEvent) {
    playPressEffect();
    const std::string language = Languages::next(LanguageSetting::current());
    // A language that is not accepted leaves the texts on the screen as they are. The refresh
    // below has to follow choose, because showLanguage reads the current language back.
    if (!LanguageSetting::choose(language)) {
        return;
    }
    showLanguage();
    showPlayerName();
}

void SettingsLayer::showLanguage() {
    engine::Button* button = nullptr;
    // The search runs through all descendants without stopping, so if several bear the name the
    // last one decides.
    for (engine::Node* node : NodeUtils::getDescendants(this)) {
        if (node->getName() == "buttonLanguage") {
            button = dynamic_cast<engine::Button*>(node);
        }
    }
    if (button == nullptr || button->getTitleLabel() == nullptr) {
        return;
    }
    // A language's name reads the same in every language: it is not looked up.
    button->getTitleLabel()->setSourceText({});
    button->setTitle(Languages::nameOf(LanguageSetting::current()));
}
