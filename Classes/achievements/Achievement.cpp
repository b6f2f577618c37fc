/*
 * Joins a name, an index and a set of rules with a flag that can only be raised while the game
 * service is signed in. areRulesActive reads the rules without touching the flag, and setUnlocked
 * changes the flag without looking at the rules, so the caller has to check them first.
 */
#include "achievements/Achievement.h"

#include <algorithm>

#include "achievements/Rule.h"
#include "services/GameServiceController.h"
#include "services/GameServiceManager.h"

Achievement* Achievement::create(int index, const std::string& name,
                                 const engine::RefVector<Rule>& rules) {
    return engine::createAutoreleased<Achievement>([&](Achievement& achievement) {
        if (!achievement.init()) {
            return false;
        }
        achievement.setindex(index);
        achievement.setName(name);
        achievement.rules = rules;
        return true;
    });
}

bool Achievement::init() {
    index = 0;
    name.clear();
    rules.clear();
    unlocked = false;
    return true;
}

bool Achievement::areRulesActive() const {
    return std::all_of(rules.begin(), rules.end(),
                       [](const Rule* rule) { return rule->isActive(); });
}

void Achievement::setUnlocked(bool flag) {
    if (flag) {
        GameServiceController* controller = GameServiceManager::getInstance()->getController();
        if (controller != nullptr && controller->isLoggedIn()) {
            unlocked = true;
            controller->submitAchievement(name, 100.0);
            return;
        }
    }
    // Reached for a lock request and also for an unlock without a signed-in controller, which
    // therefore clears a flag set earlier.
    unlocked = false;
}
