#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/media/BitmapFont.h"
#include "engine/text/Translator.h"
#include "engine/ui/BitmapFontLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextNode.h"
#include "local/GameCatalogue.h"
#include "model/DailyChallenge.h"
#include "model/HeadlessGame.h"
#include "scenes/AchievementsLayer.h"
#include "scenes/ConfirmLayer.h"
#include "scenes/DailyTag.h"
#include "scenes/HighScoresLayer.h"
#include "scenes/NameLayer.h"
#include "scenes/ScreenFlowFixture.h"
#include "scenes/WatchLayer.h"
#include "state/ReplayPlayer.h"
#include "support/CaseName.h"
#include "utils/Languages.h"
#include "utils/NodeUtils.h"

namespace {

using engine::Rect;
using engine::Size;

struct Window {
    std::string name;
    Size frame;  // in pixels: 320 points wide, so 480 and 569 points tall
};

struct FitCase {
    std::string name;
    std::string language;
    Window window;
};

std::vector<FitCase> everyLanguageAndWindow() {
    const Window windows[] = {{"480", Size(320, 480)}, {"569", Size(540, 960)}};
    std::vector<std::string> codes;
    for (const Languages::Language& language : Languages::all()) {
        codes.push_back(language.code);
    }
    codes.push_back(engine::Translator::kPseudoLanguage);
    std::vector<FitCase> cases;
    for (const std::string& code : codes) {
        for (const Window& window : windows) {
            cases.push_back({code + "_" + window.name, code, window});
        }
    }
    return cases;
}

// Every screen with text, in one language, on one window: every text (words and numbers) lies
// inside the window, inside its box (the panel behind it, or the control or holder it belongs to)
// and on no other text or control.
// Every board full: ten names of the longest kind (twelve wide letters) with six-digit scores,
// the newest marked, on the longest date the store writes.
std::vector<LeaderboardPage> fullLeaderboards() {
    std::vector<LeaderboardPage> pages;
    for (GameMode mode : {MoveMode, TimeMode, ActionMode, EndlessMode}) {
        LeaderboardPage page;
        page.mode = mode;
        for (int rank = 0; rank < 10; ++rank) {
            // Every row in its longest state: marked as played with hints, with its play button.
            page.entries.push_back(
                {"WMWMWMWMWMWM", 999999 - rank, "28/12/2026", rank == 9, "score-1.replay", 2});
        }
        pages.push_back(std::move(page));
    }
    return pages;
}

// The game's own achievements as the local service lists them, each at its goal (the widest
// count, "10000 / 10000 points"), half of them still locked.
std::vector<AchievementEntry> achievementsAtTheirLongest() {
    std::vector<AchievementEntry> entries = local::gameCatalogue().achievementPages();
    bool unlocked = false;
    for (AchievementEntry& entry : entries) {
        entry.progress = entry.target;
        entry.unlocked = unlocked;
        unlocked = !unlocked;
    }
    return entries;
}

class TextFitTest : public sorvel::test::ScreenFlowFixture,
                    public ::testing::WithParamInterface<FitCase> {
  protected:
    static constexpr float kSlack = 0.5f;

    void TearDown() override {
        engine::Translator::getInstance()->setLanguage(engine::Translator::kSourceLanguage);
    }

    static Rect worldBox(engine::Node* node) {
        const Size size = node->getContentSize();
        const engine::Point a = node->convertToWorldSpace(engine::Point(0, 0));
        const engine::Point b = node->convertToWorldSpace(engine::Point(size.width, size.height));
        return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                    std::abs(b.y - a.y));
    }
    static bool inside(const Rect& inner, const Rect& outer) {
        return inner.getMinX() >= outer.getMinX() - kSlack &&
               inner.getMaxX() <= outer.getMaxX() + kSlack &&
               inner.getMinY() >= outer.getMinY() - kSlack &&
               inner.getMaxY() <= outer.getMaxY() + kSlack;
    }
    static bool overlap(const Rect& a, const Rect& b) {
        return a.getMinX() < b.getMaxX() - kSlack && b.getMinX() < a.getMaxX() - kSlack &&
               a.getMinY() < b.getMaxY() - kSlack && b.getMinY() < a.getMaxY() - kSlack;
    }
    static bool shown(engine::Node* node) {
        for (engine::Node* n = node; n != nullptr; n = n->getParent()) {
            if (!n->isVisible()) {
                return false;
            }
        }
        return true;
    }
    static bool isAncestor(engine::Node* ancestor, engine::Node* node) {
        for (engine::Node* n = node->getParent(); n != nullptr; n = n->getParent()) {
            if (n == ancestor) {
                return true;
            }
        }
        return false;
    }
    static bool isPanel(engine::Node* node) {
        return dynamic_cast<engine::Scale9Sprite*>(node) != nullptr ||
               dynamic_cast<engine::Sprite*>(node) != nullptr;
    }
    static bool isControl(engine::Node* node) {
        return dynamic_cast<engine::Button*>(node) != nullptr ||
               dynamic_cast<engine::MenuItem*>(node) != nullptr;
    }
    // Where a bitmap font's glyphs are inked: its line keeps air above and below the digits,
    // which may lie on a neighbour's box without any letters touching.
    static Rect inkBox(engine::Node* text) {
        const Rect box = worldBox(text);
        auto* label = dynamic_cast<engine::BitmapFontLabel*>(text);
        engine::BitmapFont* font = label != nullptr ? label->getFont() : nullptr;
        const std::u32string glyphs =
            engine::utf8::decode(label != nullptr ? label->getString() : "");
        if (font == nullptr || font->getLineHeight() <= 0 || glyphs.empty() ||
            glyphs.find(U'\n') != std::u32string::npos) {
            return box;
        }
        float top = font->getLineHeight();
        float bottom = 0;
        for (char32_t c : glyphs) {
            if (const engine::BitmapFont::Glyph* glyph = font->getGlyph(c)) {
                top = std::min(top, glyph->yOffset);
                bottom = std::max(bottom, glyph->yOffset + glyph->source.size.height);
            }
        }
        if (bottom <= top) {
            return box;
        }
        const float perUnit = box.size.height / font->getLineHeight();
        return Rect(box.getMinX(), box.getMaxY() - bottom * perUnit, box.size.width,
                    (bottom - top) * perUnit);
    }
    static std::string describe(engine::Node* text, const Rect& box) {
        auto* node = dynamic_cast<engine::TextNode*>(text);
        return "\"" + (node != nullptr ? node->getString() : text->getName()) + "\" at " +
               std::to_string(box.getMinX()) + "," + std::to_string(box.getMinY()) + " " +
               std::to_string(box.size.width) + "x" + std::to_string(box.size.height);
    }

