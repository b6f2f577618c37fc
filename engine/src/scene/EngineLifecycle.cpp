/*
 * Starts, resets and shuts down the engine as a whole. Both resetting and shutting down reset the
 * director first, so scenes leave while the caches and the sound are still there, and release the
 * singletons after that. Starting goes through the same reset before it takes the new settings.
 */
#include "engine/scene/EngineLifecycle.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "engine/media/BitmapFont.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/media/TrueTypeFont.h"
#include "engine/scene/Director.h"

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
    // Flushed after the scenes have left, so that values stored by their exit hooks are saved too.
    // A failed save is logged and returned, but the release still goes ahead.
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
