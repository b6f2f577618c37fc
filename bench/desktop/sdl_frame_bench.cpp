// One frame of the SDL backend drawing a full board with every ball animating, on the offscreen
// software renderer (the slowest drawing path), as a share of the 16.7 ms a frame may take.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/RepeatForever.h"
#include "engine/ScaleTo.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/View.h"
#include "sdl/SdlBackend.h"

namespace {

constexpr double kFrameBudget = 1.0 / 60.0;

// A ball picture: a filled disc of one colour on a transparent square, 64 pixels across as the
// game's 2x art is.
engine::Texture* ballTexture(unsigned char red, unsigned char green, unsigned char blue) {
    const int side = 64;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(side * side * 4), 0);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const int dx = x - side / 2;
            const int dy = y - side / 2;
            if (dx * dx + dy * dy < (side / 2 - 2) * (side / 2 - 2)) {
                unsigned char* p = &pixels[static_cast<std::size_t>((y * side + x) * 4)];
                p[0] = red;
                p[1] = green;
                p[2] = blue;
                p[3] = 255;
            }
        }
    }
    engine::Image image;
    image.initWithRawData(side, side, std::move(pixels));
    return engine::Texture::createWithImage(std::move(image));
}

// The game's view settings and a board of 81 balls, each pulsing as a selected ball does.
class BoardApp : public engine::Application {
  public:
    bool applicationDidFinishLaunching() override {
        engine::Director* director = engine::Director::getInstance();
        director->getView()->setDesignResolutionSize(320, 480,
                                                     engine::ResolutionPolicy::FixedWidth);
        director->setContentScaleFactor(2.0f);
        engine::Scene* scene = engine::Scene::create();
        std::vector<engine::Texture*> colours = {
            ballTexture(220, 40, 40),  ballTexture(40, 180, 60),  ballTexture(50, 90, 220),
            ballTexture(230, 200, 40), ballTexture(160, 60, 200), ballTexture(40, 200, 200),
            ballTexture(240, 130, 30)};
        const float cell = 34.0f;
        for (int row = 0; row < 9; ++row) {
            for (int column = 0; column < 9; ++column) {
                engine::Sprite* ball =
                    engine::Sprite::createWithTexture(colours[(row * 9 + column) % 7]);
                ball->setPosition(cell * (column + 0.5f) + 7.0f, 100.0f + cell * (row + 0.5f));
                ball->runAction(engine::RepeatForever::create(engine::Sequence::create(
                    {engine::ScaleTo::create(0.3f, 0.8f), engine::ScaleTo::create(0.3f, 1.0f)})));
                scene->addChild(ball);
            }
        }
        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

void SdlFrameOfAFullBoard(benchmark::State& state) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_RENDER_DRIVER", "software", 1);
    ::setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    BoardApp app;
    std::unique_ptr<engine::sdl::SdlBackend> backend = engine::sdl::SdlBackend::create(app);
    if (!backend || !backend->launch()) {
        state.SkipWithError("no SDL window");
        return;
    }
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        backend->runFrame(1.0f / 60.0f);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["budget_share"] =
        seconds / static_cast<double>(state.iterations()) / kFrameBudget;
}
BENCHMARK(SdlFrameOfAFullBoard)->Unit(benchmark::kMillisecond);

}  // namespace
