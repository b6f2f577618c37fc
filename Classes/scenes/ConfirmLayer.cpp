/*
 * Builds a question card from a scene file, adds it over a host node and hands at most one answer
 * back. ask() creates the layer, build() fills in the texts and hooks up the buttons, and listen()
 * catches the remaining touches and keys. Buttons, outside taps and answering keys meet in
 * answer(), which takes the layer down before it runs one of the two stored handlers. answer() and
 * onExit() share the answered flag, so a question closed by either cannot be answered again.
 */
#include "scenes/ConfirmLayer.h"

#include <utility>

#include "engine/actions/EaseOut.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/text/Translator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "scenes/SceneFileUtils.h"
#include "storage/AudioManager.h"

namespace {

constexpr const char* kSceneFile = "ConfirmLayer";
constexpr const char* kName = "confirmLayer";
constexpr float kEaseRate = 2.0f;

// The first node of that name under `root`, depth first.
engine::Node* findNamed(engine::Node* root, const std::string& name) {
    if (root == nullptr) {
        return nullptr;
    }
    // The root itself is tested before its children, so when a name occurs twice a parent wins
    // over its descendants and an earlier child over a later one.
    if (root->getName() == name) {
        return root;
    }
    for (engine::Node* child : root->getChildren()) {
        if (engine::Node* found = findNamed(child, name)) {
            return found;
        }
    }
    return nullptr;
}

void setText(engine::Node* root, const char* name, const std::string& text) {
    // The cast gives null both for a missing node and for one that is no label, and the text is
    // then skipped.
    if (auto* label = dynamic_cast<engine::Label*>(findNamed(root, name))) {
        engine::showCodeText(label, text);
    }
}

}  // namespace

ConfirmLayer* ConfirmLayer::create() {
    return engine::createAutoreleased<ConfirmLayer>();
}

bool ConfirmLayer::init() {
    return engine::Layer::init();
}

ConfirmLayer* ConfirmLayer::openOver(const engine::Node* host) {
    return host != nullptr ? dynamic_cast<ConfirmLayer*>(host->getChildByName(kName)) : nullptr;
}

ConfirmLayer* ConfirmLayer::ask(engine::Node* host, const Question& question,
                                std::function<void()> onConfirm, std::function<void()> onKeep) {
    if (host == nullptr || openOver(host) != nullptr) {
        return nullptr;
    }
    ConfirmLayer* layer = create();
    // build() runs before the layer joins the host, so a failed one leaves the host untouched and
    // neither handler is run.
    if (layer == nullptr || !layer->build(question)) {
        engine::logWarning("ConfirmLayer: the question \"%s\" cannot be shown; nothing is done",
                           question.title.c_str());
        return nullptr;
    }
    layer->onConfirm = std::move(onConfirm);
    layer->onKeep = std::move(onKeep);
    host->addChild(layer, kZOrder, kName);
    return layer;
}

bool ConfirmLayer::build(const Question& asked) {
    question = asked;
    engine::Node* root = SceneFileUtils::sharedUtils()->openNode(kSceneFile);
    if (root == nullptr) {
        return false;
    }
    addChild(root);
    card = findNamed(root, "nodeCard");
    focusRing = findNamed(root, "spriteFocus");
    buttonKeep = dynamic_cast<engine::Button*>(findNamed(root, "buttonKeep"));
    buttonConfirm = dynamic_cast<engine::Button*>(findNamed(root, "buttonConfirm"));
    // The ring and the two labels may be missing from the scene file; the card and both buttons
    // may not, since the code below uses them unchecked.
    if (card == nullptr || buttonKeep == nullptr || buttonConfirm == nullptr) {
        return false;
    }
    setText(root, "labelTitle", question.title);
    setText(root, "labelBody", question.body);
    for (auto [button, title] :
         {std::pair{buttonKeep, &question.keep}, std::pair{buttonConfirm, &question.confirm}}) {
        button->setTitle(*title);
        engine::showCodeText(button->getTitleLabel(), *title);
    }
    buttonKeep->addTargetWithActionForControlEvents(
        this, [this](engine::Ref*, engine::ControlEvent) { answer(false); },
        engine::ControlEvent::TouchUpInside);
    buttonConfirm->addTargetWithActionForControlEvents(
        this, [this](engine::Ref*, engine::ControlEvent) { answer(true); },
        engine::ControlEvent::TouchUpInside);
    listen();

    // The card rises into place as it fades in.
    card->setPositionY(card->getPositionY() - kRise);
    card->setOpacity(0);
    // The card was lowered by kRise first, so one laid out at y 300 starts at 276 and is back at
    // 300 after 0.2 seconds.
    card->runAction(engine::Spawn::create(
        engine::EaseOut::create(engine::MoveBy::create(kShowSeconds, engine::Point(0, kRise)),
                                kEaseRate),
        engine::FadeIn::create(kShowSeconds)));
    return true;
}

