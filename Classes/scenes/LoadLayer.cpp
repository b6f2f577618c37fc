/*
 * Shows the save slots of one game mode, either to load a game or to save the current one,
 * depending on screenMode. Each time the screen enters, setupScreen fills every slot from what
 * storage holds. A click is turned into an index by indexOf; selectSlot then opens or saves a game
 * and askDeleteSlot removes one, with a question first where a saved game would be lost. Indexes
 * here count from 0 while storage slots count from 1, so index + 1 goes to storage and slot 0, the
 * automatic save, stays out of the list.
 */
#include "scenes/LoadLayer.h"

#include <cstdio>
#include <string>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/Translator.h"
#include "engine/ui/BitmapFontLabel.h"
#include "engine/ui/Label.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Sprite.h"
#include "model/Game.h"
#include "scenes/ConfirmLayer.h"
#include "scenes/MemberBinding.h"
#include "scenes/SceneFileUtils.h"
#include "scenes/ScreenHelpers.h"
#include "scenes/SlotSummary.h"
#include "services/AdsManager.h"
#include "sprites/GameScreen.h"
#include "sprites/ToastSprite.h"
#include "storage/Persistence.h"
#include "utils/Languages.h"

namespace {

constexpr float kMessageFontSize = 14.0f;
// The danger tone of the art, so the line reads as a problem.
constexpr engine::Color3B kMessageColour{255, 138, 116};

Persistence* persistence() {
    return Persistence::sharedInstance();
}

// Each state gets a sprite of its own, since a node can have only one parent. Both use the same
// image, so a pressed slot looks the same.
void setBackgrounds(engine::Button* button, const char* image) {
    button->setBackgroundSpriteForState(engine::Scale9Sprite::create(image),
                                        engine::ControlState::Normal);
    button->setBackgroundSpriteForState(engine::Scale9Sprite::create(image),
                                        engine::ControlState::Highlighted);
}

}  // namespace

engine::Scene* LoadLayer::scene() {
    return SceneFileUtils::sharedUtils()->openScene("LoadLayer");
}

LoadLayer* LoadLayer::create() {
    return engine::createAutoreleased<LoadLayer>();
}

LoadLayer::~LoadLayer() {
    setSaveGame(nullptr);
}

bool LoadLayer::init() {
    if (!BaseLayer::init()) {
        return false;
    }
    // Defaults only: setupScreen reads both modes when the screen enters, so they can still be
    // changed between creation and that moment.
    screenMode = LoadScreen;
    loadMode = MoveMode;
    setSaveGame(nullptr);
    nodeBack = nullptr;
    screens::listenForBackKey(this,
                              [this] { onBackClicked(this, engine::ControlEvent::TouchUpInside); });
    return true;
}

// The game that saveIntoSlot writes. While it is null, saving fails with the message on the
// screen.
void LoadLayer::setSaveGame(Game* game) {
    saveGame = game;
}

// The base class gets the first try at a name; only names it does not take are matched here. False
// means that the node was not bound.
bool LoadLayer::onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) {
    if (BaseLayer::onAssignMember(target, memberName, node)) {
        return true;
    }
    if (target != this) {
        return false;
    }
    if (bindMember("spriteTitle", memberName, node, spriteTitle) ||
        bindMember("spriteMode", memberName, node, spriteMode) ||
        bindMemberAt("nodeBack", memberName, node, nodeBack, __FILE__, __func__, __LINE__)) {
        return true;
    }
    for (int i = 0; i < kSlots; ++i) {
        // The scene file numbers its buttons from 1: "buttonSlot1" goes to slotButtons[0].
        const std::string number = std::to_string(i + 1);
        if (bindMember(("buttonSlot" + number).c_str(), memberName, node, slotButtons[i]) ||
            bindMember(("buttonDelete" + number).c_str(), memberName, node, deleteButtons[i])) {
            return true;
        }
    }
    return false;
}

// No menu item callbacks are offered; the buttons get theirs from onResolveControlCallback.
engine::MenuItem::Callback LoadLayer::onResolveMenuItemCallback(engine::Ref*, const char*) {
    return {};
}

// The strings must match the handler names in the scene file.
engine::Button::Handler LoadLayer::onResolveControlCallback(engine::Ref* target, const char* name) {
    return screens::resolveControl<LoadLayer>(this, target, name,
                                              {
                                                  {"onBackClicked", &LoadLayer::onBackClicked},
                                                  {"onSlotClicked", &LoadLayer::onSlotClicked},
                                                  {"onDeleteClicked", &LoadLayer::onDeleteClicked},
                                              });
}

void LoadLayer::onEnter() {
    BaseLayer::onEnter();
    // Run on each entry, so the slots are read again when the player comes back to this screen.
    setupScreen();
    if (nodeBack != nullptr) {
        // Lifts the back node by the banner's height, so that it stands above the banner: 50
        // points of banner put it at y 50.
        nodeBack->setPositionY(AdsManager::getInstance()->getBannerSize().height);
    }
}

