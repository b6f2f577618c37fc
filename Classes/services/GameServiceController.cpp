/*
 * Forwards sign-in calls to a user plugin and leaderboard and achievement calls to a social
 * plugin, after checking that the plugin needed is there. Display calls pass through
 * signInFirst(), which may start a sign-in and end the call, while score and achievement
 * submissions pass through checkLoggedInForSubmit(), which only logs. Both plugin pointers stay
 * null until attachPlugins() fills them, and either may remain null after it.
 */
#include "services/GameServiceController.h"

#include <cmath>
#include <limits>

#include "engine/base/Log.h"
#include "engine/plugin/ProtocolSocial.h"
#include "engine/plugin/ProtocolUser.h"
#include "plugin/QuorvanePluginManager.h"

namespace {

void reportUnavailable(const char* operation) {
    engine::logOnce(std::string("game-service-unavailable:") + operation,
                    "GameService is not available: %s ignored", operation);
}

// Truncates like a plain conversion, without the undefined behaviour of converting a value
// an int cannot hold.
int truncatedPercent(double percent) {
    // NaN compares false with everything, so it would pass both range checks below and reach the
    // cast.
    if (std::isnan(percent)) {
        return 0;
    }
    // The limits are compared as doubles, before any conversion. 99.9 becomes 99, -0.5 becomes 0,
    // and 1e12 stops at 2147483647.
    if (percent >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (percent <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(percent);
}

}  // namespace

// Both loads are tried even when the first fails, so a false result can still leave one plugin
// attached and configured. That is why each operation checks the plugin it uses instead of relying
// on this result.
bool GameServiceController::attachPlugins(quorvane::plugin::UserPluginType userType,
                                          quorvane::plugin::SocialPluginType socialType,
                                          const engine::plugin::StringMap& userInfo,
                                          const engine::plugin::StringMap& socialInfo) {
    auto* manager = quorvane::plugin::QuorvanePluginManager::getInstance();
    userPlugin = manager->loadUserPlugin(userType);
    socialPlugin = manager->loadSocialPlugin(socialType);
    if (userPlugin != nullptr) {
        userPlugin->configDeveloperInfo(userInfo);
    }
    if (socialPlugin != nullptr) {
        socialPlugin->configDeveloperInfo(socialInfo);
    }
    return userPlugin != nullptr && socialPlugin != nullptr;
}

bool GameServiceController::hasUserPlugin(const char* operation) const {
    if (userPlugin == nullptr) {
        reportUnavailable(operation);
        return false;
    }
    return true;
}

bool GameServiceController::hasSocialPlugin(const char* operation) const {
    if (socialPlugin == nullptr) {
        reportUnavailable(operation);
        return false;
    }
    return true;
}

// The display call that got false is not resumed when the sign-in completes; the player has to ask
// again. Without a user plugin this also ends in false, and the log lines then name "isLoggedIn"
// and "login", not the display operation.
bool GameServiceController::signInFirst() {
    if (!isLoggedIn()) {
        login();
        return false;
    }
    return true;
}

bool GameServiceController::checkLoggedInForSubmit() {
    if (!isLoggedIn()) {
        engine::log("GameService is not Logged in. Return!");
        return false;
    }
    return true;
}

void GameServiceController::login() {
    if (!hasUserPlugin("login")) {
        return;
    }
    // The reply handler captures nothing, so it does not depend on this controller still existing
    // when the answer arrives.
    userPlugin->login([](int code, const std::string&) {
        engine::log("Login GameService: %s",
                    code == engine::plugin::kLoginSucceed ? "SUCCESS" : "FAILED");
    });
}

bool GameServiceController::isLoggedIn() {
    // The plugin check comes first and guards the call after it, so a missing user plugin reads as
    // signed out.
    return hasUserPlugin("isLoggedIn") && userPlugin->isLoggedIn();
}

void GameServiceController::logout() {
    if (!hasUserPlugin("logout")) {
        return;
    }
    userPlugin->logout([](int code, const std::string&) {
        engine::log("Logout GameService: %s",
                    code == engine::plugin::kLogoutSucceed ? "SUCCESS" : "FAILED");
    });
}

void GameServiceController::showLeaderboards() {
    if (!signInFirst()) {
        return;
    }
    if (!hasSocialPlugin("showLeaderboards")) {
        return;
    }
    socialPlugin->showLeaderboards(
        [](bool, const std::string&) { engine::log("Leaderboard Dialog Dismissed"); });
}

void GameServiceController::showLeaderboard(const std::string& leaderboardId) {
    if (!signInFirst()) {
        return;
    }
    if (!hasSocialPlugin("showLeaderboard")) {
        return;
    }
    // The id is captured by value because the dialog may be dismissed after the caller's string is
    // gone.
    socialPlugin->showLeaderboard(leaderboardId, [leaderboardId](bool, const std::string&) {
        engine::log("Leaderboard Dismissed: %s", leaderboardId.c_str());
    });
}

void GameServiceController::submitScore(const std::string& leaderboardId, int score) {
    // Goes through the virtual overload with an empty map, so a subclass that overrides only the
    // detailed version handles both kinds of submission.
    submitScore(leaderboardId, score, {});
}

void GameServiceController::submitScore(const std::string& leaderboardId, int score,
                                        const engine::plugin::StringMap& details) {
    // The plugin check runs first, so without a social plugin the sign-in state is not even asked
    // for. Being signed out drops the score and, unlike the display calls, opens no sign-in.
    if (!hasSocialPlugin("submitScore") || !checkLoggedInForSubmit()) {
        return;
    }
    socialPlugin->submitScoreWithDetails(
        leaderboardId, score, details, [leaderboardId, score](bool ok, const std::string&) {
            if (ok) {
                engine::log("Submit Score Success: %d - leaderboard: %s", score,
                            leaderboardId.c_str());
            } else {
                engine::log("Submit score failed.");
            }
        });
}

void GameServiceController::showAchievements() {
    if (!signInFirst()) {
        return;
    }
    if (!hasSocialPlugin("showAchievements")) {
        return;
    }
    socialPlugin->showAchievements(
        [](bool, const std::string&) { engine::log("Achievements Dialog Dismissed."); });
}

void GameServiceController::submitAchievement(const std::string& achievementId, double percent) {
    if (!hasSocialPlugin("submitAchievement") || !checkLoggedInForSubmit()) {
        return;
    }
    engine::log("GameService begin unlock achievement: %s", achievementId.c_str());
    // The parameters are strings, so the percentage is sent as whole-number text: 66.7 goes out as
    // "66".
    const engine::plugin::StringMap params = {
        {"achievementId", achievementId},
        {"percent", engine::formatString("%d", truncatedPercent(percent))},
    };
    socialPlugin->unlockAchievement(params, [achievementId](bool ok, const std::string& message) {
        if (ok) {
            engine::log("Unlock Achievement: %s", achievementId.c_str());
        } else {
            engine::log("Unlock Achievement %s Failed: %s", achievementId.c_str(), message.c_str());
        }
    });
}

void GameServiceController::resetAchievement() {
    // Only the plugin is checked here; a signed-out player's request is still passed on, and the
    // plugin's reply decides which line is logged.
    if (!hasSocialPlugin("resetAchievement")) {
        return;
    }
    socialPlugin->resetAchievements([](bool ok, const std::string&) {
        engine::log("%s", ok ? "reset achievement success" : "reset achievement fail");
    });
}
