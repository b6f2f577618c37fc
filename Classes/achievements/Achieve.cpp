/*
 * Builds two tables, progress properties filled from the stored counters and achievements whose
 * single rule compares one property with a threshold, and reports which achievements have been
 * reached. Game code writes new values with setPropertyValue and then calls checkAchievements,
 * since a write by itself unlocks nothing. The rules hold the same Property objects as the table,
 * so a value set here is what they read at the next check. Both tables are searched by name and
 * keep definition order, which also sets the order of the results.
 */
#include "achievements/Achieve.h"

#include "achievements/Achievement.h"
#include "achievements/Property.h"
#include "achievements/Rule.h"
#include "engine/base/Log.h"
#include "model/GameMode.h"
#include "storage/Persistence.h"

namespace {

// Null until the first getInstance and again after resetInstance; while set, it owns one
// reference.
Achieve* gInstance = nullptr;

// Linear search for the first entry of that name; -1 when there is none, hence the signed result.
template <class T>
std::ptrdiff_t indexByName(const engine::RefVector<T>& list, const std::string& name) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i]->getName() == name) {
            return static_cast<std::ptrdiff_t>(i);
        }
    }
    return -1;
}

// Puts the object in the place of the one of the same name, or at the end.
template <class T>
void putByName(engine::RefVector<T>& list, T* object) {
    // A failed create arrives here as null and leaves the list as it was.
    if (object == nullptr) {
        return;
    }
    const std::ptrdiff_t index = indexByName(list, object->getName());
    if (index < 0) {
        list.pushBack(object);
        return;
    }
    // Erasing and inserting at the same index keeps the order. Rules already built still hold the
    // old Property, though, so change a value with setPropertyValue, not by defining the property
    // again.
    list.erase(static_cast<std::size_t>(index));
    list.insert(static_cast<std::size_t>(index), object);
}

// One row: the achievement is reached once the property is at or above the threshold.
struct AchievementDefinition {
    const char* name;
    const char* property;
    int threshold;
};

// The row's position becomes the achievement's index, and tierOf derives the tier from it, so keep
// five rows to a mode, easiest first. "rabbit" is row 6, which gives 6 % 5 + 1 = tier 2. The
// property names must match those defined in init.
constexpr AchievementDefinition kAchievements[] = {
    {"baby_start", "number_of_games_move", 1}, {"good_mover", "number_of_games_move", 10},
    {"moving_master", "max_score_move", 90},   {"star_mover", "max_score_move", 100},
    {"king_of_move", "max_score_move", 120},   {"turtle", "number_of_games_time", 1},
    {"rabbit", "number_of_games_time", 10},    {"zebra", "max_score_time", 100},
    {"leopard", "max_score_time", 150},        {"lion", "max_score_time", 200},
    {"athlete", "number_of_games_action", 1},  {"runner", "number_of_games_action", 10},
    {"racer", "max_score_action", 500},        {"batman", "max_score_action", 1000},
    {"superman", "max_score_action", 5000},    {"apprentice", "number_of_games_endless", 1},
    {"wizard", "number_of_games_endless", 10}, {"angel", "max_score_endless", 500},
    {"fairy", "max_score_endless", 1000},      {"the_god", "max_score_endless", 10000},
};

}  // namespace

// The object is created autoreleased, so the extra retain is what keeps it alive between calls. If
// creation fails, null is returned and the next call tries again.
Achieve* Achieve::getInstance() {
    if (gInstance == nullptr) {
        gInstance = engine::createAutoreleased<Achieve>();
        if (gInstance != nullptr) {
            gInstance->retain();
        }
    }
    return gInstance;
}

// Gives back the reference getInstance took; pointers obtained earlier must not be used
// afterwards.
void Achieve::resetInstance() {
    if (gInstance != nullptr) {
        gInstance->release();
        gInstance = nullptr;
    }
}

bool Achieve::init() {
    properties.clear();
    achievements.clear();

    // Properties come before achievements: getProperty gives null for a name not yet defined, and
    // a rule without a property never holds.
    Persistence* store = Persistence::sharedInstance();
    defineProperty("number_of_games_move", store->getNumberOfCompleteGames(MoveMode));
    defineProperty("number_of_games_time", store->getNumberOfCompleteGames(TimeMode));
    defineProperty("number_of_games_endless", store->getNumberOfCompleteGames(EndlessMode));
    defineProperty("number_of_games_action", store->getNumberOfCompleteGames(ActionMode));
    defineProperty("max_score_move", store->getBestScore(MoveMode));
    defineProperty("max_score_time", store->getBestScore(TimeMode));
    defineProperty("max_score_endless", store->getBestScore(EndlessMode));
    defineProperty("max_score_action", store->getBestScore(ActionMode));

    int index = 0;
    for (const AchievementDefinition& definition : kAchievements) {
        engine::RefVector<Rule> rules;
        rules.pushBack(Rule::create(getProperty(definition.property), Rule::GreaterOrEqual,
                                    definition.threshold));
        defineAchivement(index++, definition.name, rules);
    }
    return true;
}

void Achieve::defineProperty(const std::string& name, int value) {
    engine::log("Define property - %s: %d", name.c_str(), value);
    putByName(properties, Property::create(name, value));
}

void Achieve::defineAchivement(int index, const std::string& name,
                               const engine::RefVector<Rule>& rules) {
    putByName(achievements, Achievement::create(index, name, rules));
}

Property* Achieve::getProperty(const std::string& name) const {
    const std::ptrdiff_t index = indexByName(properties, name);
    return index < 0 ? nullptr : properties[static_cast<std::size_t>(index)];
}

Achievement* Achieve::getAchievement(const std::string& name) const {
    const std::ptrdiff_t index = indexByName(achievements, name);
    return index < 0 ? nullptr : achievements[static_cast<std::size_t>(index)];
}

int Achieve::getPropertyValue(const std::string& name) const {
    const Property* property = getProperty(name);
    if (property == nullptr) {
        engine::log("Achieve: no property %s, read as 0", name.c_str());
        return 0;
    }
    return property->getValue();
}

void Achieve::setPropertyValue(const std::string& name, int value) {
    Property* property = getProperty(name);
    if (property == nullptr) {
        engine::log("Achieve: no property %s, %d not stored", name.c_str(), value);
        return;
    }
    property->setValue(value);
}

std::vector<Achievement*> Achieve::checkAchievements() {
    std::vector<Achievement*> unlockedNow;
    for (Achievement* achievement : achievements) {
        // Skipping unlocked ones means an achievement is reported again only while it is still
        // locked.
        if (achievement->isUnlocked() || !achievement->areRulesActive()) {
            continue;
        }
        achievement->setUnlocked(true);
        // The caller gets plain pointers that the achievements table owns; they are not retained
        // for it.
        unlockedNow.push_back(achievement);
    }
    return unlockedNow;
}

void Achieve::reset() {
    for (Achievement* achievement : achievements) {
        achievement->setUnlocked(false);
    }
    // The Property objects stay and only their values change, so the rules remain connected. At 0
    // no threshold in the table is met, the lowest being 1.
    for (Property* property : properties) {
        property->setValue(0);
    }
}
