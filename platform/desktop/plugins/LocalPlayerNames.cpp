/*
 * Forwards the player's name to and from the store, refusing one longer than kMaxLength bytes
 * before the store sees it.
 */
#include "desktop/plugins/LocalPlayerNames.h"

#include "desktop/plugins/LocalGameServiceStore.h"

namespace desktop {

std::string LocalPlayerNames::getName() {
    return store_->playerName();
}

bool LocalPlayerNames::setName(const std::string& name) {
    return name.size() <= kMaxLength && store_->setPlayerName(name);
}

bool LocalPlayerNames::isChosen() {
    return store_->hasPlayerName();
}

}  // namespace desktop
