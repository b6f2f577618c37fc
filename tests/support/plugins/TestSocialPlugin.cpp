/*
 * Records each request and parks its callback in waiting_, so nothing is answered until the test
 * calls reply. configDeveloperInfo has no callback and just keeps the latest map.
 */
#include "support/plugins/TestSocialPlugin.h"

namespace sorvel::test {

void TestSocialPlugin::configDeveloperInfo(const engine::plugin::StringMap& info) {
    record("configDeveloperInfo", {info});
    developerInfo = info;
}

void TestSocialPlugin::submitScore(const std::string& leaderboardId, long score,
                                   engine::plugin::SocialCallback callback) {
    record("submitScore", {leaderboardId, static_cast<int>(score)});
    // Recording comes before queueing, so an onCall hook runs while this request is not yet
    // waiting; a reply from inside the hook would reach an older one.
    wait(std::move(callback));
}

void TestSocialPlugin::showLeaderboards(engine::plugin::SocialCallback callback) {
    record("showLeaderboards");
    wait(std::move(callback));
}

void TestSocialPlugin::showLeaderboard(const std::string& leaderboardId,
                                       engine::plugin::SocialCallback callback) {
    record("showLeaderboard", {leaderboardId});
    wait(std::move(callback));
}

void TestSocialPlugin::unlockAchievement(const engine::plugin::StringMap& info,
                                         engine::plugin::SocialCallback callback) {
    record("unlockAchievement", {info});
    wait(std::move(callback));
}

void TestSocialPlugin::showAchievements(engine::plugin::SocialCallback callback) {
    record("showAchievements");
    wait(std::move(callback));
}

void TestSocialPlugin::resetAchievements(engine::plugin::SocialCallback callback) {
    record("resetAchievements");
    wait(std::move(callback));
}

bool TestSocialPlugin::reply(bool ok, const std::string& message) {
    // The callback leaves the queue before it runs, so a request made inside it joins the back. An
    // empty callback is used up too and counts as answered.
    return replyOldest(waiting_, ok, message);
}

}  // namespace sorvel::test
