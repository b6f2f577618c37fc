/*
 * Opens scene files by name, as a whole scene or as a bare root node. Both ways create a reader on
 * the shared loader library, which needs the game's loaders registered beforehand; sharedUtils
 * does that when it makes the single instance. A missing library or reader yields null instead of
 * a crash.
 */
#include "scenes/SceneFileUtils.h"

#include <new>

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scenefile/NodeLoaderLibrary.h"
#include "engine/scenefile/SceneFileReader.h"

SceneFileUtils* SceneFileUtils::sharedUtils() {
    // A function-local static is initialised once, even when threads race for it. If the
    // allocation fails, the null is kept and returned from then on.
    static SceneFileUtils* instance = [] {
        SceneFileUtils* made = new (std::nothrow) SceneFileUtils();
        if (made != nullptr) {
            made->registerLoaders();
        }
        return made;
    }();
    return instance;
}

engine::Scene* SceneFileUtils::openScene(const char* name) {
    // Replaces null before the name reaches the %s below.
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
