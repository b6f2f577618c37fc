/*
 * Checks that what the menu draws and what it answers to are in the same place. Nodes are found by
 * name in the running scene, their rectangles are turned into window pixels, and those serve both
 * to aim clicks and to compare pictures. Clicks travel through SDL's event queue, so a frame must
 * run before the game reacts, and more frames before a slide has settled and the next node can be
 * looked up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "desktop/game/SdlGameFixture.h"
#include "engine/scene/Node.h"
#include "sdl/InputScript.h"
#include "utils/NodeUtils.h"

namespace sorvel::test {
namespace {

// The menu in the SDL window, clicked through SDL's own event queue.
class MenuClicks : public SdlGameFixture {
  protected:
    // A node's own flag says nothing about its parents, and a hidden parent hides it too, so the
    // whole chain up to the scene is asked.
    static bool shown(engine::Node* node) {
        for (; node != nullptr; node = node->getParent()) {
            if (!node->isVisible()) {
                return false;
            }
        }
        return true;
    }

    // The node's content rectangle in the window (pixels, y down).
    static engine::Rect windowRect(engine::Node* node) {
        const engine::Size size = node->getContentSize();
        const engine::Point a = toWindow(node->convertToWorldSpace(engine::Point(0, 0)));
        const engine::Point b =
            toWindow(node->convertToWorldSpace(engine::Point(size.width, size.height)));
        // Flipping y turns the node's lower corner into the larger window y: corners at y 500 and
        // 440 give a top of 440 and a height of 60.
        return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                            std::abs(b.y - a.y));
    }

    // The shown node of that name whose middle is in the window (a screen may keep a twin
    // off to the side for its slides).
    engine::Node* findShown(const std::string& name) const {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        for (engine::Node* node : NodeUtils::getDescendants(scene)) {
            if (node->getName() != name || !shown(node)) {
                continue;
            }
            const engine::Rect r = windowRect(node);
            const engine::Point middle(r.origin.x + r.size.width / 2,
                                       r.origin.y + r.size.height / 2);
            // A twin at x 500 that is 200 wide has its middle at 600, beyond the 432 pixels of the
            // window, and is passed over.
            if (middle.x > 0 && middle.x < 432 && middle.y > 0 && middle.y < 768) {
                return node;
            }
        }
        return nullptr;
    }

    // A click at the node's middle, pushed into SDL's event queue as a mouse would be.
    void click(engine::Node* node) {
        const engine::Rect r = windowRect(node);
        engine::sdl::InputScript script;
        // A rectangle at (100, 200) of 80 x 40 gives "0 click 140 220", with fractions cut off. A
        // failed parse leaves only this helper; the calling test goes on.
        ASSERT_TRUE(script.parse(
            "0 click " + std::to_string(static_cast<int>(r.origin.x + r.size.width / 2)) + " " +
            std::to_string(static_cast<int>(r.origin.y + r.size.height / 2)) + "\n"));
        script.play(0, *backend);
        frames(1);
    }

    engine::Image picture() const { return backend->getRenderer()->readPixels(); }
};

TEST_F(MenuClicks, ModeButtonsAreDrawnWhereTheyStand) {
    ASSERT_TRUE(launch());
    for (const char* name : {"itemMoveMode", "itemTimeMode", "itemActionMode", "itemEndlessMode"}) {
        engine::Node* item = findShown(name);
        ASSERT_NE(item, nullptr) << name;
        const engine::Image with = picture();
        // Hiding shows in the picture only after a frame is drawn, and the frame after showing it
        // again gives the next button a complete menu to start from.
        item->setVisible(false);
        frames(1);
        const engine::Image without = picture();
        item->setVisible(true);
        frames(1);
        // Hiding the button changes most of its rectangle and nothing far from it.
        const engine::Rect r = windowRect(item);
        int inside = 0;
        int changedInside = 0;
        int changedOutside = 0;
        // Every second pixel both ways, a quarter of the picture, is enough for the shares
        // compared below.
        for (int y = 0; y < with.getHeight(); y += 2) {
            for (int x = 0; x < with.getWidth(); x += 2) {
                const auto a = with.getPixel(x, y);
                const auto b = without.getPixel(x, y);
                // The three channel differences are summed: 11 in each makes 33 and counts as
                // changed, 10 in each makes 30 and does not.
                const bool changed =
                    std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 30;
                const bool in =
                    r.containsPoint(engine::Point(static_cast<float>(x), static_cast<float>(y)));
                // Eight pixels of margin on each side for soft edges or a shadow; a change there
                // counts neither for nor against the button.
                const bool near =
                    engine::Rect(r.origin.x - 8, r.origin.y - 8, r.size.width + 16,
                                 r.size.height + 16)
                        .containsPoint(engine::Point(static_cast<float>(x), static_cast<float>(y)));
                inside += in ? 1 : 0;
                changedInside += in && changed ? 1 : 0;
                changedOutside += !near && changed ? 1 : 0;
            }
        }
        // A button with no sampled pixel inside fails as well, since 0 is not greater than 0.
        EXPECT_GT(changedInside, inside / 2) << name;
        // Zero also demands that the rest of the menu stands still between the two pictures.
        EXPECT_EQ(changedOutside, 0) << name;
    }
}

TEST_F(MenuClicks, AModeThenPlayOpensTheGameWithItsBallsDrawn) {
    ASSERT_TRUE(launch());
    engine::Node* mode = findShown("itemMoveMode");
    ASSERT_NE(mode, nullptr);
    click(mode);
    // Two thirds of a second for the play button to come to rest, since the click is aimed at
    // where it stands when looked up.
    frames(40);
    engine::Node* play = findShown("buttonPlay");
    ASSERT_NE(play, nullptr);
    click(play);
    frames(60);
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // If the click did not open the game, the cast gives null and the test stops here.
    auto* layer = dynamic_cast<GameLayer*>(scene->getChildren().at(1));
    ASSERT_NE(layer, nullptr);
    Game* game = layer->getGame();
    ASSERT_NE(game, nullptr);
    const engine::Image shot = picture();
    int balls = 0;
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < 9; ++column) {
            const Cell cell(row, column);
            // Cells without a ball must be skipped before the colour is read, because its sampling
            // size comes from the ball sprite at the cell.
            if (game->getBall(cell) <= 0) {
                continue;
            }
            ++balls;
            // The model tells which colour to expect, so the test holds whatever balls the game
            // starts with.
            EXPECT_EQ(ballColourAt(shot, layer->getBoard(), cell).first, game->getBall(cell))
                << "cell " << row << "," << column;
        }
    }
    // Without a single ball the loop would have checked nothing and passed.
    EXPECT_GT(balls, 0);
}

}  // namespace
}  // namespace sorvel::test
