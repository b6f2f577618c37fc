/*
 * Brings up a design 320 units wide and runs one scene with a coloured background and a title.
 * Both are optional: if a sprite or label cannot be made, the scene runs without it. Going to the
 * background stops the animation and pauses the music, and coming back undoes both.
 */
#include "PlaceholderApp.h"

#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/View.h"

namespace desktop {

bool PlaceholderApp::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    engine::FileUtils::getInstance()->setSearchPaths(
        {"interfaces", "sounds", "fonts", "texture-packer", "resources-ipad"});
    director->getView()->setDesignResolutionSize(320, 480, engine::ResolutionPolicy::FixedWidth);
    director->setContentScaleFactor(2.0f);
    director->setAnimationInterval(1.0 / 60.0);

    engine::Scene* scene = engine::Scene::create();
    // Read after the design resolution is set. With a fixed width the height follows the window's
    // shape, so it need not be 480.
    const engine::Size window = director->getWinSize();
    engine::Image white;
    // Tinting multiplies colours, so a white pixel takes on exactly the colour set below.
    white.initWithRawData(1, 1, {255, 255, 255, 255});
    if (engine::Sprite* background =
            engine::Sprite::createWithTexture(engine::Texture::createWithImage(white))) {
        background->setAnchorPoint(engine::Point(0, 0));
        const engine::Size pixel = background->getContentSize();
        // Divides by the measured size instead of assuming 1: with a content scale factor of 2, a
        // pixel that measures 0.5 units needs a scale of 640 to cover 320.
        background->setScale(window.width / pixel.width, window.height / pixel.height);
        background->setColor(engine::Color3B(30, 36, 64));
        scene->addChild(background);
    }
    if (engine::Label* title = engine::Label::create("Sorvel", "arial.ttf", 40)) {
        title->setPosition(window.width / 2, window.height * 0.6f);
        scene->addChild(title);
    }
    director->runWithScene(scene);
    return true;
}

void PlaceholderApp::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    engine::AudioEngine::getInstance()->pauseBackgroundMusic();
}

void PlaceholderApp::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    engine::AudioEngine::getInstance()->resumeBackgroundMusic();
}

}  // namespace desktop
