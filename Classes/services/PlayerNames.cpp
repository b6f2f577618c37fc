/*
 * Holds the shared name store; current() lends a plain pointer, so use() may invalidate one
 * obtained earlier.
 */
#include "services/PlayerNames.h"

namespace {

std::shared_ptr<PlayerNames>& slot() {
    static std::shared_ptr<PlayerNames> names;
    return names;
}

}  // namespace

PlayerNames* PlayerNames::current() {
    return slot().get();
}

void PlayerNames::use(std::shared_ptr<PlayerNames> names) {
    slot() = std::move(names);
}
