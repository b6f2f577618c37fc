/*
 * Hands the Google Play plugin types and the client id to the base class, which does the loading
 * and all later work.
 */
#include "services/GooglePlayAgent.h"

#include "sorvel/GameConfig.h"

GooglePlayAgent* GooglePlayAgent::create() {
    return engine::createAutoreleased<GooglePlayAgent>();
}

bool GooglePlayAgent::init() {
    return attachPlugins(quorvane::plugin::UserPluginType::GooglePlay,
                         quorvane::plugin::SocialPluginType::GooglePlay,
                         {{"GoogleClientID", sorvel::config::kGoogleClientId}}, {{"xxx", "xxx"}});
}
