/*
 * Lets the player edit a name with keys on the screen or a physical keyboard. Both inputs end in
 * typeKey, which changes the name and redraws the label; typeText first filters typed characters
 * down to those that have a key. The keys are built on entry and not in init, because their layout
 * reads the size of nodeKeys, which has to be bound by then. PlayerNames is written only on the
 * way out, by the Done or the Back handler.
 */
#include "scenes/NameLayer.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/InputSource.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/Translator.h"
#include "engine/ui/Label.h"
#include "engine/ui/Scale9Sprite.h"
#include "scenes/MemberBinding.h"
#include "scenes/SceneFileUtils.h"
#include "scenes/ScreenHelpers.h"
#include "services/PlayerNames.h"
#include "utils/NodeUtils.h"

namespace {

// Four rows of seven letter keys, then a wide space bar and Del.
const char* const kRows[] = {"ABCDEFG", "HIJKLMN", "OPQRSTU", "VWXYZ-."};
constexpr float kKey = 34.0f;
// From one key's middle to the next: 38 with keys of 34 leaves a gap of 4.
constexpr float kStep = 38.0f;
const engine::Rect kInsets(16, 16, 16, 16);

engine::Button* keyButton(const std::string& title, float width) {
    engine::Button* button = NodeUtils::createButton(title);
    if (button == nullptr) {
        return nullptr;
    }
    button->setBackgroundSpriteForState(
        engine::Scale9Sprite::create("button_secondary.png", kInsets),
        engine::ControlState::Normal);
    button->setBackgroundSpriteForState(
        engine::Scale9Sprite::create("button_secondary_pressed.png", kInsets),
        engine::ControlState::Highlighted);
    button->setPreferredSize(engine::Size(width, kKey));
    return button;
}

}  // namespace

engine::Scene* NameLayer::scene() {
    return SceneFileUtils::sharedUtils()->openScene("NameLayer");
}

NameLayer* NameLayer::create() {
    return engine::createAutoreleased<NameLayer>();
}

bool NameLayer::init() {
    if (!BaseLayer::init()) {
        return false;
    }
    // Without a PlayerNames the name starts out empty.
    if (PlayerNames* names = PlayerNames::current()) {
        name = names->getName();
    }
    screens::listenForBackKey(this,
                              [this] { onBackClicked(this, engine::ControlEvent::TouchUpInside); });
    listenForTyping();
    return true;
}

bool NameLayer::onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) {
    if (BaseLayer::onAssignMember(target, memberName, node)) {
        return true;
    }
    if (target != this) {
        return false;
    }
    return bindMember("labelName", memberName, node, labelName) ||
           bindMember("nodeKeys", memberName, node, nodeKeys);
}

engine::Button::Handler NameLayer::onResolveControlCallback(engine::Ref* target,
                                                            const char* callback) {
    return screens::resolveControl<NameLayer>(this, target, callback,
                                              {{"onDoneClicked", &NameLayer::onDoneClicked},
                                               {"onBackClicked", &NameLayer::onBackClicked}});
}

void NameLayer::onEnter() {
    BaseLayer::onEnter();
    buildKeys();
    showName();
    // Paired with the call in onExit, so text entry is on only while this screen is entered.
    engine::Director::getInstance()->setTextEntry(true);
}

void NameLayer::onExit() {
    engine::Director::getInstance()->setTextEntry(false);
    BaseLayer::onExit();
}

void NameLayer::listenForTyping() {
    engine::EventDispatcher* dispatcher = getEventDispatcher();
    dispatcher->addEventListenerWithSceneGraphPriority(
        engine::EventListenerCustom::create(
            engine::kTextTypedEvent,
            [this](engine::EventCustom* event) {
                // The user data is read as a std::string, so the sender has to pass one; null
                // types nothing.
                if (const auto* text = static_cast<std::string*>(event->getUserData())) {
                    typeText(*text);
                }
            }),
        this);
    dispatcher->addEventListenerWithSceneGraphPriority(
        engine::EventListenerCustom::create(engine::kTextErasedEvent,
                                            [this](engine::EventCustom*) { typeKey("Del"); }),
        this);
}