void ConfirmLayer::listen() {
    engine::EventListenerTouchOneByOne* touches = engine::EventListenerTouchOneByOne::create();
    // Every touch the buttons do not take stops here; one that begins and ends off the card is
    // the safe answer.
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        // Remembered for the end of the touch: a finger that goes down on the card and slides off
        // it gives no answer.
        touchBeganOutside = !touchedCard(touch);
        return true;
    };
    touches->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
        if (touchBeganOutside && !touchedCard(touch)) {
            answer(false);
        }
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);

    engine::EventListenerKeyboard* keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](engine::KeyCode key, engine::Event* event) {
        onKey(key, true, event);
    };
    keys->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) {
        onKey(key, false, event);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

bool ConfirmLayer::touchedCard(engine::Touch* touch) const {
    if (card == nullptr || touch == nullptr) {
        return false;
    }
    // Working in the card's own space keeps the test right while the card is still rising. The
    // edges count as inside: on a card 300 wide, x 300 is a hit and 301 is not.
    const engine::Point local = card->convertToNodeSpace(touch->getLocation());
    const engine::Size size = card->getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

void ConfirmLayer::onKey(engine::KeyCode key, bool pressed, engine::Event* event) {
    // The screen under the card hears no key while it is up.
    if (event != nullptr) {
        event->stopPropagation();
    }
    if (pressed) {
        // Held as a set, so a key that repeats its press while held is still one entry and its
        // release gives one answer.
        pressedHere.insert(key);
        return;
    }
    if (pressedHere.erase(key) == 0) {
        return;
    }
    switch (key) {
        case engine::KeyCode::Back:
        case engine::KeyCode::Backspace:
            answer(false);
            break;
        case engine::KeyCode::Enter:
        case engine::KeyCode::Space:
            answer(focusOnConfirm);
            break;
        case engine::KeyCode::LeftArrow:
        case engine::KeyCode::RightArrow:
        case engine::KeyCode::UpArrow:
        case engine::KeyCode::DownArrow:
        case engine::KeyCode::Tab:
            moveFocus();
            break;
        default:
            break;
    }
}

void ConfirmLayer::moveFocus() {
    // The first arrow shows the ring where the focus already is, on the safe answer.
    if (focusRing != nullptr && !focusRing->isVisible()) {
        focusRing->setVisible(true);
    } else {
        // Without a ring there is nothing to reveal, so the first arrow already switches the
        // focus.
        focusOnConfirm = !focusOnConfirm;
    }
    engine::Button* focused = focusOnConfirm ? buttonConfirm : buttonKeep;
    if (focusRing != nullptr && focused != nullptr) {
        // Positions are relative to a node's parent, so the ring lands on the button only if both
        // sit in the same parent space in the scene file.
        focusRing->setPosition(focused->getPosition());
    }
}

void ConfirmLayer::answer(bool confirmed) {
    if (answered) {
        return;
    }
    // Set before removeFromParent(), because leaving the stage runs onExit(), which would
    // otherwise treat the question as unanswered.
    answered = true;
    AudioManager::sharedAudioManager()->playEffect(SfxButtonPress);
    // The handler may open another question over the same screen, so this one goes first; it
    // lives on until the handler has run.
    retain();
    std::function<void()> handler = confirmed ? std::move(onConfirm) : std::move(onKeep);
    // A moved-from function has no specified content and the other handler is no longer needed, so
    // both are cleared and let go of what they captured.
    onConfirm = nullptr;
    onKeep = nullptr;
    removeFromParent();
    if (handler) {
        handler();
    }
    // Pairs with the retain() above; the layer may be destroyed here, so no member may be used
    // after it.
    release();
}

void ConfirmLayer::onExit() {
    engine::Layer::onExit();
    // Its screen left the stage (the game ended under it, the program quits): the question no
    // longer stands, and nothing is done.
    if (!answered) {
        answered = true;
        onConfirm = nullptr;
        onKeep = nullptr;
        removeFromParent();
    }
}
