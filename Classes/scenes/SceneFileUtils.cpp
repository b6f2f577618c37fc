#include "scenes/SceneFileUtils.h"

#include <new>

#include "engine/Log.h"
#include "engine/NodeLoaderLibrary.h"
#include "engine/Scene.h"
#include "engine/SceneFileReader.h"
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
#include "scenes/SettingsLayerLoader.h"
#include "scenes/SplashLayerLoader.h"

SceneFileUtils* SceneFileUtils::sharedUtils() {
    static SceneFileUtils* instance = [] {
        SceneFileUtils* made = new (std::nothrow) SceneFileUtils();
        if (made != nullptr) {
            made->registerLoaders();
        }
        return made;
    }();
    return instance;
}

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

engine::Scene* SceneFileUtils::openScene(const char* name) {
    name = name != nullptr ? name : "";
    engine::log("SceneFileUtils::openScene");
    engine::NodeLoaderLibrary* library = engine::NodeLoaderLibrary::getInstance();
    engine::log("nodeLoaderLibrary is null : %d", library == nullptr ? 1 : 0);
    engine::SceneFileReader* reader =
        library != nullptr ? engine::SceneFileReader::create(library) : nullptr;
    engine::log("reader is null = %d", reader == nullptr ? 1 : 0);
    engine::log("scene name = %s", name);
    engine::Scene* scene =
        reader != nullptr ? reader->createSceneWithNodeGraphFromFile(name) : nullptr;
    engine::log("scene is null = %d", scene == nullptr ? 1 : 0);
    return scene;
}

engine::Node* SceneFileUtils::openNode(const char* name) {
    name = name != nullptr ? name : "";
    engine::NodeLoaderLibrary* library = engine::NodeLoaderLibrary::getInstance();
    engine::SceneFileReader* reader =
        library != nullptr ? engine::SceneFileReader::create(library) : nullptr;
    return reader != nullptr ? reader->readNodeGraphFromFile(name) : nullptr;
}
