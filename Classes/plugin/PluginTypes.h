#pragma once

#include <map>
#include <string>

namespace quorvane::plugin {

// Every plugin the game may load, by kind and number; the numbers are what callers pass, the
// names live only in the registries below.
enum class AnalyticsPluginType : int { Flurry = 0, Google = 1 };
enum class AdsPluginType : int {
    Colony = 0,
    Admob = 1,
    Chartboost = 2,
    Facebook = 3,
    Flurry = 4,
    Vungle = 5,
    Unity = 6,
};
enum class BaaSPluginType : int { Baasbox = 0, Parse = 1 };
enum class DataPluginType : int { GooglePlay = 0 };
enum class SocialPluginType : int { Facebook = 0, GameCenter = 1, GooglePlay = 2 };
enum class UserPluginType : int { Facebook = 0, GameCenter = 1, GooglePlay = 2, GooglePlus = 3 };
enum class SharePluginType : int { Facebook = 0, GooglePlus = 1 };

// The registry of one kind: value -> plugin name, filled by QuorvanePluginManager.
template <class Kind>
struct PluginTypes {
    static inline std::map<Kind, std::string> registeredPlugins;
};

}  // namespace quorvane::plugin
