/*
 * Answers the game's requests for scores, achievements and leaderboards from the local store, and
 * shows the results on screens pushed over the game. Where the catalogue supplies the game's own
 * screens those are used; otherwise the same data is laid out as lines for GameServiceScreen. The
 * store decides what is unlocked and ranked, while the catalogue gives order, titles and modes. A
 * request to show something is answered when its screen closes, or at once when the screen cannot
 * be shown.
 */
#include "local/LocalSocialPlugin.h"

#include <algorithm>
#include <charconv>

#include "engine/actions/ActionManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "local/GameServiceScreen.h"
#include "local/LocalGameServiceStore.h"
#include "scenes/ModePagesLayer.h"
#include "utils/Utils.h"

namespace local {
namespace {

constexpr std::size_t kScoresPerRow = 5;
// A screen's slide in, and a little more.
constexpr float kAskAfterSeconds = 0.4f;

// Callers may pass an empty callback, and calling an empty std::function would throw.
void answer(const engine::plugin::SocialCallback& callback, bool ok, const std::string& message) {
    if (callback) {
        callback(ok, message);
    }
}

// Shows the screen over the game; a second request while one shows is answered at once.
void present(engine::Scene* scene, const engine::plugin::SocialCallback& callback) {
    // The push comes last in the condition, so it is tried only when there is a scene and no other
    // page shows. If it does not happen, the screen's own closing callback will not run, so the
    // request is answered here, as a success.
    if (scene == nullptr || GameServiceScreen::isShowing() || ModePagesLayer::isShowing() ||
        !engine::Director::getInstance()->pushScene(scene)) {
        answer(callback, true, "");
    }
}

// The score comes in while the result screen slides in: the question waits until it stands.
void askForTheName(engine::Scene* ask) {
    if (ask == nullptr) {
        return;
    }
    ask->retain();  // the wait holds it; the director holds it once pushed
    // The action is bound to the waiting scene itself, which the retain above keeps alive; the
    // release after the push balances it.
    engine::Director::getInstance()->getActionManager()->addAction(
        engine::Sequence::create(engine::DelayTime::create(kAskAfterSeconds),
                                 engine::CallFunc::create([ask] {
                                     // Checked when the wait is over, as the player may have
                                     // opened a page meanwhile. The question is then dropped, and
                                     // the next score that makes a list asks again.
                                     if (!ModePagesLayer::isShowing()) {
                                         engine::Director::getInstance()->pushScene(ask);
                                     }
                                     ask->release();
                                 })),
        ask, false);
}

}  // namespace

void LocalSocialPlugin::submitScore(const std::string& leaderboardId, long score,
                                    engine::plugin::SocialCallback callback) {
    // Without details the score is kept with no replay and 0 hints.
    submitScoreWithDetails(leaderboardId, score, {}, std::move(callback));
}

void LocalSocialPlugin::submitScoreWithDetails(const std::string& leaderboardId, long score,
                                               const engine::plugin::StringMap& details,
                                               engine::plugin::SocialCallback callback) {
    if (leaderboardId.empty()) {
        answer(callback, false, "no leaderboard id");
        return;
    }
    const auto replay = details.find("replay");
    const auto hintsText = details.find("hints");
    int hints = 0;
    if (hintsText != details.end()) {
        const std::string& digits = hintsText->second;
        // Text that is not a number leaves hints at 0; "3" gives 3, and "-2" gives -2, which the
        // store raises to 0.
        std::from_chars(digits.data(), digits.data() + digits.size(), hints);
    }
    const bool listed = store_->submitScore(leaderboardId, score, Utils::getCurrentDateString(),
                                            replay != details.end() ? replay->second : "", hints);
    // Asked only once a score has made a list. That score already stands under the default name,
    // and setPlayerName moves it to the one chosen.
    if (listed && !store_->hasPlayerName() && catalogue_.nameScreen) {
        askForTheName(catalogue_.nameScreen());
    }
    // Also a success when the score was too low for the board: it was received, just not listed.
    answer(callback, true, "");
}

void LocalSocialPlugin::unlockAchievement(const engine::plugin::StringMap& achievementInfo,
                                          engine::plugin::SocialCallback callback) {
    const auto id = achievementInfo.find("achievementId");
    if (id == achievementInfo.end() || id->second.empty()) {
        answer(callback, false, "no achievement id");
        return;
    }
    // Unlocking something twice is no error; the callback hears success both times.
    store_->unlock(id->second);
    answer(callback, true, "");
}

void LocalSocialPlugin::resetAchievements(engine::plugin::SocialCallback callback) {
    store_->resetAchievements();
    answer(callback, true, "");
}

void LocalSocialPlugin::showAchievements(engine::plugin::SocialCallback callback) {
    // The game's own screen needs both callbacks, one for the entries and one to show them;
    // lacking either, the plain list below is used.
    if (catalogue_.achievementScreen && catalogue_.achievementPages) {
        std::vector<AchievementEntry> entries = catalogue_.achievementPages();
        std::vector<std::string> names =
            catalogue_.achievements ? catalogue_.achievements() : std::vector<std::string>{};
        for (std::size_t i = 0; i < entries.size(); ++i) {
            // The store is the truth of what is unlocked; names and entries come in one order.
            entries[i].unlocked = i < names.size() && store_->isUnlocked(names[i]);
            if (entries[i].unlocked) {
                // Shown as complete even if the counter stands lower, so an unlocked achievement
                // with a target of 25 reads 25 of 25.
                entries[i].progress = entries[i].target;
            }
        }
        present(
            catalogue_.achievementScreen(
                std::move(entries), [callback] { answer(callback, true, "achievements closed"); }),
            callback);
        return;
    }
    std::vector<std::string> names =
        catalogue_.achievements ? catalogue_.achievements() : std::vector<std::string>{};
    // Unlocked names the game no longer lists still show.
    for (const std::string& unlocked : store_->unlockedAchievements()) {
        if (std::find(names.begin(), names.end(), unlocked) == names.end()) {
            names.push_back(unlocked);
        }
    }
    std::vector<GameServiceScreen::Line> lines;
    for (const std::string& name : names) {
        const bool unlocked = store_->isUnlocked(name);
        const std::string shown =
            catalogue_.describeAchievement ? catalogue_.describeAchievement(name) : name;
        lines.push_back({(unlocked ? "\xE2\x9C\x93 " : "   ") + shown, unlocked, false});
    }
    if (lines.empty()) {
        lines.push_back({"No achievements yet", false, false});
    }
    present(
        GameServiceScreen::createScene(
            "Achievements", lines, [callback] { answer(callback, true, "achievements closed"); }),
        callback);
}

void LocalSocialPlugin::showLeaderboards(engine::plugin::SocialCallback callback) {
    std::vector<std::string> ids;
    for (const Board& board : catalogue_.boards) {
        ids.push_back(board.id);
    }
    // Boards that only the store knows follow the catalogue's. They reach the plain list, but
    // pagesOf leaves them out, as it has no mode for them.
    for (const std::string& id : store_->leaderboardIds()) {
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) {
            ids.push_back(id);
        }
    }
    show("Leaderboards", ids, std::move(callback));
}

