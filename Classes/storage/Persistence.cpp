/*
 * Keeps settings, scores and saved games between runs. Small values go into the engine's key-value
 * store under fixed keys or keys numbered by mode or list position, and the setters flush before
 * they return. Whole games go into one file per mode and slot, written and read by Game itself
 * while this class checks the mode around it. Reads of absent keys give defaults, so a fresh
 * installation needs no setup.
 */
#include "storage/Persistence.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "model/Game.h"

namespace {

engine::KeyValueStore* store() {
    return engine::KeyValueStore::getInstance();
}

// Puts one number into a key, be it a mode or a position in the score list: "best%d" with 2 gives
// "best2". The formats are part of the stored data, so changing one loses what was kept under it.
std::string modeKey(const char* format, int value) {
    return engine::formatString(format, value);
}

void setInteger(const std::string& key, int value) {
    store()->setIntegerForKey(key, value);
    store()->flush();
}

void setBool(const std::string& key, bool value) {
    store()->setBoolForKey(key, value);
    store()->flush();
}

}  // namespace

Persistence* Persistence::sharedInstance() {
    static Persistence* instance = [] {
        Persistence* made = create();
        if (made != nullptr) {
            // create returns an autoreleased object; without this reference the static pointer
            // would outlive it.
            made->retain();
        }
        return made;
    }();
    return instance;
}

Persistence* Persistence::create() {
    return engine::createAutoreleased<Persistence>();
}

void Persistence::setBestScore(GameMode mode, int score) {
    setInteger(modeKey("best%d", mode), score);
}

int Persistence::getBestScore(GameMode mode) {
    return store()->getIntegerForKey(modeKey("best%d", mode), 0);
}

void Persistence::setNumberOfCompleteGames(GameMode mode, int count) {
    setInteger(modeKey("number_of_games_%d", mode), count);
}

int Persistence::getNumberOfCompleteGames(GameMode mode) {
    return store()->getIntegerForKey(modeKey("number_of_games_%d", mode), 0);
}

void Persistence::setSoundEnable(int enable) {
    // Any number other than 0 counts as on, so 5 is stored as true.
    setBool("sound", enable != 0);
}

bool Persistence::isSoundEnable() {
    return store()->getBoolForKey("sound", true);
}

void Persistence::setMusicEnable(int enable) {
    setBool("music", enable != 0);
}

bool Persistence::isMusicEnable() {
    return store()->getBoolForKey("music", true);
}

void Persistence::setLanguageCode(std::string code) {
    store()->setStringForKey("language", code);
    store()->flush();
}

std::string Persistence::getLanguageCode() {
    // The default hides whether a language was ever chosen; hasLanguageCode tells the two cases
    // apart.
    return store()->getStringForKey("language", "en");
}

bool Persistence::hasLanguageCode() {
    return store()->hasKey("language");
}

void Persistence::setAutoSignInGameService(bool enable) {
    setBool("sgn_authorized", enable);
}

bool Persistence::isAutoSignInGameService() {
    return store()->getBoolForKey("sgn_authorized", true);
}

void Persistence::setHighScoreSubmitted(bool submitted) {
    setBool("highscore_submitted", submitted);
}

bool Persistence::isHighScoreSubmitted() {
    return store()->getBoolForKey("highscore_submitted", false);
}

engine::RefVector<Record> Persistence::getRecords() {
    engine::RefVector<Record> records;
    // Only saveRecords writes the count, and never above ten; a damaged store may hold anything,
    // which must not turn into millions of records.
    const int count = std::clamp(store()->getIntegerForKey("record_count", 0), 0, kMaxRecords);
    // A count of -3 has become 0 by now and gives an empty list. An entry whose keys are missing
    // still becomes a record, with an empty date and score 0.
    for (int index = 0; index < count; ++index) {
        records.pushBack(
            Record::create(store()->getStringForKey(modeKey("highscore_date_%d", index), ""),
                           store()->getIntegerForKey(modeKey("highscore_score_%d", index), 0)));
    }
    return records;
}

