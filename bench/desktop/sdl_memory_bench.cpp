// What the desktop game holds in memory: on the menu, and over whole games of the move mode
// played by clicks through SDL's event queue, in an offscreen window on the software renderer
// (as `SDL_VIDEODRIVER=offscreen` runs it), or in the real window of whatever SDL_VIDEODRIVER
// names. A long session must not grow: after ten games the game holds what it held after one.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "../support/ProcessMemory.h"
#include "../support/StdoutRedirect.h"
#include "GameApp.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/View.h"
#include "headless/TemporaryFolder.h"
#include "local/LocalGameServiceStore.h"
#include "local/LocalPlugins.h"
#include "model/Game.h"
#include "scenes/GameLayer.h"
#include "scenes/ResultLayer.h"
#include "sdl/InputScript.h"
#include "sdl/SdlBackend.h"
#include "sprites/BoardSprite.h"
#include "state/BoardState.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

struct Session {
    engine::headless::TemporaryFolder folder;
    GameApp app;
    std::unique_ptr<engine::sdl::SdlBackend> backend;

    Session() {
        if (::getenv("SDL_VIDEODRIVER") == nullptr) {
            ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        }
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::FileUtils::getInstance()->setResourceRoot(SORVEL_RESOURCE_DIR);
        engine::FileUtils::getInstance()->setWritablePath(folder.path() + "/");
        local::LocalPlugins::registerAll(
            std::make_shared<local::LocalGameServiceStore>(folder.file("service.plist")), {});
        backend = engine::sdl::SdlBackend::create(app);
        if (backend && !backend->launch()) {
            backend.reset();
        }
    }
    ~Session() {
        backend.reset();
        local::LocalPlugins::unregisterAll();
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            backend->runFrame(kStep);
        }
    }

    template <class T>
    T* screen() const {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (scene == nullptr) {
            return nullptr;
        }
        for (engine::Node* child : scene->getChildren()) {
            if (auto* found = dynamic_cast<T*>(child)) {
                return found;
            }
        }
        return nullptr;
    }

    // A click in the middle of a board cell, through SDL's event queue.
    void click(BoardSprite* board, const Cell& cell) {
        const engine::Point design =
            board->getSpriteBoard()->convertToWorldSpace(board->convertCellToPoint(cell));
        const engine::View* view = engine::Director::getInstance()->getView();
        const int x = static_cast<int>(design.x * view->getScaleX());
        const int y = static_cast<int>(view->getFrameSize().height - design.y * view->getScaleY());
        engine::sdl::InputScript script;
        if (script.parse("0 click " + std::to_string(x) + " " + std::to_string(y) + "\n")) {
            script.play(0, *backend);
        }
        frames(2);
    }

    // One move: the first ball that can reach an empty cell goes to the farthest such cell.
    bool move(GameLayer* layer) {
        Game* game = layer->getGame();
        for (int from = 0; from < 81; ++from) {
            const Cell source(from / 9, from % 9);
            if (game->isEmpty(source)) {
                continue;
            }
            for (int to = 80; to >= 0; --to) {
                const Cell target(to / 9, to % 9);
                if (game->isEmpty(target) && !game->findPath(source, target).empty()) {
                    click(layer->getBoard(), source);
                    click(layer->getBoard(), target);
                    return true;
                }
            }
        }
        return false;
    }

    // A whole game of the move mode, started on a fresh game screen and played to its result.
    bool playOneGame() {
        engine::Scene* scene = GameLayer::scene();
        auto* layer =
            scene != nullptr ? dynamic_cast<GameLayer*>(scene->getChildren().at(1)) : nullptr;
        if (layer == nullptr) {
            return false;
        }
        Game* game = Game::create(MoveMode);
        game->generateDefault();
        layer->setGame(game);
        engine::Director::getInstance()->replaceScene(scene);
        frames(60);
        for (int step = 0; step < 20000 && screen<ResultLayer>() == nullptr; ++step) {
            GameLayer* shown = screen<GameLayer>();
            if (shown != nullptr && shown->getBoard()->getState()->getName() == "WAIT") {
                move(shown);
            }
            frames(6);
        }
        frames(60);
        return screen<ResultLayer>() != nullptr;
    }
};

// What the game may hold at most, on the menu and after any number of games.
constexpr double kGoalMb = 60.0;

void report(benchmark::State& state, const char* name, const ProcessMemory& memory) {
    state.counters[std::string(name) + "_rss_MB"] = memory.residentMb;
    state.counters["goal_MB"] = kGoalMb;
}

void SdlMemoryOnTheMenu(benchmark::State& state) {
    for (auto _ : state) {
        Session session;
        if (!session.backend) {
            state.SkipWithError("no SDL window");
            return;
        }
        session.frames(300);
        const ProcessMemory menu = ProcessMemory::now();
        report(state, "menu", menu);
        state.counters["peak_rss_MB"] = menu.peakResidentMb;
    }
}

// Ten whole games with the path search's table (written on every move) sent nowhere; the
// memory after the first. False when a game did not reach its result screen.
bool playTenGames(Session& session, ProcessMemory& afterOne) {
    const int nowhere = ::open("/dev/null", O_WRONLY);
    bool played = true;
    {
        const StdoutRedirect quiet(nowhere);
        for (int game = 1; game <= 10 && played; ++game) {
            played = session.playOneGame();
            if (game == 1) {
                afterOne = ProcessMemory::now();
            }
        }
    }
    ::close(nowhere);
    return played;
}

void SdlMemoryOverTenGames(benchmark::State& state) {
    for (auto _ : state) {
        Session session;
        if (!session.backend) {
            state.SkipWithError("no SDL window");
            return;
        }
        session.frames(120);
        ProcessMemory afterOne;
        if (!playTenGames(session, afterOne)) {
            state.SkipWithError("a game did not reach its result screen");
            return;
        }
        const ProcessMemory afterTen = ProcessMemory::now();
        report(state, "after_1_game", afterOne);
        report(state, "after_10_games", afterTen);
        state.counters["growth_MB"] = afterTen.residentMb - afterOne.residentMb;
        state.counters["peak_rss_MB"] = afterTen.peakResidentMb;
    }
}

// Each run in a process of its own would be fairer for the peak; the menu runs first, so its
// peak is the menu's alone.
BENCHMARK(SdlMemoryOnTheMenu)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(SdlMemoryOverTenGames)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