    // The text's box: the smallest panel beside it under the same parent that holds its centre,
    // else the room its fit width gives it, else the nearest sized node it sits in.
    static Rect boxOf(engine::Node* text) {
        const Rect own = worldBox(text);
        const engine::Point centre(own.getMidX(), own.getMidY());
        engine::Node* parent = text->getParent();
        bool found = false;
        Rect best;
        for (engine::Node* sibling : parent->getChildren()) {
            if (sibling == text || !isPanel(sibling) || !shown(sibling)) {
                continue;
            }
            const Rect box = worldBox(sibling);
            if (box.containsPoint(centre) &&
                (!found || box.size.width * box.size.height < best.size.width * best.size.height)) {
                best = box;
                found = true;
            }
        }
        if (found) {
            return best;
        }
        // Else the room the label declares it may take (its fit width; shorter texts sit in it
        // by their anchor), on its own lines.
        if (auto* label = dynamic_cast<engine::Label*>(text);
            label != nullptr && label->getFitWidth() > 0) {
            const float width = label->getContentSize().width;
            const float room = label->getFitWidth();
            const float left = label->getAnchorPoint().x * (width - room);
            const engine::Point a = text->convertToWorldSpace(engine::Point(left, 0));
            const engine::Point b = text->convertToWorldSpace(engine::Point(left + room, 0));
            return Rect(std::min(a.x, b.x), own.getMinY(), std::abs(b.x - a.x), own.size.height);
        }
        for (engine::Node* n = parent; n != nullptr; n = n->getParent()) {
            const Size size = n->getContentSize();
            if (size.width > 0 && size.height > 0) {
                return worldBox(n);
            }
        }
        return Rect();
    }

    std::vector<std::string> faults(const std::string& where) {
        advance(kSlide);
        std::vector<std::string> found;
        const Size window = director()->getWinSize();
        const Rect screenBox(0, 0, window.width, window.height);
        // A question open over the screen dims it: only the question's texts are read then.
        engine::Node* dialog = ConfirmLayer::openOver(screen());
        const auto nodes = NodeUtils::getDescendants(dialog != nullptr ? dialog : runningScene());
        std::vector<engine::Node*> texts;
        std::vector<engine::Node*> controls;
        for (engine::Node* node : nodes) {
            if (!shown(node)) {
                continue;
            }
            auto* text = dynamic_cast<engine::TextNode*>(node);
            // Numbers too: they are grouped the language's way.
            if (text != nullptr && !text->getString().empty()) {
                texts.push_back(node);
            } else if (isControl(node)) {
                controls.push_back(node);
            }
        }
        for (engine::Node* text : texts) {
            const Rect box = worldBox(text);
            if (box.getMaxX() <= 0 || box.getMinX() >= window.width) {
                continue;  // parked beside the window until a slide brings it in
            }
            if (!inside(box, screenBox)) {
                found.push_back(where + ": " + describe(text, box) + " leaves the window");
            }
            if (!inside(box, boxOf(text))) {
                found.push_back(where + ": " + describe(text, box) + " leaves its box");
            }
            for (engine::Node* control : controls) {
                if (!isAncestor(control, text) && overlap(box, worldBox(control))) {
                    found.push_back(where + ": " + describe(text, box) + " lies on " +
                                    control->getName());
                }
            }
            for (engine::Node* other : texts) {
                if (other < text && overlap(inkBox(text), inkBox(other))) {
                    found.push_back(where + ": " + describe(text, box) + " lies on " +
                                    describe(other, worldBox(other)));
                }
            }
        }
        return found;
    }
};

