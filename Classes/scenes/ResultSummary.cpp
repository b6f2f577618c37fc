/*
 * Turns a finished game and its unlocked achievements into the text and pictures of the result
 * screen. show looks up three nodes by name below the screen and fills them with the reason for
 * the end, the statistics line and the unlock rows; a node that is not found is skipped. Format
 * strings are translated before their numbers go in. Nothing is kept between calls: the game is
 * only read, and the rows are rebuilt each time.
 */
#include "scenes/ResultSummary.h"

#include <cctype>
#include <string_view>

#include "achievements/Achievement.h"
#include "achievements/Property.h"
#include "achievements/Rule.h"
#include "engine/base/Log.h"
#include "engine/text/Translator.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "model/Game.h"
#include "scenes/ScreenHelpers.h"

namespace result_summary {
namespace {

constexpr float kRowFontSize = 13;
constexpr float kPictureSize = 18;
constexpr float kPictureGap = 5;
constexpr engine::Color3B kRowColor{255, 247, 234};

// "1 line", "3 lines": one = "%d line", many = "%d lines", in the player's language.
std::string counted(int count, const char* one, const char* many) {
    // Only a count of exactly 1 takes the singular, so 0 reads "0 lines". A translation has to
    // keep a single %d, since count is the one argument passed.
    return engine::formatString(engine::translate(count == 1 ? one : many).c_str(), count);
}

bool endsWith(std::string_view text, std::string_view suffix) {
    // The length test must come first: the sizes are unsigned, so for a shorter text the
    // subtraction would wrap and substr would throw.
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

void setText(engine::Node* screen, const char* name, const std::string& text) {
    // The cast gives null both for a missing node and for one that is not a text node, and either
    // way the text is dropped silently.
    if (auto* label = dynamic_cast<engine::TextNode*>(screens::findNamed(screen, name))) {
        engine::showCodeText(label, text);
    }
}

}  // namespace

const char* endText(GameEnd end) {
    switch (end) {
        case GameEnd::BoardFull:
            return "The board is full";
        case GameEnd::MovesRunOut:
            return "No moves left";
        case GameEnd::TimeRunOut:
            return "Time is up";
        case GameEnd::PlayerEnded:
            return "You ended the game";
        case GameEnd::NotOver:
            break;
    }
    // Reached for NotOver and for a value outside the enum, so callers get a printable string for
    // every input.
    return "Game over";
}

std::string statsText(const Game& game) {
    std::string text = counted(game.getLineCount(), "%d line", "%d lines") + " \u00b7 " +
                       counted(game.getBallsExploded(), "%d ball", "%d balls") + " \u00b7 ";
    if (game.getGameMode() == MoveMode) {
        text += counted(game.getMoveCount(), "%d move", "%d moves");
    } else {
        // A negative duration counts as 0, which keeps minus signs out of the text. 125 seconds
        // give 125 / 60 = 2 and 125 % 60 = 5, padded to "2:05".
        const int seconds = game.getDuration() > 0 ? game.getDuration() : 0;
        text += engine::formatString(engine::translate("%d:%02d played").c_str(), seconds / 60,
                                     seconds % 60);
    }
    if (game.getHintCount() > 0) {
        text += " \u00b7 " + counted(game.getHintCount(), "%d hint", "%d hints");
    }
    return text;
}

std::string achievementTitle(const std::string& name) {
    std::string title = name;
    for (char& c : title) {
        if (c == '_') {
            c = ' ';
        }
    }
    if (!title.empty()) {
        // toupper is undefined for negative values, hence the cast to unsigned char. The
        // capitalised title is also the key looked up in the translator, so changing this spelling
        // changes the key.
        title[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(title[0])));
    }
    return engine::translate(title);
}

const char* achievementPicture(const Achievement& achievement) {
    constexpr struct {
        const char* suffix;
        GameMode mode;
    } kModes[] = {{"_move", MoveMode},
                  {"_time", TimeMode},
                  {"_action", ActionMode},
                  {"_endless", EndlessMode}};
    // The first rule whose property name ends in a mode suffix decides; rules after it are not
    // looked at.
    for (Rule* rule : achievement.getRules()) {
        if (rule == nullptr || rule->getProperty() == nullptr) {
            continue;
        }
        for (const auto& mode : kModes) {
            if (endsWith(rule->getProperty()->getName(), mode.suffix)) {
                return screens::modeBadgeImage(mode.mode);
            }
        }
    }
    return nullptr;
}

void showUnlocks(engine::Node* holder, const std::vector<Achievement*>& unlocked, int maxRows,
                 float rowHeight) {
    if (holder == nullptr) {
        return;
    }
    // Clears the rows of an earlier call, which would otherwise stay beneath the new ones.
    holder->removeAllChildren();
    const int count = static_cast<int>(unlocked.size());
    for (int row = 0; row < count && row < maxRows; ++row) {
        const float y = -rowHeight * static_cast<float>(row);
        // Only the last permitted row can be the summary, and only if the list overflows. With
        // maxRows 2 and 5 unlocks, row 0 names the first and row 1 counts 5 - 1 = 4 more; with
        // exactly 2 unlocks both are named.
        const bool summed = row == maxRows - 1 && count > maxRows;
        const std::string text =
            summed ? engine::formatString(engine::translate("and %d more unlocked").c_str(),
                                          count - row)
                   : engine::formatString(engine::translate("Unlocked: %s").c_str(),
                                          achievementTitle(unlocked[row]->getName()).c_str());
        engine::Label* label = engine::Label::create(text, "arial_bold.ttf", kRowFontSize);
        if (label == nullptr) {
            continue;
        }
        const char* image = summed ? nullptr : achievementPicture(*unlocked[row]);
        engine::Sprite* picture = image != nullptr ? engine::Sprite::create(image) : nullptr;
        // The row (picture, gap, text) is centred as one.
        const float pictureWidth = picture != nullptr ? kPictureSize + kPictureGap : 0.0f;
        // For a label 77 wide with a picture, the row is 18 + 5 + 77 = 100 wide, so left is -50,
        // the picture's centre -41 and the text starts at -27.
        const float left = -(pictureWidth + label->getContentSize().width) / 2;
        if (picture != nullptr) {
            const engine::Size size = picture->getContentSize();
            // Guards the division against a picture without width. The scale comes from the width
            // alone, so the height follows in proportion.
            if (size.width > 0) {
                picture->setScale(kPictureSize / size.width);
            }
            picture->setAnchorPoint(engine::Point(0.5f, 0.5f));
            picture->setPosition(engine::Point(left + kPictureSize / 2, y));
            picture->setName(kUnlockPicture);
            holder->addChild(picture);
        }
        label->setAnchorPoint(engine::Point(0, 0.5f));
        label->setPosition(engine::Point(left + pictureWidth, y));
        label->setColor(kRowColor);
        label->setName(kUnlockLabel);
        holder->addChild(label);
    }
}

void show(engine::Node* screen, const Game& game, const std::vector<Achievement*>& unlocked) {
    setText(screen, kEndLabel, engine::translate(endText(game.getGameEnd())));
    setText(screen, kStatsLabel, statsText(game));
    showUnlocks(screens::findNamed(screen, kUnlocksNode), unlocked, kUnlockRows, kUnlockRowHeight);
}

}  // namespace result_summary
