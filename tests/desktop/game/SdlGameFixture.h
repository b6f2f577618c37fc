#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "GameApp.h"
#include "engine/io/FileUtils.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/View.h"
#include "engine/ui/Sprite.h"
#include "headless/TemporaryFolder.h"
#include "model/Game.h"
#include "scenes/GameLayer.h"
#include "sdl/SdlBackend.h"
#include "sprites/BallSprite.h"
#include "sprites/BoardSprite.h"
#include "support/LogCapture.h"
#include "support/ServicesFixture.h"
#include "support/plugins/TestPlugins.h"

namespace sorvel::test {

using Colour = std::array<double, 3>;

inline double distance(const Colour& a, const Colour& b) {
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

// The whole game on the SDL backend in an offscreen window of 432 x 768 pixels (software
// drawing, dummy sound), with the generated resources and the recording test plugins; helpers
// read the drawn picture back and tell which ball colour shows at a cell.
class SdlGameFixture : public testing::Test {
  protected:
    static constexpr long kSeed = 20240229;
    static constexpr float kStep = 1.0f / 60.0f;

    SdlGameFixture() {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_RENDER_DRIVER", "software", 1);
        ::setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        resetServiceSingletons();
        engine::FileUtils::getInstance()->setResourceRoot(SORVEL_RESOURCE_DIR);
        backend = engine::sdl::SdlBackend::create(app);
    }
    ~SdlGameFixture() override {
        backend.reset();
        resetServiceSingletons();
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            backend->runFrame(kStep);
        }
    }

    // Launches the game and waits for the menu.
    bool launch() {
        if (!backend || !backend->launch()) {
            return false;
        }
        // The same balls every run, as --seed gives them.
        srand48(kSeed);
        colours = ballColours();
        frames(90);
        return colours.size() == 7;
    }

    // Launches, waits for the menu, then shows the game screen with these balls.
    GameLayer* open(const std::vector<std::pair<Cell, int>>& balls) {
        if (!launch()) {
            return nullptr;
        }
        engine::Scene* scene = GameLayer::scene();
        auto* layer =
            scene != nullptr ? dynamic_cast<GameLayer*>(scene->getChildren().at(1)) : nullptr;
        if (layer == nullptr) {
            return nullptr;
        }
        Game* game = Game::create(EndlessMode);
        game->generateDefault();
        for (int row = 0; row < 9; ++row) {
            for (int column = 0; column < 9; ++column) {
                game->removeBall(Cell(row, column));
            }
        }
        for (const auto& [cell, colour] : balls) {
            game->addBall(cell, colour);
        }
        // An announced ball on a chosen cell would be drawn over its ball.
        for (int i = 0; i < game->getNextBallCount(); ++i) {
            while (!game->isEmpty(game->getNextBallCell(i))) {
                game->changeNextBallCell(i);
            }
        }
        layer->setGame(game);
        engine::Director::getInstance()->pushScene(scene);
        frames(40);
        return layer;
    }

    // The mean colour of a disc of the picture (window pixels, y down).
    static Colour meanOf(const engine::Image& image, float cx, float cy, float radius) {
        Colour sum{};
        int n = 0;
        for (int y = static_cast<int>(cy - radius); y <= static_cast<int>(cy + radius); ++y) {
            for (int x = static_cast<int>(cx - radius); x <= static_cast<int>(cx + radius); ++x) {
                if (std::hypot(x - cx, y - cy) > radius) {
                    continue;
                }
                const auto p = image.getPixel(x, y);
                const double alpha = p[3] / 255.0;
                if (alpha < 0.99) {
                    continue;
                }
                for (int i = 0; i < 3; ++i) {
                    sum[i] += p[i];
                }
                ++n;
            }
        }
        for (double& channel : sum) {
            channel /= std::max(n, 1);
        }
        return sum;
    }

    // The mean colour of the middle of each ball colour's own picture.
    static std::vector<Colour> ballColours() {
        std::vector<Colour> colours;
        for (int colour = 1; colour <= 7; ++colour) {
            BallSprite* ball = BallSprite::create(colour);
            engine::Sprite* image = ball != nullptr ? ball->getBallImage() : nullptr;
            engine::SpriteFrame* frame = image != nullptr ? image->getSpriteFrame() : nullptr;
            if (frame == nullptr) {
                ADD_FAILURE() << "no picture of ball " << colour;
                return {};
            }
            const engine::Rect r = frame->getRectInPixels();
            colours.push_back(meanOf(frame->getTexture()->getImage(), r.origin.x + r.size.width / 2,
                                     r.origin.y + r.size.height / 2, r.size.width * 0.3f));
        }
        return colours;
    }

    // A design point as a window pixel (y down).
    static engine::Point toWindow(const engine::Point& design) {
        const engine::View* view = engine::Director::getInstance()->getView();
        return engine::Point(design.x * view->getScaleX(),
                             view->getFrameSize().height - design.y * view->getScaleY());
    }

    // The middle of the cell in the window.
    static engine::Point cellInWindow(BoardSprite* board, const Cell& cell) {
        return toWindow(
            board->getSpriteBoard()->convertToWorldSpace(board->convertCellToPoint(cell)));
    }

    // How wide the picture of a ball at the cell is in the window, in pixels.
    static float ballWidthInWindow(BoardSprite* board, const Cell& cell) {
        engine::Sprite* image = board->getBall(cell)->getBallImage();
        const engine::Size size = image->getContentSize();
        return toWindow(image->convertToWorldSpace(engine::Point(size.width, 0))).x -
               toWindow(image->convertToWorldSpace(engine::Point(0, 0))).x;
    }

    // Which ball colour (1 to 7) the middle of the cell shows, and how far the picture is from
    // that colour's own; the ball sprite at the cell gives the size of the middle.
    std::pair<int, double> ballColourAt(const engine::Image& picture, BoardSprite* board,
                                        const Cell& cell) const {
        const engine::Point centre = cellInWindow(board, cell);
        const Colour seen =
            meanOf(picture, centre.x, centre.y, ballWidthInWindow(board, cell) * 0.3f);
        int nearest = 0;
        for (int i = 1; i < 7; ++i) {
            if (distance(seen, colours[i]) < distance(seen, colours[nearest])) {
                nearest = i;
            }
        }
        return {nearest + 1, distance(seen, colours[nearest])};
    }

    engine::headless::TemporaryFolder folder;
    LogCapture log;
    TestPlugins plugins;
    GameApp app;
    std::unique_ptr<engine::sdl::SdlBackend> backend;
    // Filled once the game has launched (the ball sheet is loaded then).
    std::vector<Colour> colours;
};

}  // namespace sorvel::test
