#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/ui/Menu.h"
#include "engine/ui/Sprite.h"
#include "scenes/ScreenFlowFixture.h"
#include "services/AdsManager.h"
#include "utils/NodeUtils.h"

namespace {

using engine::Rect;
using engine::Size;

// Every screen, settled, on the short and the tall phone: what is drawn lies inside the window
// and above the banner's room at the bottom.
class ScreenLayoutTest : public sorvel::test::ScreenFlowFixture {
  protected:
    static constexpr float kBannerRoom = 52.0f;

    // The node's box in world space (rotation left out).
    static Rect worldBox(engine::Node* node) {
        const Size size = node->getContentSize();
        const engine::Point a = node->convertToWorldSpace(engine::Point(0, 0));
        const engine::Point b = node->convertToWorldSpace(engine::Point(size.width, size.height));
        return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                    std::abs(b.y - a.y));
    }

    static bool shown(engine::Node* node) {
        for (engine::Node* n = node; n != nullptr; n = n->getParent()) {
            if (!n->isVisible()) {
                return false;
            }
        }
        return true;
    }

    // The drawn nodes of the screen's content that leave the window or reach into the room the
    // banner needs (`floor` points from the bottom).
    std::vector<std::string> misplaced(BaseLayer* screen, float floor) {
        advance(0.4);  // the screen's own slide in
        std::vector<std::string> faults;
        const Size window = director()->getWinSize();
        const Rect allowed(0, floor, window.width, window.height - floor);
        for (engine::Node* node : NodeUtils::getDescendants(screen->getNodeContent())) {
            const Size size = node->getContentSize();
            // Holders (nodes and menus) draw nothing themselves; what they hold is checked.
            const bool holder = typeid(*node) == typeid(engine::Node) ||
                                dynamic_cast<engine::Menu*>(node) != nullptr;
            if (holder || !shown(node) || size.width <= 0 || size.height <= 0) {
                continue;
            }
            const Rect box = worldBox(node);
            // Parked beside the window until a slide brings it in.
            if (box.getMaxX() <= 0 || box.getMinX() >= window.width) {
                continue;
            }
            const float slack = 0.5f;
            if (box.getMinX() < allowed.getMinX() - slack ||
                box.getMaxX() > allowed.getMaxX() + slack ||
                box.getMinY() < allowed.getMinY() - slack ||
                box.getMaxY() > allowed.getMaxY() + slack) {
                faults.push_back(node->getName() + " at " + std::to_string(box.getMinX()) + "," +
                                 std::to_string(box.getMinY()) + " " +
                                 std::to_string(box.size.width) + "x" +
                                 std::to_string(box.size.height));
            }
        }
        return faults;
    }

    void checkEveryScreen() {
        ASSERT_NE(toMenu(), nullptr);
        const float banner = AdsManager::getInstance()->getBannerSize().height;
        chooseMode(MoveMode);
        ASSERT_TRUE(tap("itemExtra"));
        advance(0.4);
        EXPECT_EQ(misplaced(screenAs<MenuLayer>(), kBannerRoom), std::vector<std::string>{})
            << "menu";
        tapAndSlide("itemSettings");
        EXPECT_EQ(misplaced(screenAs<SettingsLayer>(), kBannerRoom), std::vector<std::string>{})
            << "settings";
        tapAndSlide("buttonBack");
        tapLoad();
        // The back button's holder sits on the banner itself.
        EXPECT_EQ(misplaced(screenAs<LoadLayer>(), banner), std::vector<std::string>{}) << "load";
        backAndSlide();
        GameLayer* layer = dynamic_cast<GameLayer*>(tapPlay());
        ASSERT_NE(layer, nullptr);
        tapAndSlide("buttonMenu");
        EXPECT_EQ(misplaced(screenAs<PauseLayer>(), kBannerRoom), std::vector<std::string>{})
            << "pause";
        tapAndSlide("buttonResume");
        layer->getGame()->setScore(1234567);
        tapConfirmAndSlide("buttonFinish");
        advance(0.4);
        EXPECT_EQ(misplaced(screenAs<ResultLayer>(), kBannerRoom), std::vector<std::string>{})
            << "result";
    }
};

TEST_F(ScreenLayoutTest, EveryScreenFitsTheShortPhone) {
    useFrameSize(Size(320, 480));
    checkEveryScreen();
}

TEST_F(ScreenLayoutTest, EveryScreenFitsTheTallPhone) {
    useFrameSize(Size(540, 960));
    ASSERT_NO_FATAL_FAILURE(checkEveryScreen());
    EXPECT_FLOAT_EQ(director()->getWinSize().height, 569.0f);
}

}  // namespace
