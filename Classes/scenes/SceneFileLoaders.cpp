// The game's class table: the one file that knows every screen, so that the screens open their
// scene files through SceneFileUtils without including one another.

#include "engine/scenefile/NodeLoaderLibrary.h"
#include "scenes/AchievementsLayerLoader.h"
#include "scenes/GameLayerLoader.h"
#include "scenes/HighScoresLayerLoader.h"
#include "scenes/LoadLayerLoader.h"
#include "scenes/MenuLayerLoader.h"
#include "scenes/NameLayerLoader.h"
#include "scenes/NextBallsSpriteLoader.h"
#include "scenes/PauseLayerLoader.h"
#include "scenes/PowerTraySpriteLoader.h"
#include "scenes/ResultLayerLoader.h"
#include "scenes/SceneFileUtils.h"
#include "scenes/SettingsLayerLoader.h"
#include "scenes/SplashLayerLoader.h"

void SceneFileUtils::registerLoaders() {
    engine::NodeLoaderLibrary* library = engine::NodeLoaderLibrary::getInstance();
    // In the order of the game's class table; each screen adds its row at its place.
    library->registerNodeLoader("GameLayer", GameLayerLoader::loader());
    library->registerNodeLoader("MenuLayer", MenuLayerLoader::loader());
    library->registerNodeLoader("PauseLayer", PauseLayerLoader::loader());
    library->registerNodeLoader("ResultLayer", ResultLayerLoader::loader());
    library->registerNodeLoader("SettingsLayer", SettingsLayerLoader::loader());
    library->registerNodeLoader("HighScoresLayer", HighScoresLayerLoader::loader());
    library->registerNodeLoader("AchievementsLayer", AchievementsLayerLoader::loader());
    library->registerNodeLoader("NameLayer", NameLayerLoader::loader());
    library->registerNodeLoader("LoadLayer", LoadLayerLoader::loader());
    library->registerNodeLoader("SplashLayer", SplashLayerLoader::loader());
    library->registerNodeLoader("PowerTraySprite", PowerTraySpriteLoader::loader());
    library->registerNodeLoader("NextBallsSprite", NextBallsSpriteLoader::loader());
}