void LocalSocialPlugin::showLeaderboard(const std::string& leaderboardId,
                                        engine::plugin::SocialCallback callback) {
    show(titleOf(leaderboardId), {leaderboardId}, std::move(callback));
}

// A board outside the catalogue is shown under its id.
std::string LocalSocialPlugin::titleOf(const std::string& id) const {
    for (const Board& board : catalogue_.boards) {
        if (board.id == id) {
            return board.title;
        }
    }
    return id;
}

// Pages follow the catalogue's order, whatever order the ids were asked in.
std::vector<LeaderboardPage> LocalSocialPlugin::pagesOf(const std::vector<std::string>& boards) {
    std::vector<LeaderboardPage> pages;
    for (const Board& board : catalogue_.boards) {
        if (std::find(boards.begin(), boards.end(), board.id) == boards.end()) {
            continue;
        }
        LeaderboardPage page;
        page.mode = board.mode;
        // An index into the same ranking that entries returns, so it can be compared with the
        // running index below; -1 for an empty board matches none.
        const int newest = store_->newestIndex(board.id);
        int index = 0;
        for (const LocalGameServiceStore::Entry& entry : store_->entries(board.id)) {
            page.entries.push_back({entry.name, entry.score, entry.date, index == newest,
                                    store_->replayPath(entry), entry.hints});
            ++index;
        }
        pages.push_back(std::move(page));
    }
    return pages;
}

void LocalSocialPlugin::show(const std::string& title, const std::vector<std::string>& boards,
                             engine::plugin::SocialCallback callback) {
    if (catalogue_.leaderboardScreen) {
        std::vector<LeaderboardPage> pages = pagesOf(boards);
        // The screen opens on the first page asked for; with no page at all, the move mode stands
        // in.
        const GameMode first = pages.empty() ? MoveMode : pages.front().mode;
        present(catalogue_.leaderboardScreen(
                    std::move(pages), first,
                    [callback] { answer(callback, true, "leaderboard closed"); }),
                callback);
        return;
    }
    std::vector<GameServiceScreen::Line> lines;
    for (const std::string& id : boards) {
        // A single board already has its name as the screen's title, so headings appear only when
        // there are several.
        if (boards.size() > 1) {
            lines.push_back({titleOf(id), true, true});
        }
        const std::vector<long> scores = store_->bestScores(id);
        if (scores.empty()) {
            lines.push_back({"No scores yet", false, false});
        }
        // Ranked scores, one to a line, or a few to a row so four boards fit on one screen.
        const std::size_t perRow = boards.size() > 1 ? kScoresPerRow : 1;
        // Seven scores at five to a row give places 1 to 5 and then 6 to 7. A full board of ten
        // takes two rows, so four of them with headings make 12 lines.
        for (std::size_t first = 0; first < scores.size(); first += perRow) {
            std::string row;
            for (std::size_t i = first; i < std::min(scores.size(), first + perRow); ++i) {
                row += engine::formatString("%zu. %ld   ", i + 1, scores[i]);
            }
            // Only the board's first row is bright; on a single board that is the best score
            // alone.
            lines.push_back({row, first == 0, false});
        }
    }
    present(GameServiceScreen::createScene(
                title, lines, [callback] { answer(callback, true, "leaderboard closed"); }),
            callback);
}

}  // namespace local
