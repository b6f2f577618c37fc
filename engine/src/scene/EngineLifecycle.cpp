#include "engine/EngineLifecycle.h"

#include "engine/AudioEngine.h"
#include "engine/AutoreleasePool.h"
#include "engine/BitmapFont.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/TrueTypeFont.h"

namespace engine {
namespace {

std::string& applicationName() {
    static std::string name;
    return name;
}

// Everything after the scenes have left: the caches (frames before the textures they point
// into), the sound, then whatever the pool still holds.
void releaseSingletons() {
    SpriteFrameCache::getInstance()->removeAll();
    TrueTypeFont::purgeCache();
    BitmapFont::purgeCache();
    TextureCache::getInstance()->removeAll();
    AudioEngine::getInstance()->end();
    AudioEngine::resetInstance();
    AutoreleasePool::current().drain();
    resetLogOnce();
}

}  // namespace

void startEngine(const EngineSetup& setup) {
    resetEngine();
    applicationName() = setup.applicationName;
    if (!setup.writablePath.empty()) {
        FileUtils::getInstance()->setWritablePath(setup.writablePath, true);
    }
}

void resetEngine() {
    Director::getInstance()->reset();
    releaseSingletons();
}

bool shutdownEngine() {
    Director::getInstance()->reset();
    const bool saved = KeyValueStore::getInstance()->flush();
    if (!saved) {
        logError("Engine: the settings could not be saved");
    }
    releaseSingletons();
    return saved;
}

const std::string& getApplicationName() {
    return applicationName();
}

}  // namespace engine
