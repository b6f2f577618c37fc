// One frame of the SDL backend on the game screen with a full board whose every ball plays one
// animation (the selected loop, the growth of an announced ball, the explosion), drawn on the
// offscreen software renderer (the slowest drawing path), as a share of the 16.7 ms a frame may
// take.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>

#include "GameApp.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "headless/TemporaryFolder.h"
#include "local/LocalGameServiceStore.h"
#include "local/LocalPlugins.h"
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

// The game running in an offscreen window, its screen showing the full board.
struct Screen {
    engine::headless::TemporaryFolder folder;
    GameApp app;
    std::unique_ptr<engine::sdl::SdlBackend> backend;
    BoardSprite* board = nullptr;

    Screen() {
        local::LocalPlugins::registerAll(
            std::make_shared<local::LocalGameServiceStore>(folder.file("service.plist")), {});
        backend = engine::sdl::SdlBackend::create(app);
        if (!backend || !backend->launch()) {
            return;
        }
        frames(70);
        engine::Scene* scene = GameLayer::scene();
        auto* layer =
            scene != nullptr ? dynamic_cast<GameLayer*>(scene->getChildren().at(1)) : nullptr;
        if (layer == nullptr) {
            return;
        }
        layer->setGame(fullBoard());
        engine::Director::getInstance()->pushScene(scene);
        frames(30);
        board = layer->getBoard();
    }
    ~Screen() {
        backend.reset();
        local::LocalPlugins::unregisterAll();
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            backend->runFrame(kStep);
        }
    }

    void forEachBall(const std::function<void(BallSprite&)>& change) {
        for (int row = 0; row < 9; ++row) {
            for (int column = 0; column < 9; ++column) {
                if (BallSprite* ball = board->getBall(Cell(row, column))) {
                    change(*ball);
                }
            }
        }
    }
};

std::unique_ptr<Screen> shownScreen;

Screen* screen() {
    if (!shownScreen) {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::FileUtils::getInstance()->setResourceRoot(SORVEL_RESOURCE_DIR);
        shownScreen = std::make_unique<Screen>();
    }
    return shownScreen.get();
}

// Times frames of the full board, `start` setting every ball off again each `cycle` frames (an
// animation that ends would leave still balls behind); the restarts are not timed.
void timeFrames(benchmark::State& state, double goal, int cycle,
                const std::function<void(BallSprite&)>& start) {
    Screen* shown = screen();
    if (shown->board == nullptr) {
        state.SkipWithError("no game screen in an offscreen window");
        return;
    }
    shown->forEachBall([](BallSprite& ball) { ball.initWithColor(ball.getColor()); });
    double seconds = 0.0;
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % cycle == 0) {
            shown->forEachBall(start);
        }
        const auto begin = std::chrono::steady_clock::now();
        shown->backend->runFrame(kStep);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    }
    state.counters["budget_share"] =
        seconds / static_cast<double>(state.iterations()) / kFrameBudget;
    state.counters["goal_share"] = goal;
    state.counters["scaled_copies_MB"] =
        static_cast<double>(shown->backend->getRenderer()->scaledCopyBytes()) / (1 << 20);
}

constexpr int framesOf(float seconds) {
    return static_cast<int>(seconds * 60.0f + 0.5f);
}

void SdlFrameFullBoardSelected(benchmark::State& state) {
    // The loop runs forever: set once.
    timeFrames(state, 0.03, 1 << 30, [](BallSprite& ball) { ball.setSelected(true); });
}

void SdlFrameFullBoardGrowing(benchmark::State& state) {
    timeFrames(state, 0.10, framesOf(BallSprite::kGrowSeconds), [](BallSprite& ball) {
        ball.initWithColor(ball.getColor());
        ball.setSmall(true);
        ball.growUp(nullptr);
    });
}

void SdlFrameFullBoardExploding(benchmark::State& state) {
    timeFrames(state, 0.05, framesOf(BallSprite::kExplodeSeconds), [](BallSprite& ball) {
        ball.initWithColor(ball.getColor());
        ball.explode(nullptr);
    });
}

BENCHMARK(SdlFrameFullBoardSelected)->Unit(benchmark::kMillisecond);
BENCHMARK(SdlFrameFullBoardGrowing)->Unit(benchmark::kMillisecond);
BENCHMARK(SdlFrameFullBoardExploding)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The window closes before the engine's singletons go.
    shownScreen.reset();
    return 0;
}
