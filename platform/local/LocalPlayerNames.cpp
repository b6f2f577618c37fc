/*
 * Passes the player's name to and from the shared store, turning away names of more than
 * kMaxLength bytes first.
 */
#include "local/LocalPlayerNames.h"

#include "local/LocalGameServiceStore.h"

namespace local {

std::string LocalPlayerNames::getName() {
    return store_->playerName();
}

bool LocalPlayerNames::setName(const std::string& name) {
    return name.size() <= kMaxLength && store_->setPlayerName(name);
}

bool LocalPlayerNames::isChosen() {
    return store_->hasPlayerName();
}

}  // namespace local
