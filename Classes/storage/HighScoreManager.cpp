/*
 * Keeps a ranked list of scores without holding any of it: a call reads what it needs from
 * Persistence, and the setters write straight back. addHighScore asks getRanking for the place,
 * inserts there and saves the whole list. That keeps the list sorted, which getRanking in turn
 * relies on to stop at the first lower score.
 */
#include "storage/HighScoreManager.h"

#include <new>
#include <utility>

#include "storage/Persistence.h"

HighScoreManager* HighScoreManager::sharedHighScoreManager() {
    static HighScoreManager* instance = new (std::nothrow) HighScoreManager();
    return instance;
}

void HighScoreManager::setBestScore(GameMode mode, int score) {
    Persistence::sharedInstance()->setBestScore(mode, score);
}

int HighScoreManager::getBestScore(GameMode mode) {
    return Persistence::sharedInstance()->getBestScore(mode);
}

int HighScoreManager::addHighScore(std::string date, int score) {
    engine::RefVector<Record> records = Persistence::sharedInstance()->getRecords();
    const int position = getRanking(score);
    records.insert(static_cast<std::size_t>(position), Record::create(std::move(date), score));
    // A full list has eleven entries at this point; saveRecords stores the first ten, so the
    // lowest drops out, or the new one if its position is 10.
    Persistence::sharedInstance()->saveRecords(records);
    return position;
}

Record* HighScoreManager::getHighScore(int index) {
    if (index < 0) {
        return nullptr;
    }
    // The entries are made with a pending release, so one outlives the list until the frame ends.
    return Persistence::sharedInstance()->getRecords().at(static_cast<std::size_t>(index));
}

int HighScoreManager::getRanking(int score) {
    int position = 0;
    for (Record* record : Persistence::sharedInstance()->getRecords()) {
        // Strictly lower, so ties rank behind earlier entries: against 90, 70, 70, 50 a new 70
        // passes three and gets position 3.
        if (record->getScore() < score) {
            break;
        }
        ++position;
    }
    return position;
}

void HighScoreManager::setHighScoreSubmitted(bool submitted) {
    Persistence::sharedInstance()->setHighScoreSubmitted(submitted);
}

bool HighScoreManager::isHighScoreSubmitted() {
    return Persistence::sharedInstance()->isHighScoreSubmitted();
}

void HighScoreManager::onScoreReported(int result) {
    if (result == 0) {
        setHighScoreSubmitted(true);
    }
}

void HighScoreManager::onSignedIn(engine::Ref* /*sender*/) {}