// Saves from the front of the list, so what lies beyond kMaxRecords is dropped. Entries left from
// a longer list stay in the store but are not read, because the count rules. One flush at the end
// covers all the keys.
void Persistence::saveRecords(const engine::RefVector<Record>& records) {
    const int count = static_cast<int>(std::min<std::size_t>(records.size(), kMaxRecords));
    for (int index = 0; index < count; ++index) {
        store()->setStringForKey(modeKey("highscore_date_%d", index), records[index]->getDate());
        store()->setIntegerForKey(modeKey("highscore_score_%d", index), records[index]->getScore());
    }
    store()->setIntegerForKey("record_count", count);
    store()->flush();
}

// Mode 1 and slot 0 give "game_1_0.sav" in the writable folder. Saving, opening, testing and
// removing share this name, so it must stay stable for existing saves to be found.
std::string Persistence::makeFilePath(GameMode mode, int slot) {
    return engine::FileUtils::getInstance()->getWritablePath() + "/" +
           engine::formatString("game_%d_%d.sav", static_cast<int>(mode), slot);
}

namespace {

// Relies on the modes being numbered without gaps between these two; a mode added outside the
// range would be refused by saveGame.
bool isKnownMode(int mode) {
    return mode >= MoveMode && mode <= EndlessMode;
}

}  // namespace

bool Persistence::saveGame(Game* game, int slot) {
    if (game == nullptr) {
        return false;
    }
    // A file of an unknown mode would never be read again.
    if (!isKnownMode(game->getGameMode())) {
        engine::logWarning("Persistence: not saving a game of unknown mode %d",
                           static_cast<int>(game->getGameMode()));
        return false;
    }
    return game->saveGame(makeFilePath(game->getGameMode(), slot));
}

Game* Persistence::openGame(GameMode mode, int slot) {
    // Zero-filled but not init()ed: the reader sets every field it stores.
    Game* game = new (std::nothrow) Game();
    if (game == nullptr) {
        return nullptr;
    }
    // Handed to the autorelease pool right away, so the early returns below need no delete. A
    // caller that wants to keep the game must retain it.
    game->autorelease();
    const std::string path = makeFilePath(mode, slot);
    // An empty slot is the usual case, not an error worth the reader's complaint.
    if (!engine::FileUtils::getInstance()->isFileExist(path)) {
        return nullptr;
    }
    if (!game->openGame(path)) {
        return nullptr;
    }
    // Played on, such a game would be saved over the other mode's slot. The file may be
    // the player's only copy of that game, so it stays.
    if (game->getGameMode() != mode) {
        engine::logWarning("Persistence: %s holds a game of mode %d, not %d; left unopened",
                           path.c_str(), static_cast<int>(game->getGameMode()),
                           static_cast<int>(mode));
        return nullptr;
    }
    return game;
}

// Tests only that the file exists. openGame can still return null for it, when it cannot be read
// or holds another mode.
bool Persistence::hasSaveGame(GameMode mode, int slot) {
    return engine::FileUtils::getInstance()->isFileExist(makeFilePath(mode, slot));
}

bool Persistence::removeSaveGame(GameMode mode, int slot) {
    const std::string path = makeFilePath(mode, slot);
    engine::log("Remove file: %s", path.c_str());
    const int result = std::remove(path.c_str());
    engine::log("Remove result: %d", result);
    return result != 0;
}

// Each mode has room for one day, so a new day replaces the one before. The score is stored
// without comparing it to the old one. The day is written first and setInteger's flush then covers
// both values.
void Persistence::setDailyBest(GameMode mode, int64_t day, int score) {
    store()->setIntegerForKey(modeKey("daily_day_%d", mode), static_cast<int>(day));
    setInteger(modeKey("daily_best_%d", mode), score);
}

int Persistence::getDailyBest(GameMode mode, int64_t day) {
    const std::string dayKey = modeKey("daily_day_%d", mode);
    // A best from another day does not count: with day 100 stored, asking for day 101 gives 0,
    // just as if nothing had been stored.
    if (!store()->hasKey(dayKey) || store()->getIntegerForKey(dayKey, 0) != day) {
        return 0;
    }
    return store()->getIntegerForKey(modeKey("daily_best_%d", mode), 0);
}