TEST_P(TextFitTest, EveryTextFitsItsPlaceOnEveryScreen) {
    const FitCase& c = GetParam();
    useFrameSize(c.window.frame);
    // Kept as the player's choice, so the splash reads it too.
    store()->setLanguageCode(c.language);
    // Today's best of the daily challenge, so its line under the daily button is shown too.
    store()->setDailyBest(MoveMode, DailyChallenge::today(MoveMode).day, 99999);
    ASSERT_TRUE(launch());
    ASSERT_EQ(engine::Translator::getInstance()->getLanguage(), c.language);
    std::vector<std::string> found = faults("splash");
    advance(1.0);
    ASSERT_NE(screenAs<MenuLayer>(), nullptr);
    chooseMode(MoveMode);
    ASSERT_TRUE(tap("itemExtra"));
    advance(0.4);
    auto add = [&found](const std::vector<std::string>& more) {
        found.insert(found.end(), more.begin(), more.end());
    };
    add(faults("menu"));
    tapAndSlide("itemSettings");
    add(faults("settings"));
    tapAndSlide("buttonBack");
    tapLoad();
    add(faults("load"));
    backAndSlide();
    ASSERT_TRUE(tap(screenAs<MenuLayer>()->getButtonDaily()));
    advance(kSlide);
    ASSERT_NE(screenAs<GameLayer>(), nullptr);
    add(faults("daily game"));
    screenAs<GameLayer>()->getGame()->setScore(99999);
    ASSERT_TRUE(tapAndConfirm("buttonFinish"));
    advance(kSlide + 0.4);
    ASSERT_NE(screenAs<ResultLayer>(), nullptr);
    // Of the result screen only the daily tag here: its other texts are left out below.
    const std::string tag = daily_tag::text(DailyChallenge::today(MoveMode));
    for (const std::string& fault : faults("daily result")) {
        if (fault.find(tag) != std::string::npos) {
            found.push_back(fault);
        }
    }
    tapAndSlide("buttonDone");
    ASSERT_NE(screenAs<MenuLayer>(), nullptr);
    GameLayer* layer = dynamic_cast<GameLayer*>(tapPlay());
    ASSERT_NE(layer, nullptr);
    add(faults("game"));
    tapAndSlide("buttonMenu");
    add(faults("pause"));
    tapAndSlide("buttonResume");
    // Five digits, grouped where the language groups them: more than a game scores in practice
    // (six would be drawn smaller, onto the result's count of lines and balls).
    layer->getGame()->setScore(99999);
    // Two-digit hints, so the result shows its hint line too.
    layer->getGame()->setHintCount(12);
    ASSERT_TRUE(tap("buttonFinish"));
    add(faults("end-game question"));
    ASSERT_TRUE(answer(true));
    advance(kSlide + 0.4);
    add(faults("result"));
    ASSERT_TRUE(tap("buttonResetAchievements"));
    add(faults("reset question"));
    ASSERT_TRUE(answer(false));
    // A short recorded game watched from the result screen: playing, paused, at its end.
    HeadlessGame recorded(MoveMode, 0x2a2a2a2a2aULL);
    for (int move = 0; move < 3; ++move) {
        recorded.playHint();
    }
    recorded.end();
    ASSERT_TRUE(WatchLayer::watch(screenAs<BaseLayer>(), recorded.takeReplay()));
    advance(kSlide);
    auto* watch = screenAs<WatchLayer>();
    ASSERT_NE(watch, nullptr);
    add(faults("watch"));
    watch->togglePause();
    add(faults("watch paused"));
    watch->togglePause();
    for (int second = 0; second < 120 && !watch->getPlayer()->isFinished(); ++second) {
        advance(1.0);
    }
    add(faults("watch ended"));
    backAndSlide();
    ASSERT_TRUE(director()->pushScene(HighScoresLayer::scene()));
    runFrames(1);
    add(faults("high scores"));
    ASSERT_TRUE(director()->pushScene(HighScoresLayer::scene(fullLeaderboards(), MoveMode, [] {})));
    runFrames(1);
    add(faults("full leaderboard"));
    engine::Scene* trophies =
        AchievementsLayer::scene(achievementsAtTheirLongest(), MoveMode, [] {});
    ASSERT_NE(trophies, nullptr);
    ASSERT_TRUE(director()->pushScene(trophies));
    runFrames(1);
    for (GameMode mode : {MoveMode, TimeMode, ActionMode, EndlessMode}) {
        screenAs<AchievementsLayer>()->showPage(mode);
        add(faults("achievements page " + std::to_string(mode)));
    }
    ASSERT_TRUE(director()->pushScene(NameLayer::scene()));
    runFrames(1);
    add(faults("name"));
    std::string listed;
    for (const std::string& fault : found) {
        listed += "\n  " + fault;
    }
    EXPECT_TRUE(found.empty()) << found.size() << " texts out of place:" << listed;
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, TextFitTest, ::testing::ValuesIn(everyLanguageAndWindow()),
                         sorvel::test::CaseName());

}  // namespace