void LoadLayer::setupScreen() {
    // Only saving swaps the title; for loading, the scene file's own picture stays.
    if (screenMode == SaveScreen && spriteTitle != nullptr) {
        spriteTitle->setTexture("save_title.png");
    }
    for (int i = 0; i < kSlots; ++i) {
        setupSlot(i);
    }
    setupMode(loadMode);
}

void LoadLayer::setupMode(GameMode mode) {
    const char* image = screens::modeBadgeImage(mode);
    // A mode without a badge image leaves the badge as it is.
    if (image != nullptr && spriteMode != nullptr) {
        spriteMode->setTexture(image);
    }
}

// Hours and minutes played, then the date. Seconds are dropped: 3725 gives 3725 / 3600 = 1 and 125
// / 60 = 2, so "1:02 " comes before the date.
std::string LoadLayer::slotText(int durationSeconds, const std::string& date) {
    char text[64];
    std::snprintf(text, sizeof text, "%d:%02d ", durationSeconds / 3600,
                  (durationSeconds % 3600) / 60);
    return text + Languages::formatDate(date, engine::Translator::getInstance()->getLanguage());
}

// Brings one slot in line with storage. It is also called after a save, a delete or a failed load,
// so the old label and summary are taken off first; otherwise they would pile up on the button.
void LoadLayer::setupSlot(int index) {
    engine::Button* slot = getSlotButton(index);
    if (slot == nullptr) {
        return;
    }
    if (engine::Node* old = slot->getChildByName(kDateLabelName)) {
        old->removeFromParent();
    }
    slot_summary::clear(slot);
    engine::Button* remove = getDeleteButton(index);
    // Opening the game, not just looking for its file, decides what is shown: a save that yields
    // no game is drawn as an empty slot.
    Game* game = persistence()->openGame(loadMode, index + 1);
    if (game != nullptr) {
        if (remove != nullptr) {
            // Deleting is offered on the load screen only.
            remove->setVisible(screenMode == LoadScreen);
        }
        setBackgrounds(slot, "button_slot.png");
        engine::BitmapFontLabel* label = engine::BitmapFontLabel::create(
            slotText(game->getDuration(), game->getLastModified()), "load-time-font.fnt", 0.0f,
            engine::TextHAlignment::Left, engine::Point());
        if (label != nullptr) {
            // The name is how getDateLabel and the next setupSlot find this label again.
            label->setName(kDateLabelName);
            label->setPosition(kDateX, kDateY);
            label->setScale(engine::Director::getInstance()->getContentScaleFactor() * kDateScale);
            slot->addChild(label);
        }
        slot_summary::show(
            slot, label, *game,
            slot_summary::modifiedTime(persistence()->makeFilePath(loadMode, index + 1)));
    } else {
        if (remove != nullptr) {
            remove->setVisible(false);
        }
        setBackgrounds(slot, "button_empty.png");
        slot_summary::showEmpty(slot);
        // There is nothing to load from an empty slot, but when saving it must stay enabled as a
        // place to save into.
        if (screenMode == LoadScreen) {
            slot->setEnabled(false);
        }
    }
}

void LoadLayer::onBackClicked(engine::Ref*, engine::ControlEvent) {
    goBack();
}

void LoadLayer::onSlotClicked(engine::Ref* sender, engine::ControlEvent) {
    if (isLeaving()) {
        return;
    }
    playPressEffect();
    // A sender that is none of the slot buttons gives -1 and is ignored.
    const int index = indexOf(sender, slotButtons);
    if (index >= 0) {
        selectSlot(index);
    }
}

void LoadLayer::onDeleteClicked(engine::Ref* sender, engine::ControlEvent) {
    if (isLeaving()) {
        return;
    }
    const int index = indexOf(sender, deleteButtons);
    if (index >= 0) {
        askDeleteSlot(index);
    }
}

// Only asks; the removal itself is in deleteSlot, run by the question's callback.
void LoadLayer::askDeleteSlot(int index) {
    if (isLeaving() || index < 0 || index >= kSlots ||
        !persistence()->hasSaveGame(loadMode, index + 1)) {
        return;
    }
    const ConfirmLayer::Question question{
        engine::formatString(engine::translate("Delete slot %d?").c_str(), index + 1),
        engine::translate("The game saved there\nis gone for good."), engine::translate("Keep"),
        engine::translate("Delete")};
    ConfirmLayer::ask(this, question, [this, index] { deleteSlot(index); });
}

