#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "GameApp.h"
#include "achievements/Achieve.h"
#include "desktop/plugins/GameCatalogue.h"
#include "desktop/plugins/GameServiceScreen.h"
#include "desktop/plugins/LocalGameServiceStore.h"
#include "desktop/plugins/LocalSocialPlugin.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"
#include "engine/View.h"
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
namespace {

using Colour = std::array<double, 3>;

double distance(const Colour& a, const Colour& b) {
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

// The game on the SDL backend in an offscreen window of 432 x 768 pixels, the game screen
// opened over the menu with a game whose balls the test chooses.
class GameScreenPixels : public testing::Test {
  protected:
    static constexpr float kStep = 1.0f / 60.0f;

    GameScreenPixels() {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_RENDER_DRIVER", "software", 1);
        ::setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        resetServiceSingletons();
        engine::FileUtils::getInstance()->setResourceRoot(SORVEL_RESOURCE_DIR);
        backend = engine::sdl::SdlBackend::create(app);
    }
    ~GameScreenPixels() override {
        backend.reset();
        resetServiceSingletons();
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            backend->runFrame(kStep);
        }
    }

    // Launches, waits for the menu, then shows the game screen with these balls.
    GameLayer* open(const std::vector<std::pair<Cell, int>>& balls) {
        if (!backend || !backend->launch()) {
            return nullptr;
        }
        frames(70);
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

    engine::headless::TemporaryFolder folder;
    LogCapture log;
    TestPlugins plugins;
    GameApp app;
    std::unique_ptr<engine::sdl::SdlBackend> backend;
};

TEST_F(GameScreenPixels, EveryBallShowsItsColourAtItsCell) {
    const std::vector<std::pair<Cell, int>> balls = {
        {Cell(0, 0), 1}, {Cell(0, 8), 2}, {Cell(8, 0), 3}, {Cell(8, 8), 4},
        {Cell(4, 4), 5}, {Cell(2, 6), 6}, {Cell(6, 2), 7}};
    GameLayer* layer = open(balls);
    ASSERT_NE(layer, nullptr);
    const std::vector<Colour> colours = ballColours();
    ASSERT_EQ(colours.size(), 7u);
    const engine::Image picture = backend->getRenderer()->readPixels();
    ASSERT_EQ(picture.getWidth(), 432);
    for (const auto& [cell, colour] : balls) {
        const engine::Point centre = cellInWindow(layer->getBoard(), cell);
        const float width = ballWidthInWindow(layer->getBoard(), cell);
        const Colour seen = meanOf(picture, centre.x, centre.y, width * 0.3f);
        int nearest = 0;
        for (int i = 1; i < 7; ++i) {
            if (distance(seen, colours[i]) < distance(seen, colours[nearest])) {
                nearest = i;
            }
        }
        EXPECT_EQ(nearest + 1, colour) << "cell " << cell.row << "," << cell.column;
        EXPECT_LT(distance(seen, colours[colour - 1]), 25.0)
            << "cell " << cell.row << "," << cell.column;
    }
    // An empty cell shows the board, not a ball.
    const engine::Point empty = cellInWindow(layer->getBoard(), Cell(4, 0));
    const Colour board =
        meanOf(picture, empty.x, empty.y, ballWidthInWindow(layer->getBoard(), Cell(4, 4)) * 0.3f);
    for (const Colour& colour : colours) {
        EXPECT_GT(distance(board, colour), 40.0);
    }
}

TEST_F(GameScreenPixels, AchievementsScreenListsThemAllOverTheGameUntilBack) {
    ASSERT_TRUE(backend && backend->launch());
    frames(70);
    auto store = std::make_shared<desktop::LocalGameServiceStore>(folder.file("service.plist"));
    store->unlock("baby_start");
    desktop::LocalSocialPlugin social(store, desktop::gameCatalogue());
    int dismissed = 0;
    social.showAchievements([&](bool, const std::string&) { ++dismissed; });
    frames(2);
    ASSERT_TRUE(desktop::GameServiceScreen::isShowing());
    const engine::Image picture = backend->getRenderer()->readPixels();
    // The screen's own background, and text in the title's band.
    EXPECT_EQ(picture.getPixel(2, 2), (std::array<unsigned char, 4>{24, 28, 48, 255}));
    int lit = 0;
    for (int x = 0; x < picture.getWidth(); ++x) {
        lit += picture.getPixel(x, 35)[0] > 200 ? 1 : 0;
    }
    EXPECT_GT(lit, 10);
    engine::Node* screen =
        engine::Director::getInstance()->getRunningScene()->getChildByName("GameServiceScreen");
    ASSERT_NE(screen, nullptr);
    // Background, title, one line an achievement, the hint.
    EXPECT_EQ(screen->getChildren().size(),
              1 + 1 + Achieve::getInstance()->getAchievements().size() + 1);

    SDL_Event escape{};
    escape.type = SDL_KEYUP;
    escape.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&escape);
    frames(2);
    EXPECT_FALSE(desktop::GameServiceScreen::isShowing());
    EXPECT_EQ(dismissed, 1);
}

}  // namespace
}  // namespace sorvel::test
