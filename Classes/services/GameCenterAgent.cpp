/*
 * Supplies the base controller with the Game Center user and social plugins and empty developer
 * info; init succeeds only if both load.
 */
#include "services/GameCenterAgent.h"

GameCenterAgent* GameCenterAgent::create() {
    return engine::createAutoreleased<GameCenterAgent>();
}

bool GameCenterAgent::init() {
    return attachPlugins(quorvane::plugin::UserPluginType::GameCenter,
                         quorvane::plugin::SocialPluginType::GameCenter, {}, {});
}
