/*
 * Keeps the words under the menu's modes and buttons in step with what is stored. captionButtons
 * first hangs a caption label on each button it is given; refresh then reads the scores and saved
 * games and rewrites the texts for the chosen mode. The captions are children of their buttons,
 * found again by name, so they move with the button and repeated calls reuse them. Call
 * captionButtons before refresh, which changes a play or daily caption only where one already
 * exists.
 */
#include "scenes/MenuCaptions.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/text/Translator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "model/DailyChallenge.h"
#include "scenes/ScreenHelpers.h"
#include "storage/HighScoreManager.h"
#include "storage/Persistence.h"
#include "storage/ReplayShelf.h"

namespace menu_captions {
namespace {

constexpr float kCaptionFontSize = 12.0f;
// The room between the play and load buttons' centres, so two long captions never meet.
constexpr float kCaptionWidth = 60.0f;
// Below the button's centre, the same for the two sizes of button, so the captions line up.
constexpr float kCaptionDrop = 41.0f;
constexpr engine::Color3B kCaptionColour{255, 247, 234};
constexpr float kDailyBestFontSize = 10.0f;
constexpr float kDailyBestDrop = 15.0f;
constexpr engine::Color3B kDailyBestColour{185, 189, 240};

void caption(engine::Button* button, const char* text) {
    if (button == nullptr) {
        return;
    }
    // The name marks the label made by an earlier call, so going from "Play" to "Resume" rewrites
    // it instead of laying a second label on top.
    if (auto* label = dynamic_cast<engine::Label*>(button->getChildByName(kCaptionName))) {
        engine::showCodeText(label, engine::translate(text));
        return;
    }
    engine::Label* label =
        engine::Label::create(engine::translate(text), "arial_bold.ttf", kCaptionFontSize);
    if (label == nullptr) {
        return;
    }
    label->setName(kCaptionName);
    label->setColor(kCaptionColour);
    label->setFitWidth(kCaptionWidth);
    const engine::Size size = button->getContentSize();
    // Counted from the button's lower left corner: a button 60 high gives 30 - 41 = -11, a point
    // 11 below its lower edge.
    label->setPosition(size.width / 2, size.height / 2 - kCaptionDrop);
    button->addChild(label);
}

// Today's best of the mode's challenge under a daily button; nothing before a game of the day.
void showDailyBest(engine::Button* button, int best) {
    if (button == nullptr) {
        return;
    }
    auto* label = dynamic_cast<engine::Label*>(button->getChildByName(kDailyBestName));
    if (label == nullptr) {
        label = engine::Label::create("", "arial.ttf", kDailyBestFontSize);
        if (label == nullptr) {
            return;
        }
        label->setName(kDailyBestName);
        label->setColor(kDailyBestColour);
        label->setFitWidth(kCaptionWidth);
        const engine::Size size = button->getContentSize();
        label->setPosition(size.width / 2, size.height / 2 - kCaptionDrop - kDailyBestDrop);
        button->addChild(label);
    }
    // Without a score the label stays in place, hidden and empty, ready for a later refresh that
    // finds one.
    label->setVisible(best > 0);
    engine::showCodeText(
        label, best > 0 ? engine::formatString(engine::translate(kDailyBestText).c_str(), best)
                        : std::string());
}

}  // namespace

// The names have to match the scene file's labels, because refresh looks them up by name; a value
// outside the four modes gives an empty name.
const char* bestLabelName(GameMode mode) {
    switch (mode) {
        case MoveMode:
            return "labelBestMove";
        case TimeMode:
            return "labelBestTime";
        case ActionMode:
            return "labelBestAction";
        case EndlessMode:
            return "labelBestEndless";
    }
    return "";
}

void captionButtons(const MenuButtons& buttons) {
    caption(buttons.play, kPlayText);
    caption(buttons.sparePlay, kPlayText);
    caption(buttons.load, kLoadText);
    caption(buttons.spareLoad, kLoadText);
    caption(buttons.daily, kDailyText);
    caption(buttons.spareDaily, kDailyText);
}

void refresh(engine::Node* menu, const MenuButtons& buttons, GameMode chosen) {
    if (menu == nullptr) {
        return;
    }
    for (GameMode mode : {MoveMode, TimeMode, ActionMode, EndlessMode}) {
        if (auto* label =
                dynamic_cast<engine::TextNode*>(screens::findNamed(menu, bestLabelName(mode)))) {
            const int best = HighScoreManager::sharedHighScoreManager()->getBestScore(mode);
            engine::showCodeText(
                label, best > 0 ? engine::formatString(engine::translate("Best %d").c_str(), best)
                                : engine::translate("No best yet"));
        }
    }
    // Slot 0 is also the slot MenuLayer::startGame opens, so the caption and the press look at the
    // same game.
    const bool inProgress = Persistence::sharedInstance()->hasSaveGame(chosen, 0);
    const char* play = inProgress ? kResumeText : kPlayText;
    // Both buttons of the pair are rewritten, since the spare is the one that slides in at the
    // next change of mode.
    for (engine::Button* button : {buttons.play, buttons.sparePlay}) {
        if (button != nullptr && button->getChildByName(kCaptionName) != nullptr) {
            caption(button, play);
        }
    }
    // Asked by mode alone, so a kept challenge of an earlier day also gives "Resume", while the
    // best score below is looked up for today.
    const char* daily = ReplayShelf().hasDailyInProgress(chosen) ? kResumeText : kDailyText;
    for (engine::Button* button : {buttons.daily, buttons.spareDaily}) {
        if (button != nullptr && button->getChildByName(kCaptionName) != nullptr) {
            caption(button, daily);
        }
    }
    const int dailyBest =
        Persistence::sharedInstance()->getDailyBest(chosen, DailyChallenge::today(chosen).day);
    for (engine::Button* button : {buttons.daily, buttons.spareDaily}) {
        showDailyBest(button, dailyBest);
    }
}

}  // namespace menu_captions
