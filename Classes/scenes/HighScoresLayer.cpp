/*
 * Draws one game mode's leaderboard as a column of rows and lets the player watch the games that
 * kept a replay. The three-argument scene() opens the scene file, hands the pages and the closing
 * callback to the layer in it, then asks for the first page. buildRows picks the page for a mode
 * out of the stored pages and lays its entries out from the top down, adding a watch button
 * through addWatchButton where there is a replay. Entries are ranked in the order they are stored;
 * nothing is sorted here.
 */
#include "scenes/HighScoresLayer.h"

#include <string>

#include "engine/scene/Scene.h"
#include "engine/text/Translator.h"
#include "engine/ui/BitmapFontLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Sprite.h"
#include "scenes/SceneFileUtils.h"
#include "scenes/ScreenHelpers.h"
#include "scenes/WatchLayer.h"
#include "utils/Languages.h"
#include "utils/NodeUtils.h"

namespace {

const engine::Color3B kText(255, 247, 234);
const engine::Color3B kSecondary(185, 189, 240);
// For the rank numbers on the discs of the first three; later ranks use kText.
const engine::Color3B kOnMetal(43, 33, 80);
// A row, left to right: the rank's disc, the name over its date, the score right-aligned in
// its own column, and room at the right end for marks and controls of the entry.
constexpr float kRowWidth = 288.0f;
// One point less than kRowStep, which leaves a gap of one point between rows.
constexpr float kRowHeight = 26.0f;
constexpr float kNameLeft = 34.0f;
// 288 - 28 - 6 = 254: the score's right edge stops 6 points short of the trailing room.
constexpr float kScoreRight = kRowWidth - HighScoresLayer::kTrailingRoom - 6.0f;
constexpr float kScoreWidth = 78.0f;
// 254 - 78 - 6 - 34 = 136, so the name column runs from 34 to 170 and the score column from 176 to
// 254. A change to one of the widths above moves these limits with it.
constexpr float kNameWidth = kScoreRight - kScoreWidth - 6.0f - kNameLeft;
// The score font's digits are 168 pixels: this scale makes them 18 points.
constexpr float kScoreScale = 0.21f;
// The watch button, in the room the score leaves at the row's right end.
constexpr float kWatchSize = 24.0f;

}  // namespace

engine::Scene* HighScoresLayer::scene() {
    return SceneFileUtils::sharedUtils()->openScene("HighScoresLayer");
}

engine::Scene* HighScoresLayer::scene(std::vector<LeaderboardPage> pages, GameMode first,
                                      std::function<void()> onClosed) {
    engine::Scene* made = scene();
    if (auto* layer = screens::screenOf<HighScoresLayer>(made)) {
        // The pages go in before showPage, because buildRows takes its rows from them. If no layer
        // is found, the scene is returned as it was opened.
        layer->setPages(std::move(pages));
        layer->setOnClosed(std::move(onClosed));
        layer->showPage(first);
    }
    return made;
}

HighScoresLayer* HighScoresLayer::create() {
    return engine::createAutoreleased<HighScoresLayer>();
}

void HighScoresLayer::addWatchButton(engine::Node* row, const std::string& replay) {
    auto* watch = engine::Button::create(nullptr, nullptr);
    if (watch == nullptr) {
        return;
    }
    watch->setBackgroundSpriteForState(NodeUtils::createWholePicture("button_play.png"),
                                       engine::ControlState::Normal);
    watch->setBackgroundSpriteForState(NodeUtils::createWholePicture("button_play_pressed.png"),
                                       engine::ControlState::Highlighted);
    watch->setPreferredSize(engine::Size(kWatchSize, kWatchSize));
    // The centre is at 288 - 12 - 2 = 274, so the button covers 262 to 286 and stays inside the
    // trailing room, which starts at 260.
    watch->setPosition(kRowWidth - kWatchSize / 2 - 2, kRowHeight / 2);
    watch->setName("buttonWatch");
    // The handler keeps its own copy of the replay string, so it does not depend on the entry it
    // came from.
    watch->addTargetWithActionForControlEvents(
        this,
        [this, replay](engine::Ref*, engine::ControlEvent) {
            playPressEffect();
            WatchLayer::watchFile(this, replay);
        },
        engine::ControlEvent::TouchUpInside);
    row->addChild(watch);
}

