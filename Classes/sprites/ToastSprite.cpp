/*
 * Shows a brief message pill over a host node, at once or on a later screen. show builds the
 * toast, places it and runs one sequence that ends in its removal. post only fills a single shared
 * slot, which showPosted empties and passes on to show.
 */
#include "sprites/ToastSprite.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Sequence.h"
#include "engine/ui/Label.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Sprite.h"

namespace {

constexpr const char* kPill = "toast.png";
constexpr const char* kFont = "arial_bold.ttf";
constexpr float kFontSize = 14.0f;
constexpr float kIconSize = 20.0f;
constexpr float kPadding = 14.0f;
constexpr float kGap = 8.0f;
const engine::Rect kPillInsets(18, 0, 12, 36);
const engine::Color3B kTextColour(255, 247, 234);

// The icon is kept as a bare pointer, so the characters it points to must last until the toast is
// shown; the text is a copy.
struct Posted {
    std::string text;
    const char* icon;
};
// There is one slot for the whole program, so a second post before showPosted replaces the first.
std::optional<Posted>& posted() {
    static std::optional<Posted> waiting;
    return waiting;
}

}  // namespace

ToastSprite* ToastSprite::create() {
    return engine::createAutoreleased<ToastSprite>();
}

bool ToastSprite::init() {
    return engine::Node::init();
}

ToastSprite* ToastSprite::show(engine::Node* host, const std::string& text, const char* icon,
                               float bottom, float delay) {
    if (host == nullptr) {
        return nullptr;
    }
    ToastSprite* toast = create();
    // Building comes before the earlier toast is removed, so a failure here leaves that one in
    // place.
    if (toast == nullptr || !toast->build(text, icon)) {
        return nullptr;
    }
    if (engine::Node* earlier = host->getChildByName(kName); earlier != nullptr && delay <= 0.0f) {
        earlier->removeFromParent();
    }
    // The toast is anchored at its middle, hence the half height: with bottom at 0 its centre is
    // at 42 and its lower edge at 24.
    toast->setPosition(host->getContentSize().width / 2, bottom + kAboveBottom + kHeight / 2);
    host->addChild(toast, kZOrder, kName);
    // Starts transparent so that nothing shows while the delay runs.
    toast->setOpacity(0);
    toast->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay), engine::FadeIn::create(kInSeconds),
        engine::DelayTime::create(kHoldSeconds), engine::FadeOut::create(kOutSeconds),
        engine::CallFunc::create([toast] { toast->removeFromParent(); })));
    return toast;
}

void ToastSprite::post(const std::string& text, const char* icon) {
    posted() = Posted{text, icon};
}

void ToastSprite::showPosted(engine::Node* host, float bottom) {
    if (!posted()) {
        return;
    }
    const Posted waiting = std::move(*posted());
    // The slot is emptied before showing, so a posted toast is tried once even if show returns
    // null.
    posted().reset();
    show(host, waiting.text, waiting.icon, bottom);
}

bool ToastSprite::build(const std::string& words, const char* icon) {
    text = words;
    engine::Label* label = engine::Label::create(words, kFont, kFontSize);
    engine::Sprite* picture = icon != nullptr ? engine::Sprite::create(icon) : nullptr;
    engine::Scale9Sprite* pill = engine::Scale9Sprite::create(kPill, kPillInsets);
    // A missing icon only narrows the pill, while a missing label or background fails the toast.
    if (label == nullptr || pill == nullptr) {
        return false;
    }
    label->setColor(kTextColour);
    const float iconWidth = picture != nullptr ? kIconSize + kGap : 0.0f;
    // With an icon and a label 100 wide this is 14 + 28 + 100 + 14 = 156, and the label's centre
    // falls at 92.
    const float width = kPadding + iconWidth + label->getContentSize().width + kPadding;
    setContentSize(engine::Size(width, kHeight));
    setAnchorPoint(engine::Point(0.5f, 0.5f));
    pill->setPreferredSize(engine::Size(width, kHeight));
    pill->setPosition(width / 2, kHeight / 2);
    addChild(pill);
    if (picture != nullptr) {
        // The lower bound of 1 avoids dividing by a zero height; a picture 40 high is scaled by
        // 0.5.
        picture->setScale(kIconSize / std::max(1.0f, picture->getContentSize().height));
        picture->setPosition(kPadding + kIconSize / 2, kHeight / 2);
        addChild(picture);
    }
    label->setPosition(kPadding + iconWidth + label->getContentSize().width / 2, kHeight / 2);
    addChild(label);
    return true;
}
