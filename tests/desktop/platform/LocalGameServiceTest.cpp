/*
 * Checks the local replacement for an online game service: a store that keeps sign-in,
 * achievements, scores and replays in a plist file, and the user and social plugins that work on
 * top of it. A restart is played by building a second store on the same path, so whatever it
 * reports must have come from the file. Several cases write that file by hand, cut short, with
 * wrong types or in an older layout, to fix what loading accepts and what a later write may
 * replace. The social cases also run a scene and step frames, because the service's screen opens
 * and closes as frames pass.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "headless/HeadlessBackend.h"
#include "local/GameServiceScreen.h"
#include "local/LocalGameServiceStore.h"
#include "local/LocalSocialPlugin.h"
#include "local/LocalUserPlugin.h"
#include "support/LogCapture.h"
#include "support/NoFreeDescriptors.h"

namespace sorvel::test {
namespace {

using local::LocalGameServiceStore;

// The file lies in the backend's own folder, so a test starts without a store unless it writes
// one.
class LocalGameServiceTest : public testing::Test {
  protected:
    std::string path() const { return backend.getFolder().file("game_service.plist"); }
    // Each call gives a new store that shares nothing in memory with earlier ones, only the file.
    std::shared_ptr<LocalGameServiceStore> makeStore() const {
        return std::make_shared<LocalGameServiceStore>(path());
    }

    engine::headless::HeadlessBackend backend;
};

// The first store is destroyed before the second is built, so nothing but the file can carry the
// state across.
TEST_F(LocalGameServiceTest, EverythingSurvivesARestart) {
    {
        auto store = makeStore();
        store->setSignedIn(true);
        store->unlock("baby_start");
        store->submitScore("BOARD", 40);
        store->submitScore("BOARD", 90);
    }
    auto again = makeStore();
    EXPECT_TRUE(again->isSignedIn());
    EXPECT_TRUE(again->isUnlocked("baby_start"));
    EXPECT_FALSE(again->isUnlocked("other"));
    // Submitted as 40 then 90, and read back with the best first.
    EXPECT_EQ(again->bestScores("BOARD"), (std::vector<long>{90, 40}));
}

TEST_F(LocalGameServiceTest, EachBoardKeepsItsTenBestInOrder) {
    auto store = makeStore();
    // Thirteen scores for ten places: 1, 5 and 10 fall off, and both 20s stay, because equal
    // scores are separate entries.
    for (long score : {5, 50, 20, 20, 70, 10, 30, 60, 40, 80, 90, 1, 100}) {
        store->submitScore("A", score);
    }
    store->submitScore("B", 3);
    EXPECT_EQ(store->bestScores("A"), (std::vector<long>{100, 90, 80, 70, 60, 50, 40, 30, 20, 20}));
    EXPECT_EQ(store->bestScores("B"), (std::vector<long>{3}));
    // The limit holds in the file as well, not just in the running store.
    EXPECT_EQ(makeStore()->bestScores("A").size(), 10u);
}

TEST_F(LocalGameServiceTest, DamagedOrOddFileReadsAsAFreshService) {
    auto* files = engine::FileUtils::getInstance();
    // Cut off in the middle of a key, so it does not parse as a plist at all.
    ASSERT_TRUE(files->writeStringToFile("<plist><dict><key>x", path()));
    // Fresh, the local player is signed in.
    EXPECT_TRUE(makeStore()->isSignedIn());
    // Wrong types and an overlong, unsorted list.
    ASSERT_TRUE(files->writeStringToFile(
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
        "<key>signed_in</key><string>yes</string>"
        "<key>achievements</key><array><integer>4</integer><string>a</string></array>"
        "<key>leaderboards</key><dict><key>B</key><array>"
        "<integer>1</integer><integer>2</integer><integer>3</integer><integer>4</integer>"
        "<integer>5</integer><integer>6</integer><integer>7</integer><integer>8</integer>"
        "<integer>9</integer><integer>10</integer><integer>11</integer><string>x</string>"
        "</array></dict></dict></plist>",
        path()));
    // This file parses, so the good parts are kept and the odd ones skipped one by one. The
    // integer among the achievements and the string among the scores are dropped; the eleven
    // scores left are sorted and cut to ten, which loses the 1.
    auto store = makeStore();
    EXPECT_EQ(store->unlockedAchievements(), (std::set<std::string>{"a"}));
    EXPECT_EQ(store->bestScores("B"), (std::vector<long>{11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
}

// A service the player has used for a while: signed in, a few unlocks, scores on two boards.
std::string writeUsedService(const std::shared_ptr<LocalGameServiceStore>& store) {
    // Returns the file's text after the last write, for the tests to cut short or to compare with
    // later.
    store->setSignedIn(true);
    for (const char* name : {"baby_start", "first_line", "combo_master", "full_board"}) {
        store->unlock(name);
    }
    // Twelve scores go to each board, 10 to 120 on MOVE and 15 to 125 on TIME, so both boards are
    // full and have already dropped their two lowest.
    for (long score = 10; score <= 120; score += 10) {
        store->submitScore("MOVE", score);
        store->submitScore("TIME", score + 5);
    }
    return engine::FileUtils::getInstance()->getStringFromFile(store->path());
}

// The next score or unlock must not cost the player what the file holds.
TEST_F(LocalGameServiceTest, ADamagedFileIsKeptAsideBeforeTheNextWrite) {
    const std::string whole = writeUsedService(makeStore());
    // Makes sure that cutting at 300 characters really removes something.
    ASSERT_GT(whole.size(), 300u);
    const std::string cut = whole.substr(0, 300);
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(cut, path()));

    sorvel::test::LogCapture log;
    auto store = makeStore();
    EXPECT_TRUE(store->isSignedIn());  // read as a fresh service
    store->submitScore("MOVE", 500);
    // The copy must match the damaged text exactly, since it is all that is left of the player's
    // earlier data.
    EXPECT_EQ(engine::FileUtils::getInstance()->getStringFromFile(path() + ".damaged"), cut);
    // The new file holds just the new score: nothing is carried over from the damaged one.
    EXPECT_EQ(makeStore()->bestScores("MOVE"), std::vector<long>{500});
    EXPECT_EQ(log.countPrefix("LocalGameService: kept the damaged store as"), 1)
        << testing::PrintToString(log.texts());
}

TEST_F(LocalGameServiceTest, AFileThatCannotBeReadIsNeverWrittenOver) {
    const std::string whole = writeUsedService(makeStore());
    sorvel::test::LogCapture log;
    auto store = makeStore();
    {
        // With no descriptor free the file cannot be opened although it exists and is whole, which
        // must not be mistaken for a missing or damaged file. Descriptors are available again
        // after this scope.
        sorvel::test::NoFreeDescriptors exhausted;
        ASSERT_TRUE(exhausted.isActive());
        EXPECT_TRUE(store->isSignedIn());  // reads the file now, and cannot: a fresh service
    }
    // Writing would work again by now, but this store began from an empty state, so saving it
    // would wipe out the real one. The three changes must all stay out of the file.
    store->unlock("another");
    store->submitScore("MOVE", 999);
    store->setSignedIn(false);
    EXPECT_EQ(engine::FileUtils::getInstance()->getStringFromFile(path()), whole);
    // No copy is put aside either: the file was unreadable for the moment, not damaged.
    EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(path() + ".damaged"));
    // One message for three held-back changes, so the log is not filled by repeats.
    EXPECT_EQ(log.countPrefix("LocalGameService: not writing over"), 1)
        << testing::PrintToString(log.texts());
    // A store built later reads the untouched file as usual.
    EXPECT_TRUE(makeStore()->isUnlocked("full_board"));
}

TEST_F(LocalGameServiceTest, EntriesCarryNameAndDateAndTheNewestIsKnown) {
    {
        auto store = std::make_shared<LocalGameServiceStore>(path(), "ana");
        EXPECT_TRUE(store->isSignedIn());  // a fresh installation counts from the first game
        // The name given to the constructor does not count as one the player chose.
        EXPECT_FALSE(store->hasPlayerName());
        // Submitted before any name is set; the expected table below shows it under "Bo", the name
        // given afterwards.
        EXPECT_TRUE(store->submitScore("B", 40, "01/02/2027"));
        EXPECT_TRUE(store->setPlayerName("Bo"));
        EXPECT_TRUE(store->submitScore("B", 40, "02/02/2027"));
        EXPECT_TRUE(store->submitScore("B", 90, "03/02/2027"));
        EXPECT_TRUE(store->submitScore("B", 10, "04/02/2027"));
    }
    auto store = std::make_shared<LocalGameServiceStore>(path(), "ana");
    EXPECT_EQ(store->playerName(), "Bo");
    const auto entries = store->entries("B");
    // Stops here on a wrong count, as the loop below indexes `expected` by the entries' positions.
    ASSERT_EQ(entries.size(), 4u);
    const struct {
        long score;
        const char* name;
        const char* date;
    } expected[] = {
        {90, "Bo", "03/02/2027"},
        {40, "Bo", "01/02/2027"},  // equal scores: the earlier first; named when first asked
        {40, "Bo", "02/02/2027"},
        {10, "Bo", "04/02/2027"},
    };
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].score, expected[i].score) << i;
        EXPECT_EQ(entries[i].name, expected[i].name) << i;
        EXPECT_EQ(entries[i].date, expected[i].date) << i;
    }
    // The last score submitted was 10, which ranks fourth, hence index 3. The index is a place in
    // the ranking, not an order of arrival, and a board without scores gives -1.
    EXPECT_EQ(store->newestIndex("B"), 3);
    EXPECT_EQ(store->newestIndex("none"), -1);
    // A later change of name is for the scores to come.
    EXPECT_TRUE(store->setPlayerName("Cy"));
    // The name is stored with the entry, so renaming the player leaves older entries alone.
    EXPECT_EQ(store->entries("B").front().name, "Bo");
}

// Each kept score keeps its game's replay and hint count; a score that drops off its board
// takes its replay with it, and one never kept writes none.
TEST_F(LocalGameServiceTest, EntriesKeepTheirReplaysUntilTheyDropOffTheBoard) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    auto store = makeStore();
    // The text differs for each score, so an entry that points to another one's replay is noticed.
    const auto replayOf = [](long score) { return "replay of " + std::to_string(score) + "\n"; };
    for (long score = 10; score <= 100; score += 10) {
        // Fills the board exactly, with hints on the 30 alone; the next better score must push one
        // out.
        ASSERT_TRUE(store->submitScore("MOVE", score, "", replayOf(score), score == 30 ? 2 : 0));
    }
    const std::vector<LocalGameServiceStore::Entry> full = store->entries("MOVE");
    ASSERT_EQ(full.size(), 10u);
    // The last entry is the lowest, 10. Its path is taken now because the entry is gone once 55
    // comes in.
    const std::string lowestReplay = store->replayPath(full.back());
    ASSERT_EQ(files->getStringFromFile(lowestReplay), replayOf(10));

    EXPECT_FALSE(store->submitScore("MOVE", 5, "", replayOf(5)));  // below the ten: not kept
    // 55 takes a place among the ten and pushes out the 10, whose replay file must go as well.
    EXPECT_TRUE(store->submitScore("MOVE", 55, "", replayOf(55), 1));
    EXPECT_FALSE(files->isFileExist(lowestReplay)) << "the pruned entry's replay stays";

    // After a restart every kept entry still finds its own replay and hints.
    auto again = makeStore();
    std::size_t replays = 0;
    for (const LocalGameServiceStore::Entry& entry : again->entries("MOVE")) {
        SCOPED_TRACE(entry.score);
        EXPECT_EQ(files->getStringFromFile(again->replayPath(entry)), replayOf(entry.score));
        // 30 keeps its two hints and 55 its one; the other entries have none.
        EXPECT_EQ(entry.hints, entry.score == 30 ? 2 : entry.score == 55 ? 1 : 0);
        ++replays;
    }
    EXPECT_EQ(replays, 10u);
    std::size_t onDisk = 0;
    for (const auto& file : std::filesystem::directory_iterator(again->replayFolder())) {
        onDisk += file.is_regular_file() ? 1 : 0;
    }
    // Ten files for ten entries: neither the refused 5 nor the dropped 10 left one behind.
    EXPECT_EQ(onDisk, 10u);
}

// A file from before replays loads with its scores (no replay, no hints); a replay name that
// would reach outside the store's folder is not believed.
TEST_F(LocalGameServiceTest, OlderFilesAndStrangeReplayNamesLoad) {
    // Three entries of different age and quality: 70 has no replay or hints, 60 has a replay name
    // that climbs out of the folder and a negative hint count, and 50 is well formed.
    const std::string older = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>signed_in</key><true/>
<key>leaderboards</key><dict><key>MOVE</key><array>
<dict><key>score</key><integer>70</integer><key>name</key><string>Ana</string><key>date</key><string>01/02/2027</string><key>serial</key><integer>1</integer></dict>
<dict><key>score</key><integer>60</integer><key>serial</key><integer>2</integer><key>replay</key><string>../../game_service.plist</string><key>hints</key><integer>-4</integer></dict>
<dict><key>score</key><integer>50</integer><key>serial</key><integer>3</integer><key>replay</key><string>score-3.replay</string><key>hints</key><integer>3</integer></dict>
</array></dict>
</dict></plist>
)";
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(older, path()));
    auto store = makeStore();
    const std::vector<LocalGameServiceStore::Entry> entries = store->entries("MOVE");
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "Ana");
    EXPECT_EQ(entries[0].replay, "");
    // An entry without a replay gives an empty path, not the path of the replay folder.
    EXPECT_EQ(store->replayPath(entries[0]), "");
    // The bad name is cleared but the entry itself stays, so the player keeps the score of 60.
    EXPECT_EQ(entries[1].replay, "");
    // The stored -4 is read as 0.
    EXPECT_EQ(entries[1].hints, 0);
    EXPECT_EQ(entries[2].replay, "score-3.replay");
    EXPECT_EQ(entries[2].hints, 3);
    // The older entries survive the next write.
    EXPECT_TRUE(store->submitScore("MOVE", 80));
    // The new 80 leads, and the three loaded entries are written back with it.
    EXPECT_EQ(makeStore()->bestScores("MOVE"), (std::vector<long>{80, 70, 60, 50}));
}

TEST_F(LocalGameServiceTest, PointlessGamesAndBlankNamesAreRefused) {
    auto store = makeStore();
    // A score has to be above zero to be kept, and a refused one leaves the board empty.
    EXPECT_FALSE(store->submitScore("B", 0, "d"));
    EXPECT_FALSE(store->submitScore("B", -5, "d"));
    EXPECT_TRUE(store->entries("B").empty());
    // Spaces and tabs alone count as blank, like the empty string. After the refusals the default
    // name still stands and no name counts as chosen.
    for (const char* blank : {"", "   ", "\t"}) {
        EXPECT_FALSE(store->setPlayerName(blank)) << "[" << blank << "]";
    }
    EXPECT_EQ(store->playerName(), "Player");
    EXPECT_FALSE(store->hasPlayerName());
}

TEST_F(LocalGameServiceTest, ScoresFromBeforeNamesStillRank) {
    // Here the scores are bare integers instead of dictionaries, in rising order and with a 0
    // among them.
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
        "<key>signed_in</key><false/>"
        "<key>leaderboards</key><dict><key>B</key><array>"
        "<integer>0</integer><integer>30</integer><integer>70</integer>"
        "</array></dict></dict></plist>",
        path()));
    auto store = makeStore();
    EXPECT_FALSE(store->isSignedIn());  // a player who signed out stays out
    // The 0 is dropped on loading, by the same rule that refuses it on submission.
    EXPECT_EQ(store->bestScores("B"), (std::vector<long>{70, 30}));
    store->submitScore("B", 50, "05/05/2027");
    EXPECT_EQ(store->bestScores("B"), (std::vector<long>{70, 50, 30}));
    // 50 lands between 70 and 30, so the newest entry is at index 1.
    EXPECT_EQ(store->newestIndex("B"), 1);
}

TEST_F(LocalGameServiceTest, SignInAnswersAtOnceAndKeepsAutosignedInStep) {
    local::LocalUserPlugin user(makeStore());
    std::vector<int> codes;
    user.login([&](int code, const std::string&) { codes.push_back(code); });
    EXPECT_TRUE(user.isLoggedIn());
    EXPECT_TRUE(engine::KeyValueStore::getInstance()->getBoolForKey("autosigned"));
    user.logout([&](int code, const std::string&) { codes.push_back(code); });
    EXPECT_FALSE(user.isLoggedIn());
    // The fallback is true, so this passes only if logging out stored an explicit false; a key
    // that was merely missing would read as true.
    EXPECT_FALSE(engine::KeyValueStore::getInstance()->getBoolForKey("autosigned", true));
    // One code per call, in the order of the calls.
    EXPECT_EQ(codes,
              (std::vector<int>{engine::plugin::kLoginSucceed, engine::plugin::kLogoutSucceed}));
}

// Signing in or out is kept at once: another store on the same file (the next run) sees it.
TEST_F(LocalGameServiceTest, SigningInAndOutIsWrittenToTheFile) {
    local::LocalUserPlugin user(makeStore());
    const auto ignore = [](int, const std::string&) {};
    user.login(ignore);
    ASSERT_TRUE(user.isLoggedIn());
    // `user` keeps its own store; this one is new and can know of the login only from the file.
    EXPECT_TRUE(makeStore()->isSignedIn());
    user.logout(ignore);
    ASSERT_FALSE(user.isLoggedIn());
    EXPECT_FALSE(makeStore()->isSignedIn());
    // And straight through the store, with nothing else changed to write the file.
    makeStore()->setSignedIn(true);
    // Each call builds another store, so the value has to reach the file and come back every time.
    EXPECT_TRUE(makeStore()->isSignedIn());
    makeStore()->setSignedIn(false);
    EXPECT_FALSE(makeStore()->isSignedIn());
}

// Adds a running scene and the social plugin. `store` is a member with an initializer, so it is
// ready when the constructor body passes it to the plugin.
class LocalSocialTest : public LocalGameServiceTest {
  protected:
    LocalSocialTest() {
        engine::Scene* game = engine::Scene::create();
        // The game's scene has to be running first, as the service's screen is put on top of it.
        backend.getDirector()->runWithScene(game);
        local::LocalSocialPlugin::Catalogue catalogue;
        // Achievement names come from a function, while the boards are given as pairs of an id and
        // a title.
        catalogue.achievements = [] { return std::vector<std::string>{"first", "second"}; };
        catalogue.boards = {{"MOVE", "Move mode"}, {"TIME", "Time mode"}};
        social = std::make_unique<local::LocalSocialPlugin>(store, catalogue);
    }

    // Notes only whether each request succeeded, in the order the answers arrive, which lets the
    // tests see both a missing answer and a doubled one.
    engine::plugin::SocialCallback recorder() {
        return [this](bool ok, const std::string&) { replies.push_back(ok); };
    }

    std::shared_ptr<LocalGameServiceStore> store = makeStore();
    std::unique_ptr<local::LocalSocialPlugin> social;
    std::vector<bool> replies;
};

TEST_F(LocalSocialTest, SubmissionsAreKeptAndAnswered) {
    social->unlockAchievement({{"achievementId", "first"}, {"percent", "100"}}, recorder());
    // No achievement id, so it is answered with false; so is the score for a board with an empty
    // name further down.
    social->unlockAchievement({{"percent", "100"}}, recorder());
    social->submitScore("MOVE", 120, recorder());
    social->submitScore("", 5, recorder());
    EXPECT_EQ(replies, (std::vector<bool>{true, false, true, false}));
    EXPECT_TRUE(store->isUnlocked("first"));
    EXPECT_EQ(store->bestScores("MOVE"), (std::vector<long>{120}));
    social->resetAchievements(recorder());
    // Resetting goes through to the store the test shares with the plugin.
    EXPECT_FALSE(store->isUnlocked("first"));
}

TEST_F(LocalSocialTest, ScreenShowsUntilTheBackKeyThenAnswersOnce) {
    store->unlock("second");
    social->showAchievements(recorder());
    // A frame has to pass before the screen is up.
    backend.runFrames(1);
    ASSERT_TRUE(local::GameServiceScreen::isShowing());
    // Two scenes: the game's and the screen over it.
    EXPECT_EQ(backend.getDirector()->getSceneStackDepth(), 2u);
    // A second request while it shows is answered at once and shows nothing more.
    social->showLeaderboards(recorder());
    // The one answer so far belongs to the second request; the first is still waiting for the
    // screen to close.
    EXPECT_EQ(replies, (std::vector<bool>{true}));
    backend.pressKey(engine::KeyCode::Back);
    backend.runFrames(2);
    EXPECT_FALSE(local::GameServiceScreen::isShowing());
    EXPECT_EQ(backend.getDirector()->getSceneStackDepth(), 1u);
    // Closing the screen answers the first request, after the second one.
    EXPECT_EQ(replies, (std::vector<bool>{true, true}));
    // With the screen gone, another press must not call the first request's callback again.
    backend.pressKey(engine::KeyCode::Back);
    backend.runFrames(1);
    EXPECT_EQ(replies.size(), 2u);
}

TEST_F(LocalSocialTest, AClickClosesTheScreenToo) {
    social->showLeaderboard("MOVE", recorder());
    backend.runFrames(1);
    ASSERT_TRUE(local::GameServiceScreen::isShowing());
    // A tap ends the screen as the back key does, with a single answer to the request.
    backend.tap(engine::Point(160, 240));
    backend.runFrames(2);
    EXPECT_FALSE(local::GameServiceScreen::isShowing());
    EXPECT_EQ(replies, (std::vector<bool>{true}));
}

}  // namespace
}  // namespace sorvel::test
