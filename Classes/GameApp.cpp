#include "GameApp.h"

#include <cstdlib>
#include <ctime>

#include "achievements/Achieve.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/View.h"
#include "scenes/GameLayer.h"
#include "scenes/ScreenHelpers.h"
#include "scenes/SplashLayer.h"
#include "services/AdsManager.h"
#include "storage/AudioManager.h"
#include "storage/LanguageSetting.h"

namespace {

constexpr float kDesignWidth = 320.0f;
constexpr float kDesignHeight = 480.0f;
// Every screen lays out from a 2:3 window (480 points) to a 9:21 one (747 points); a window
// beyond either shows the design at the nearest of them, centred, with the backgrounds carried
// on beside it.
constexpr float kTallestDesignHeight = kDesignWidth * 21.0f / 9.0f;
// One design point is two pixels of the 640 x 960 art.
constexpr float kContentScaleFactor = 2.0f;
constexpr float kFrameInterval = 1.0f / 60.0f;

}  // namespace

void GameApp::initGLContextAttrs() {
    engine::GLContextAttrs attrs;
    attrs.red = 8;
    attrs.green = 8;
    attrs.blue = 8;
    attrs.alpha = 8;
    attrs.depth = 24;
    attrs.stencil = 8;
    setGLContextAttrs(attrs);
}

bool GameApp::applicationDidFinishLaunching() {
    engine::log("Checking package.");
    srand48(static_cast<long>(std::time(nullptr)));
    AdsManager::getInstance();
    engine::log("Start initializing...");

    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setSearchPaths({"interfaces", "sounds", "fonts", "texture-packer"});

    engine::Director* director = engine::Director::getInstance();
    engine::View* view = director->getView();
    if (view == nullptr) {
        view = engine::View::create("My Game");
        director->setView(view);
    }
    view->setDesignHeightLimits(kDesignHeight, kTallestDesignHeight);
    view->setDesignResolutionSize(kDesignWidth, kDesignHeight,
                                  engine::ResolutionPolicy::FixedWidth);

    // The art directory is "resources-ipad"; the line keeps its old name.
    engine::log("resource-iphonehd");
    files->addSearchPath("resources-ipad");
    LanguageSetting::applyAtStart();
    director->setContentScaleFactor(kContentScaleFactor);
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ball-hd.plist");

    AudioManager::sharedAudioManager();
    Achieve::getInstance();

    director->setDisplayStats(false);
    director->setAnimationInterval(kFrameInterval);

    engine::log("create first scene");
    director->runWithScene(SplashLayer::scene());
    return true;
}

void GameApp::applicationDidEnterBackground() {
    // The player may never come back: the game on screen is kept first.
    if (auto* game =
            screens::screenOf<GameLayer>(engine::Director::getInstance()->getRunningScene())) {
        game->keepGameInProgress();
    }
    engine::Director::getInstance()->stopAnimation();
    AudioManager::sharedAudioManager()->pauseMusic();
}

void GameApp::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    AudioManager::sharedAudioManager()->resumeMusic();
}
