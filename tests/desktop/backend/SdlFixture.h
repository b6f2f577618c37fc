#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/media/Image.h"
#include "engine/media/Texture.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/View.h"
#include "engine/ui/Sprite.h"
#include "headless/TemporaryFolder.h"
#include "sdl/SdlBackend.h"
#include "support/LogCapture.h"

namespace sorvel::test {

// Runs SDL without a screen or a sound card: the offscreen video driver with the software
// renderer (no GL library is loaded) and the dummy audio driver.
inline void useOffscreenSdl(const char* audioDriver = "dummy") {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_RENDER_DRIVER", "software", 1);
    ::setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    ::setenv("SDL_AUDIODRIVER", audioDriver, 1);
}

// An application with the game's view settings and an empty scene; it counts its lifecycle.
class SceneApp : public engine::Application {
  public:
    bool applicationDidFinishLaunching() override {
        engine::Director* director = engine::Director::getInstance();
        director->getView()->setDesignResolutionSize(320, 480,
                                                     engine::ResolutionPolicy::FixedWidth);
        scene = engine::Scene::create();
        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {
        ++backgrounds;
        engine::Director::getInstance()->stopAnimation();
    }
    void applicationWillEnterForeground() override {
        ++foregrounds;
        engine::Director::getInstance()->startAnimation();
    }

    engine::Scene* scene = nullptr;
    int backgrounds = 0;
    int foregrounds = 0;
};

using Rgba = std::array<unsigned char, 4>;

// The SDL backend on a window of 320 x 480 pixels (design = frame, one point a pixel), the
// application launched, the log captured, a temporary writable folder.
class SdlFixture : public ::testing::Test {
  protected:
    explicit SdlFixture(int width = 320, int height = 480, const char* audioDriver = "dummy") {
        useOffscreenSdl(audioDriver);
        engine::sdl::SdlWindowOptions options;
        options.engine.applicationName = "Sorvel test";
        options.width = width;
        options.height = height;
        backend = engine::sdl::SdlBackend::create(app, options);
        if (backend) {
            backend->launch();
        }
    }
    ~SdlFixture() override { backend.reset(); }

    void SetUp() override { ASSERT_TRUE(backend) << "no SDL window"; }

    // A sprite of one colour, w x h points, anchored at its centre at (x, y).
    engine::Sprite* addSprite(float x, float y, int w, int h, Rgba color) {
        std::vector<unsigned char> pixels;
        for (int i = 0; i < w * h; ++i) {
            pixels.insert(pixels.end(), color.begin(), color.end());
        }
        engine::Image image;
        EXPECT_TRUE(image.initWithRawData(w, h, std::move(pixels)));
        engine::Sprite* sprite =
            engine::Sprite::createWithTexture(engine::Texture::createWithImage(std::move(image)));
        sprite->setPosition(x, y);
        app.scene->addChild(sprite);
        return sprite;
    }

    // Runs one frame and reads back what it drew.
    engine::Image frame() {
        backend->runFrame(1.0f / 60.0f);
        return backend->getRenderer()->readPixels();
    }

    // A pixel of the picture at a design point (y up), as the window shows it.
    static Rgba at(const engine::Image& image, int x, int y) {
        return image.getPixel(x, image.getHeight() - 1 - y);
    }

    LogCapture log;
    engine::headless::TemporaryFolder folder;
    SceneApp app;
    std::unique_ptr<engine::sdl::SdlBackend> backend;
};

}  // namespace sorvel::test
