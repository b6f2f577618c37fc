#include "sprites/ToastSprite.h"

#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/FadeIn.h"
#include "engine/FadeOut.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"

namespace {

const engine::Color3B kText(255, 247, 234);
constexpr float kHeight = 36.0f;
constexpr float kPicture = 28.0f;
constexpr float kPadding = 12.0f;
constexpr int kZOrder = 1000;

}  // namespace

ToastSprite* ToastSprite::create(const std::string& text, const std::string& picture) {
    return engine::createAutoreleased<ToastSprite>(
        [&](ToastSprite& toast) { return toast.initWithText(text, picture); });
}

bool ToastSprite::initWithText(const std::string& message, const std::string& picture) {
    if (!Node::init()) {
        return false;
    }
    text = message;
    auto* pill = engine::Scale9Sprite::create("toast.png", engine::Rect(18, 12, 8, 12));
    if (pill == nullptr) {
        return false;
    }
    engine::Label* label = engine::Label::create(message, "arial_bold.ttf", 14);
    engine::Sprite* image = picture.empty() ? nullptr : engine::Sprite::create(picture);
    const float labelWidth = label != nullptr ? label->getContentSize().width : 0.0f;
    const float imageWidth = image != nullptr ? kPicture + 8.0f : 0.0f;
    const engine::Size size(kPadding * 2 + imageWidth + labelWidth, kHeight);
    setContentSize(size);
    setAnchorPoint(engine::Point(0.5f, 0.0f));
    pill->setContentSize(size);
    pill->setAnchorPoint(engine::Point(0, 0));
    addChild(pill);
    if (image != nullptr) {
        image->setScale(kPicture / std::max(1.0f, image->getContentSize().height));
        image->setPosition(kPadding + kPicture / 2, kHeight / 2);
        addChild(image);
    }
    if (label != nullptr) {
        label->setColor(kText);
        label->setAnchorPoint(engine::Point(0, 0.5f));
        label->setPosition(kPadding + imageWidth, kHeight / 2);
        label->setName("labelToast");
        addChild(label);
    }
    setOpacity(0);
    return true;
}

void ToastSprite::present(engine::Node* screen, float delay) {
    if (screen == nullptr) {
        return;
    }
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    setPosition(screen->convertToNodeSpace(engine::Point(window.width / 2, kBottom)));
    screen->addChild(this, kZOrder);
    runAction(engine::Sequence::create(
        engine::DelayTime::create(delay), engine::FadeIn::create(kInSeconds),
        engine::DelayTime::create(kHoldSeconds), engine::FadeOut::create(kOutSeconds),
        engine::CallFunc::create([this] { removeFromParent(); })));
}
