// One frame of the SDL backend on the game screen with a full board whose every ball plays its
// selected loop, drawn on the offscreen software renderer (the slowest drawing path), as a share
// of the 16.7 ms a frame may take.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "GameApp.h"
#include "desktop/plugins/LocalGameServiceStore.h"
#include "desktop/plugins/LocalPlugins.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "headless/TemporaryFolder.h"
#include "model/Game.h"
#include "scenes/GameLayer.h"
#include "sdl/SdlBackend.h"
#include "sprites/BallSprite.h"
#include "sprites/BoardSprite.h"

namespace {

constexpr double kFrameBudget = 1.0 / 60.0;
// Game time handed to each frame. It is fixed, so animations advance equally however long the
// drawing really takes.
constexpr float kStep = 1.0f / 60.0f;

// Every cell but the three announced ones holds a ball; neighbouring colours differ along every
// line, so nothing explodes.
Game* fullBoard() {
    Game* game = Game::create(EndlessMode);
    game->generateDefault();
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < 9; ++column) {
            const Cell cell(row, column);
            bool announced = false;
            for (int i = 0; i < game->getNextBallCount(); ++i) {
                announced = announced || game->getNextBallCell(i) == cell;
            }
            // Leaving the announced cells free keeps the announcement valid, and cells filled by
            // generateDefault keep their ball.
            if (game->isEmpty(cell) && !announced) {
                // Colours run from 1 to 7. A step right adds 1, a step down 3, and the diagonals
                // add 4 or 2; none is a multiple of 7, so two neighbours filled here never match.
                game->addBall(cell, (row * 3 + column) % 7 + 1);
            }
        }
    }
    return game;
}

// The environment is set first because SDL reads its driver choices when it starts up, which must
// not happen before the offscreen and software settings are in place.
void SdlFrameOfAFullGameScreen(benchmark::State& state) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_RENDER_DRIVER", "software", 1);
    ::setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::headless::TemporaryFolder folder;
    engine::FileUtils::getInstance()->setResourceRoot(SORVEL_RESOURCE_DIR);
    desktop::LocalPlugins::registerAll(
        std::make_shared<desktop::LocalGameServiceStore>(folder.file("service.plist")), {});
    GameApp app;
    std::unique_ptr<engine::sdl::SdlBackend> backend = engine::sdl::SdlBackend::create(app);
    if (!backend || !backend->launch()) {
        state.SkipWithError("no SDL window");
        return;
    }
    // Runs 70 steps, about 1.2 seconds of game time, so the app's start is over before the game
    // screen is pushed.
    for (int i = 0; i < 70; ++i) {
        backend->runFrame(kStep);
    }
    engine::Scene* scene = GameLayer::scene();
    // The layer is expected as the scene's second child; the cast gives null if something else
    // stands there, and the benchmark is then skipped.
    auto* layer = scene != nullptr ? dynamic_cast<GameLayer*>(scene->getChildren().at(1)) : nullptr;
    if (layer == nullptr) {
        state.SkipWithError("no game screen");
        return;
    }
    layer->setGame(fullBoard());
    engine::Director::getInstance()->pushScene(scene);
    // Half a second of game time with the new scene in place, kept out of the measurement.
    for (int i = 0; i < 30; ++i) {
        backend->runFrame(kStep);
    }
    BoardSprite* board = layer->getBoard();
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < 9; ++column) {
            // Cells without a ball, such as the announced ones, give null and are passed over.
            if (BallSprite* ball = board->getBall(Cell(row, column))) {
                ball->setSelected(true);
            }
        }
    }
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        backend->runFrame(kStep);
        // Timed separately from the library's own clock, because the share below needs the plain
        // sum of seconds.
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // For example, 200 frames taking 1 second in all average 5 ms, which is a share of 0.3; above
    // 1 a frame misses its budget.
    state.counters["budget_share"] =
        seconds / static_cast<double>(state.iterations()) / kFrameBudget;
    // The backend goes while the app and the plugins it ran with still exist.
    backend.reset();
    desktop::LocalPlugins::unregisterAll();
}
BENCHMARK(SdlFrameOfAFullGameScreen)->Unit(benchmark::kMillisecond);

}  // namespace