// When saving, an empty slot is written at once and a used one only after a question. When
// loading, the game is opened and the game screen is built around it.
void LoadLayer::selectSlot(int index) {
    if (isLeaving() || index < 0 || index >= kSlots) {
        return;
    }
    const int slot = index + 1;
    if (screenMode == SaveScreen) {
        if (!persistence()->hasSaveGame(loadMode, slot)) {
            saveIntoSlot(index);
            return;
        }
        const ConfirmLayer::Question question{
            engine::formatString(engine::translate("Overwrite slot %d?").c_str(), slot),
            engine::translate("The game saved there is\nreplaced by this one."),
            engine::translate("Cancel"), engine::translate("Overwrite")};
        ConfirmLayer::ask(this, question, [this, index] { saveIntoSlot(index); });
        return;
    }
    // The file was readable when the slot was shown; it may have gone or broken since.
    Game* game = persistence()->openGame(loadMode, slot);
    if (game == nullptr) {
        engine::logWarning("LoadLayer: slot %d of mode %d can no longer be read; staying", slot,
                           static_cast<int>(loadMode));
        // Redraws the slot from storage, so it no longer offers a game that cannot be opened.
        setupSlot(index);
        return;
    }
    goForward(
        [game] {
            // The game screen opens the pause dialog, which opens this screen: it is reached by
            // its scene file and what it shows, not by its class.
            engine::Scene* scene = SceneFileUtils::sharedUtils()->openScene(GameScreen::kSceneFile);
            GameScreen* screen = screens::screenOf<GameScreen>(scene);
            if (screen == nullptr) {
                // The cast gives both returns the type engine::Scene*; with a bare nullptr the
                // lambda's return type could not be deduced.
                return static_cast<engine::Scene*>(nullptr);
            }
            // The game has to be set before the scene goes on stage, because the game screen hands
            // its game to the board on entering.
            screen->setGame(game);
            return scene;
        },
        false);
}

void LoadLayer::saveIntoSlot(int index) {
    // Checked again here, since the call may come from the question's callback, some time after
    // selectSlot made its own check.
    if (isLeaving() || index < 0 || index >= kSlots) {
        return;
    }
    const int slot = index + 1;
    const bool saved = saveGame != nullptr && persistence()->saveGame(saveGame, slot);
    // Done whether or not the save worked, so the slot shows what storage really holds.
    setupSlot(index);
    if (!saved) {
        engine::logWarning("LoadLayer: could not save the game into slot %d", slot);
        showMessage(engine::translate(kSaveFailedText).c_str());
        return;
    }
    // Hides the failure message that an earlier try may have left.
    if (message != nullptr) {
        message->setVisible(false);
    }
    // Said on the screen the player goes back to.
    ToastSprite::post(engine::formatString(engine::translate("Saved in slot %d").c_str(), slot),
                      ToastSprite::kSavedIcon);
    goBack(false);
}

void LoadLayer::deleteSlot(int index) {
    if (index < 0 || index >= kSlots) {
        return;
    }
    // The file may have gone while the question was open; then nothing is removed and no toast
    // appears.
    if (persistence()->hasSaveGame(loadMode, index + 1)) {
        persistence()->removeSaveGame(loadMode, index + 1);
        setupSlot(index);
        ToastSprite::show(
            this, engine::formatString(engine::translate("Slot %d deleted").c_str(), index + 1),
            ToastSprite::kDeletedIcon, toastBottom());
    }
}

// The label is made on the first message and reused after that. It sits centred on the lower edge
// of nodeCenter, or of the layer itself if there is no such node.
void LoadLayer::showMessage(const char* text) {
    if (message == nullptr) {
        engine::Node* holder = nodeCenter != nullptr ? nodeCenter : this;
        message = engine::Label::create(text, "arial.ttf", kMessageFontSize);
        if (message == nullptr) {
            return;
        }
        message->setColor(kMessageColour);
        const engine::Size area = holder->getContentSize();
        message->setPosition(area.width / 2, 0.0f);
        holder->addChild(message);
    }
    engine::showCodeText(message, text);
    message->setVisible(true);
}

// Null for an index outside 0 to kSlots - 1 and for a button that was not bound, so callers have
// to check.
engine::Button* LoadLayer::getSlotButton(int index) const {
    return index >= 0 && index < kSlots ? slotButtons[index].get() : nullptr;
}

engine::Button* LoadLayer::getDeleteButton(int index) const {
    return index >= 0 && index < kSlots ? deleteButtons[index].get() : nullptr;
}

// Also null for a slot without a game, as setupSlot adds the label only when one was opened.
engine::Node* LoadLayer::getDateLabel(int index) const {
    engine::Button* slot = getSlotButton(index);
    return slot != nullptr ? slot->getChildByName(kDateLabelName) : nullptr;
}

int LoadLayer::indexOf(engine::Ref* sender, const SlotButtons& buttons) const {
    for (int i = 0; i < kSlots; ++i) {
        // Without the null test, a null sender would match a button that was not bound.
        if (buttons[i] != nullptr && buttons[i].get() == sender) {
            return i;
        }
    }
    return -1;
}
