/*
 * Answers sign-in and sign-out requests on the spot: the new state goes to the shared store and to
 * the settings first, and the callback, if there is one, runs last.
 */
#include "local/LocalUserPlugin.h"

#include "engine/io/KeyValueStore.h"
#include "local/LocalGameServiceStore.h"

namespace local {

void LocalUserPlugin::remember(bool signedIn) {
    store_->setSignedIn(signedIn);
    engine::KeyValueStore* settings = engine::KeyValueStore::getInstance();
    settings->setBoolForKey("autosigned", signedIn);
    settings->flush();
}

void LocalUserPlugin::login(engine::plugin::UserCallback callback) {
    remember(true);
    if (callback) {
        callback(engine::plugin::kLoginSucceed, "signed in to the local game service");
    }
}

void LocalUserPlugin::logout(engine::plugin::UserCallback callback) {
    remember(false);
    if (callback) {
        callback(engine::plugin::kLogoutSucceed, "signed out of the local game service");
    }
}

// Reads the store, not the "autosigned" key.
bool LocalUserPlugin::isLoggedIn() {
    return store_->isSignedIn();
}

}  // namespace local