// Returns false, with nothing added to the node, when the mode has no page or its page has no
// entries. If two pages had the same mode, the later one would be shown, as the search runs to the
// end.
bool HighScoresLayer::buildRows(engine::Node* rows, GameMode mode) {
    const LeaderboardPage* shown = nullptr;
    for (const LeaderboardPage& candidate : pages) {
        if (candidate.mode == mode) {
            shown = &candidate;
        }
    }
    if (shown == nullptr || shown->entries.empty()) {
        return false;
    }
    const float left = (rows->getContentSize().width - kRowWidth) / 2;
    // Rows are placed by their vertical centre. In a node 270 points high the first is at 257, the
    // next at 230 and the tenth at 14.
    float y = rows->getContentSize().height - kRowHeight / 2;
    const std::string language = engine::Translator::getInstance()->getLanguage();
    int rank = 0;
    for (const LeaderboardEntry& entry : shown->entries) {
        // Counted before the row is made: an entry whose row picture cannot be created still uses
        // up its rank, but the next row moves up into its place because y has not changed.
        ++rank;
        auto* row = engine::Scale9Sprite::create(entry.newest ? "row_new.png" : "row.png",
                                                 engine::Rect(10, 10, 4, 4));
        if (row == nullptr) {
            continue;
        }
        row->setContentSize(engine::Size(kRowWidth, kRowHeight));
        row->setAnchorPoint(engine::Point(0, 0.5f));
        row->setPosition(left, y);
        row->setName("rowRank" + std::to_string(rank));
        rows->addChild(row);

        // Rank 2 takes "rank_2.png", rank 4 and later share "rank_n.png". The number is a separate
        // label, so it is there even without the picture.
        const std::string disc = rank <= 3 ? "rank_" + std::to_string(rank) + ".png" : "rank_n.png";
        if (engine::Sprite* picture = engine::Sprite::create(disc)) {
            picture->setScale(0.8f);
            picture->setPosition(16, kRowHeight / 2);
            row->addChild(picture);
        }
        if (engine::Label* number =
                makeLabel(std::to_string(rank), true, 11, rank <= 3 ? kOnMetal : kText)) {
            number->setAnchorPoint(engine::Point(0.5f, 0.5f));
            number->setPosition(16, kRowHeight / 2);
            number->setName("labelRank");
            row->addChild(number);
        }
        // A long name or date is drawn smaller, never past its column: the name keeps the
        // row's top, the date its bottom.
        if (engine::Label* name = makeLabel(entry.name, true, 12, kText)) {
            name->setAnchorPoint(engine::Point(0, 1));
            name->setPosition(kNameLeft, kRowHeight);
            NodeUtils::shrinkToWidth(name, kNameWidth);
            name->setName("labelName");
            row->addChild(name);
        }
        const std::string date = Languages::formatDate(entry.date, language);
        // Built up in order, so a new game played with hints reads as the date, "NEW" and "WITH
        // HINTS", each two spaces apart, and is shrunk as one line.
        std::string when = entry.newest ? date + "  " + engine::translate("NEW") : date;
        // A game helped along says so, in words.
        if (entry.hints > 0) {
            when += "  " + engine::translate("WITH HINTS");
        }
        if (engine::Label* dated = makeLabel(when, false, 9, kSecondary)) {
            dated->setAnchorPoint(engine::Point(0, 0));
            dated->setPosition(kNameLeft, 0.5f);
            NodeUtils::shrinkToWidth(dated, kNameWidth);
            dated->setName("labelDate");
            row->addChild(dated);
        }
        if (auto* score = engine::BitmapFontLabel::create(Languages::formatNumber(entry.score),
                                                          "score-font.fnt")) {
            // The base scale has to be set before the shrink; set afterwards, it would overwrite
            // the smaller scale of a long score.
            score->setScale(kScoreScale);
            NodeUtils::shrinkToWidth(score, kScoreWidth);
            // Anchored at the right edge, so scores with different numbers of digits line up on
            // their last digit.
            score->setAnchorPoint(engine::Point(1, 0.5f));
            score->setPosition(kScoreRight, kRowHeight / 2);
            score->setName("labelScore");
            row->addChild(score);
        }
        if (!entry.replay.empty()) {
            addWatchButton(row, entry.replay);
        }
        y -= kRowStep;
    }
    return true;
}