void NameLayer::typeText(const std::string& text) {
    for (char typed : text) {
        // Raises only ASCII letters, 'b' to 'B'. The bytes of a multibyte character match no row
        // and are dropped below.
        const char key =
            typed >= 'a' && typed <= 'z' ? static_cast<char>(typed - 'a' + 'A') : typed;
        const bool onScreen =
            key == ' ' || std::any_of(std::begin(kRows), std::end(kRows), [key](const char* row) {
                return std::strchr(row, key) != nullptr;
            });
        // strchr also finds the zero that ends a row, so without the second test a '\0' would
        // count as a key.
        if (onScreen && key != '\0') {
            typeKey(std::string(1, key));
        }
    }
}

void NameLayer::buildKeys() {
    // A second entry must not lay a second set of keys over the first. The flag is set only once
    // nodeKeys is there.
    if (keysBuilt || nodeKeys == nullptr) {
        return;
    }
    keysBuilt = true;
    const float width = nodeKeys->getContentSize().width;
    const float top = nodeKeys->getContentSize().height - kKey / 2;
    auto place = [&](engine::Button* button, const std::string& key, float x, float y) {
        if (button == nullptr) {
            return;
        }
        button->setPosition(x, y);
        button->setName(key == " " ? "keySpace" : "key" + key);
        // The key is captured by value, since the handler runs long after place has returned.
        button->addTargetWithActionForControlEvents(
            this, [this, key](engine::Ref*, engine::ControlEvent) { typeKey(key); },
            engine::ControlEvent::TouchUpInside);
        nodeKeys->addChild(button);
    };
    for (int row = 0; row < 4; ++row) {
        const std::string letters = kRows[row];
        const float y = top - row * kStep;
        for (std::size_t i = 0; i < letters.size(); ++i) {
            // Centres seven keys: i - 3 runs from -3 to 3, so the middles lie from 114 left to 114
            // right of the centre. A row of another length would stand off centre.
            const float x = width / 2 + (static_cast<float>(i) - 3.0f) * kStep;
            place(keyButton(std::string(1, letters[i]), kKey), std::string(1, letters[i]), x, y);
        }
    }
    const float y = top - 4 * kStep;
    // Space covers the first four columns: 4 * 38 + 34 - 38 = 148 wide with its middle 57 left of
    // the centre, so its left edge lines up with the letters above.
    place(keyButton(engine::translate("Space"), 4 * kStep + kKey - kStep), " ",
          width / 2 - 1.5f * kStep, y);
    // Del covers the last two columns, 72 wide, and the fifth column stays empty between it and
    // Space.
    place(keyButton(engine::translate("Del"), 2 * kStep + kKey - kStep), "Del",
          width / 2 + 2.5f * kStep, y);
}

void NameLayer::typeKey(const std::string& key) {
    playPressEffect();
    if (key == "Del") {
        // The first Del clears the kept name whole, later ones take one character off, and on an
        // empty name it changes nothing.
        name = untouched ? "" : name.substr(0, name.empty() ? 0 : name.size() - 1);
    } else {
        if (untouched) {
            name.clear();
        }
        // A character past kMaxLength or a leading space is dropped. The key still counts as a
        // touch, so Space as the first key clears the kept name and adds nothing.
        if (name.size() < PlayerNames::kMaxLength && !(key == " " && name.empty())) {
            name += key;
        }
    }
    untouched = false;
    showName();
}

void NameLayer::showName() {
    if (labelName != nullptr) {
        // The trailing "_" stands for a cursor and appears from the first key on; it is never part
        // of the name itself.
        labelName->setString(name + (untouched ? "" : "_"));
    }
}

void NameLayer::onDoneClicked(engine::Ref*, engine::ControlEvent) {
    PlayerNames* names = PlayerNames::current();
    // A blank name is no name: the one kept before stays.
    if (names != nullptr && !names->setName(name)) {
        // Reached when setName turns the typed name down; storing the kept one again still goes
        // through setName.
        names->setName(names->getName());
    }
    goBack();
}

void NameLayer::onBackClicked(engine::Ref*, engine::ControlEvent) {
    if (PlayerNames* names = PlayerNames::current()) {
        // Stores the kept name again instead of merely leaving, since this way out counts as asked
        // too; what was typed is dropped.
        names->setName(names->getName());
    }
    goBack();
}
