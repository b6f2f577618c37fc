/*
 * Opens the achievements screen from its scene file and draws one mode's entries as rows. The
 * scene call with data stores the list and the closing callback in the layer before it shows a
 * page, because buildRows draws from that stored list. buildRows passes over the entries of other
 * modes and stacks the rest from the top down. A picture or label that cannot be made is left out,
 * and the rest of its row still appears.
 */
#include "scenes/AchievementsLayer.h"

#include <algorithm>
#include <string>

#include "achievements/AchievementLook.h"
#include "engine/scene/Scene.h"
#include "engine/text/Translator.h"
#include "engine/ui/Label.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Sprite.h"
#include "scenes/SceneFileUtils.h"
#include "scenes/ScreenHelpers.h"
#include "utils/Languages.h"
#include "utils/NodeUtils.h"

namespace {

const engine::Color3B kText(255, 247, 234);
const engine::Color3B kSecondary(185, 189, 240);
// A row: the medal at the left; to its right the name (the mark beside it at the right end),
// what unlocks it below, and at the bottom the bar with the count beside it. Every text keeps to
// its line: the goal shrinks as labels do, the name and the count are drawn smaller.
constexpr float kRowWidth = 288.0f;
// Less than kRowStep, which is 54, so a gap of 4 stays between two rows.
constexpr float kRowHeight = 50.0f;
constexpr float kTextLeft = 52.0f;
constexpr float kTextRight = kRowWidth - 8.0f;
constexpr float kMarkRoom = 30.0f;  // the check mark or padlock beside the name
constexpr float kBarWidth = 96.0f;
constexpr float kBarHeight = 6.0f;
constexpr float kBottomLine = 8.0f;
// 52 + 96 + 6 = 154, which leaves the count 126 up to kTextRight at 280.
constexpr float kCountLeft = kTextLeft + kBarWidth + 6.0f;

}  // namespace

engine::Scene* AchievementsLayer::scene() {
    return SceneFileUtils::sharedUtils()->openScene("AchievementsLayer");
}

engine::Scene* AchievementsLayer::scene(std::vector<AchievementEntry> achievements, GameMode first,
                                        std::function<void()> onClosed) {
    engine::Scene* made = scene();
    // The list and the callback must be in place before showPage. If the scene holds no such
    // layer, both are dropped and the scene is returned as it is.
    if (auto* layer = screens::screenOf<AchievementsLayer>(made)) {
        layer->setAchievements(std::move(achievements));
        layer->setOnClosed(std::move(onClosed));
        layer->showPage(first);
    }
    return made;
}

AchievementsLayer* AchievementsLayer::create() {
    return engine::createAutoreleased<AchievementsLayer>();
}

// Returns whether the mode has at least one entry in the list, not whether a row could be drawn.
bool AchievementsLayer::buildRows(engine::Node* rows, GameMode mode) {
    const float left = (rows->getContentSize().width - kRowWidth) / 2;
    // Rows are anchored at their middle, so the first centre lies half a row below the top: with a
    // height of 300 the rows sit at 275, 221, 167.
    float y = rows->getContentSize().height - kRowHeight / 2;
    bool any = false;
    for (const AchievementEntry& entry : achievements) {
        if (entry.mode != mode) {
            continue;
        }
        any = true;
        auto* row = engine::Scale9Sprite::create("row.png", engine::Rect(10, 10, 4, 4));
        if (row == nullptr) {
            // Skips the step down at the end of the loop as well, so a row that could not be made
            // leaves no hole.
            continue;
        }
        row->setContentSize(engine::Size(kRowWidth, kRowHeight));
        row->setAnchorPoint(engine::Point(0, 0.5f));
        row->setPosition(left, y);
        row->setName(entry.unlocked ? "rowUnlocked" : "rowLocked");
        rows->addChild(row);

        const std::string medal = achievement_look::medalImage(mode, entry.tier, entry.unlocked);
        if (engine::Sprite* picture = engine::Sprite::create(medal)) {
            picture->setPosition(26, kRowHeight / 2);
            picture->setName("spriteMedal");
            row->addChild(picture);
        }
        if (engine::Label* title = makeLabel(entry.title, true, 14, kText)) {
            title->setAnchorPoint(engine::Point(0, 1));
            title->setPosition(kTextLeft, kRowHeight - 2);
            // The name may take 280 - 30 - 52 = 198, so a long one stops short of the mark.
            NodeUtils::shrinkToWidth(title, kTextRight - kMarkRoom - kTextLeft);
            title->setName("labelTitle");
            row->addChild(title);
        }
        if (engine::Label* goal = makeLabel(entry.goal, false, 11, kSecondary)) {
            goal->setFitWidth(kTextRight - kTextLeft);
            goal->setPosition(kTextLeft, kRowHeight / 2 - 1);
            goal->setName("labelGoal");
            row->addChild(goal);
        }
        // The bar and the count beside it.
        const int target = std::max(1, entry.target);
        // The target is at least 1 because clamp needs its lower bound not above its upper one and
        // the bar divides by it. Progress of 12 towards 10 shows as 10 / 10.
        const int progress = std::clamp(entry.progress, 0, target);
        if (auto* track =
                engine::Scale9Sprite::create("progress_track.png", engine::Rect(3, 1, 6, 4))) {
            track->setContentSize(engine::Size(kBarWidth, kBarHeight));
            track->setAnchorPoint(engine::Point(0, 0.5f));
            track->setPosition(kTextLeft, kBottomLine);
            row->addChild(track);
            const float filled = kBarWidth * static_cast<float>(progress) / target;
            // A fill narrower than it is high is not drawn, so the bar looks empty below a
            // sixteenth of the target: 1 of 20 gives 4.8 and no fill, 1 of 10 gives 9.6 and one.
            if (filled >= kBarHeight) {
                if (auto* fill = engine::Scale9Sprite::create("progress_fill.png",
                                                              engine::Rect(3, 1, 6, 4))) {
                    fill->setContentSize(engine::Size(filled, kBarHeight));
                    fill->setAnchorPoint(engine::Point(0, 0));
                    fill->setName("spriteProgress");
                    track->addChild(fill);
                }
            }
        }
        const std::string count = Languages::formatNumber(progress) + " / " +
                                  Languages::formatNumber(target) + " " +
                                  engine::translate(entry.unit);
        if (engine::Label* counted = makeLabel(count, false, 10, kSecondary)) {
            counted->setPosition(kCountLeft, kBottomLine);
            NodeUtils::shrinkToWidth(counted, kTextRight - kCountLeft);
            counted->setName("labelProgress");
            row->addChild(counted);
        }
        if (engine::Sprite* mark =
                engine::Sprite::create(entry.unlocked ? "icon_check.png" : "icon_lock.png")) {
            // Centred in the room the name leaves free, from 250 to 280, so at 265.
            mark->setPosition(kTextRight - kMarkRoom / 2, kRowHeight - 10);
            mark->setName(entry.unlocked ? "spriteUnlocked" : "spriteLocked");
            row->addChild(mark);
        }
        y -= kRowStep;
    }
    return any;
}
