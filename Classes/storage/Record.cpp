/*
 * Fills a new record's date and score in the callback given to createAutoreleased, moving the date
 * instead of copying it again.
 */
#include "storage/Record.h"

#include <utility>

Record* Record::create(std::string date, int score) {
    return engine::createAutoreleased<Record>([&](Record& record) {
        record.date = std::move(date);
        record.score = score;
        return true;
    });
}
