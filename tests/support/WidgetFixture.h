#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/io/FileUtils.h"
#include "engine/media/BitmapFont.h"
#include "engine/media/Image.h"
#include "engine/media/TrueTypeFont.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "headless/HeadlessBackend.h"
#include "headless/TemporaryFolder.h"
#include "support/LogCapture.h"
#include "support/TestFonts.h"

namespace sorvel::test {

// A running scene on the headless backend (320 x 480 points), with images written on demand into
// a temporary resource folder and the log captured. The backend clears the caches when it goes.
class WidgetFixture : public ::testing::Test {
  protected:
    WidgetFixture() {
        engine::FileUtils::getInstance()->setResourceRoot(resources.path());
        scene = engine::Scene::create();
        director()->runWithScene(scene);
    }

    static engine::Director* director() { return engine::Director::getInstance(); }

    // A PNG of one colour in the resource folder.
    std::string writeImage(const std::string& name, int width, int height,
                           unsigned char red = 255) {
        engine::Image image;
        std::vector<unsigned char> pixels(static_cast<std::size_t>(width * height * 4), 255);
        for (std::size_t i = 0; i < pixels.size(); i += 4) {
            pixels[i] = red;
        }
        EXPECT_TRUE(image.initWithRawData(width, height, std::move(pixels)));
        EXPECT_TRUE(image.saveToFile(resources.file(name)));
        return name;
    }

    void writeText(const std::string& name, const std::string& text) {
        EXPECT_TRUE(
            engine::FileUtils::getInstance()->writeStringToFile(text, resources.file(name)));
    }

    // One touch from press to release, delivered a frame at a time; `pressed` runs after the
    // press has been delivered.
    void drag(const std::vector<engine::Point>& path, const std::function<void()>& pressed = {}) {
        backend.touchBegan(path.front());
        backend.runFrames(1);
        if (pressed) {
            pressed();
        }
        for (std::size_t i = 1; i + 1 < path.size(); ++i) {
            backend.touchMoved(path[i]);
            backend.runFrames(1);
        }
        backend.touchEnded(path.back());
        backend.runFrames(1);
    }

    engine::headless::HeadlessBackend backend{engine::Size(320, 480)};
    engine::headless::TemporaryFolder resources{false};
    LogCapture log;
    engine::Scene* scene = nullptr;
};

}  // namespace sorvel::test
