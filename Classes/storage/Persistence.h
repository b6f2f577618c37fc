#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/RefVector.h"
#include "model/GameMode.h"
#include "storage/Record.h"

class Game;

// Everything that outlives a run: settings and progress in the engine's key-value store, and the
// saved-game slots as files "game_<mode>_<slot>.sav" in the writable folder. Slot 0 is the
// automatic save of the game in progress, slots 1..5 the player's. Every setter flushes the store
// at once, so a change is on disk before the next frame.
class Persistence : public engine::Ref {
  public:
    static constexpr int kMaxRecords = 10;

    // Made on first use and kept for the rest of the process.
    static Persistence* sharedInstance();
    static Persistence* create();

    Persistence() = default;
    virtual bool init() { return true; }

    void setBestScore(GameMode mode, int score);
    int getBestScore(GameMode mode);
    void setNumberOfCompleteGames(GameMode mode, int count);
    int getNumberOfCompleteGames(GameMode mode);

    // Any non-zero value switches on.
    void setSoundEnable(int enable);
    bool isSoundEnable();
    void setMusicEnable(int enable);
    bool isMusicEnable();
    void setLanguageCode(std::string code);
    std::string getLanguageCode();
    // Whether a language was ever kept (a fresh installation has none yet).
    bool hasLanguageCode();
    void setAutoSignInGameService(bool enable);
    bool isAutoSignInGameService();
    void setHighScoreSubmitted(bool submitted);
    bool isHighScoreSubmitted();

    // The stored high-score list in index order.
    engine::RefVector<Record> getRecords();
    // Stores the first ten entries. Keys of a longer earlier list stay in the store unread.
    void saveRecords(const engine::RefVector<Record>& records);

    std::string makeFilePath(GameMode mode, int slot);
    // Writes to the slot of the game's own mode; false for a mode outside the four.
    bool saveGame(Game* game, int slot);
    // A zero-filled game read from the slot, pending release; null for a missing, unreadable or
    // damaged file (a damaged file is deleted by the reader) and for a file holding another
    // mode's game (logged, left in place).
    Game* openGame(GameMode mode, int slot);
    bool hasSaveGame(GameMode mode, int slot);
    // Note the sense of the result: true when the removal FAILED (no such file, no right to
    // delete it), false when the file is gone. Callers ignore it.
    bool removeSaveGame(GameMode mode, int slot);

    // The best score of a mode's daily challenge on that day (days since 1970, UTC), kept
    // apart from the mode's own best under "daily_best_<mode>" with its day under
    // "daily_day_<mode>"; 0 when none of that day's games was finished. A new day's first
    // score replaces the old day's.
    void setDailyBest(GameMode mode, int64_t day, int score);
    int getDailyBest(GameMode mode, int64_t day);
};
