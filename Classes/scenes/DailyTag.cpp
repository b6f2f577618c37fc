/*
 * Draws a small pill with text on it and replaces the one shown before under the same name.
 * show(), showUnder() and showTextUnder() all lead to showTag(), which removes the old tag, builds
 * the new one and adds it to the parent. A missing challenge reaches it as no words, which leaves
 * just the removal.
 */
#include "scenes/DailyTag.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/text/Translator.h"
#include "engine/ui/Label.h"
#include "engine/ui/Scale9Sprite.h"
#include "storage/LanguageSetting.h"
#include "utils/Languages.h"

namespace daily_tag {
namespace {

constexpr const char* kPill = "toast.png";
constexpr const char* kFont = "arial_bold.ttf";
constexpr float kFontSize = 12.0f;
constexpr float kHeight = 22.0f;
constexpr float kPadding = 12.0f;
// Most of the tag below the bar, so it reads as hanging from it.
constexpr float kBelowBar = 14.0f;
constexpr int kZOrder = 5;
const engine::Rect kPillInsets(18, 0, 12, 36);
const engine::Color3B kTextColour(255, 247, 234);

}  // namespace

std::string text(const DailyChallenge& challenge) {
    return engine::formatString(
        engine::translate("Daily challenge \u00b7 %s").c_str(),
        Languages::formatDate(challenge.dateText(), LanguageSetting::current()).c_str());
}

namespace {

engine::Point underBar(const engine::Node* bar) {
    // With a height of 22 and 14 of it below the bar, the centre is at 11 - 14 = -3, so the tag
    // spans y -14 to 8 from the bar's bottom edge.
    return engine::Point(bar->getContentSize().width / 2, kHeight / 2 - kBelowBar);
}

// The tag `name` of `words` centred at `centre`, replacing one shown before; none for no words.
void showTag(engine::Node* parent, const std::optional<std::string>& words,
             const engine::Point& centre, const char* name) {
    if (parent == nullptr) {
        return;
    }
    // Removed before the words are looked at, so a call without words clears the tag.
    if (engine::Node* old = parent->getChildByName(name)) {
        old->removeFromParent();
    }
    if (!words) {
        return;
    }
    engine::Node* tag = engine::Node::create();
    engine::Label* label = engine::Label::create(*words, kFont, kFontSize);
    engine::Scale9Sprite* pill = engine::Scale9Sprite::create(kPill, kPillInsets);
    if (tag == nullptr || label == nullptr || pill == nullptr) {
        return;
    }
    label->setColor(kTextColour);
    label->setName(kLabelName);
    // A label 100 wide gives a pill of 124, with 12 of padding at each end.
    const float width = label->getContentSize().width + 2 * kPadding;
    tag->setContentSize(engine::Size(width, kHeight));
    tag->setAnchorPoint(engine::Point(0.5f, 0.5f));
    tag->setPosition(centre);
    pill->setPreferredSize(engine::Size(width, kHeight));
    pill->setPosition(width / 2, kHeight / 2);
    label->setPosition(width / 2, kHeight / 2);
    tag->addChild(pill);
    tag->addChild(label);
    parent->addChild(tag, kZOrder, name);
}

}  // namespace

void showUnder(engine::Node* bar, const std::optional<DailyChallenge>& challenge) {
    if (bar != nullptr) {
        show(bar, challenge, underBar(bar));
    }
}

void show(engine::Node* parent, const std::optional<DailyChallenge>& challenge,
          const engine::Point& centre) {
    showTag(parent, challenge ? std::optional<std::string>(text(*challenge)) : std::nullopt, centre,
            kName);
}

void showTextUnder(engine::Node* bar, const std::string& words, const char* name) {
    if (bar != nullptr) {
        // The words are a plain string here and so count as present: this call replaces a tag but
        // cannot clear one.
        showTag(bar, words, underBar(bar), name);
    }
}

}  // namespace daily_tag
