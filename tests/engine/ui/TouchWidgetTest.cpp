/*
 * Runs the same touch sequences on a button and on a menu item and expects the same number of
 * firings from both. A kind builds its widget on a given layer and returns a probe, through which
 * the test can disable the widget and ask whether it looks pressed without knowing its type. A
 * case plays touches on that widget, and the main loop pairs each kind with each case on a new
 * layer with a counter starting at zero. Since scene and log carry over between pairings, the loop
 * clears the log and removes the layer.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/Scale9Sprite.h"
#include "support/WidgetFixture.h"

namespace {

using engine::Layer;
using engine::Node;
using engine::Point;

// A widget that fires for a tap, seen the same way whatever it is.
struct Probe {
    // Not owned: the pointer, and the widget the functions below have captured, are valid while
    // the layer holding the widget lives.
    Node* widget = nullptr;
    std::function<void(bool)> setEnabled;
    std::function<bool()> looksPressed;
};

// Menus and buttons share their touch handling; every case here runs on both.
class TouchWidgetTest : public sorvel::test::WidgetFixture {
  protected:
    TouchWidgetTest() {
        writeImage("widget.png", 40, 20);
        writeImage("widget_pressed.png", 40, 20);
    }

    // A 40 x 20 widget centred at (100, 100) on the layer; each firing adds one to `fires`.
    struct Kind {
        const char* name;
        std::function<Probe(Layer*, int* fires)> make;
    };
    static std::vector<Kind> kinds() {
        return {
            {"button",
             [](Layer* layer, int* fires) {
                 auto* button =
                     engine::Button::create(nullptr, engine::Scale9Sprite::create("widget.png"));
                 // Gives the button the same bounds as the menu item, so the points in the cases
                 // mean the same for both.
                 button->setPreferredSize(engine::Size(40, 20));
                 button->setPosition(100, 100);
                 button->addTargetWithActionForControlEvents(
                     nullptr, [fires](engine::Ref*, engine::ControlEvent) { ++*fires; },
                     engine::ControlEvent::TouchUpInside);
                 layer->addChild(button);
                 return Probe{button, [button](bool on) { button->setEnabled(on); },
                              [button] { return button->isHighlighted(); }};
             }},
            {"menu item",
             [](Layer* layer, int* fires) {
                 auto* item = engine::MenuItemImage::create("widget.png", "widget_pressed.png",
                                                            [fires](engine::Ref*) { ++*fires; });
                 item->setPosition(100, 100);
                 layer->addChild(engine::Menu::createWithArray({item}));
                 return Probe{item, [item](bool on) { item->setEnabled(on); },
                              [item] {
                                  // Either sign counts as pressed, the flag or the image. The item
                                  // has no disabled image, so disabling it doesn't look like a
                                  // press.
                                  return item->isSelected() ||
                                         item->getShownImage() != item->getNormalImage();
                              }};
             }},
        };
    }
};

TEST_F(TouchWidgetTest, AWidgetFiresOnceForAPressAndReleaseOnIt) {
    struct Case {
        const char* what;
        // Plays the touches on the widget, whose parent `layer` is on stage.
        std::function<void(Layer*, Probe&)> play;
        int fires;
    };
    const auto path = [this](std::vector<Point> points,
                             std::function<void(Layer*, Probe&)> setUp = {},
                             std::function<void(Layer*, Probe&)> whilePressed = {}) {
        // Captures by copy, because the parameters of `path` are gone by the time the case is
        // played. `setUp` runs before the first touch.
        return [=, this](Layer* layer, Probe& probe) {
            if (setUp) {
                setUp(layer, probe);
            }
            drag(points, [&] {
                if (whilePressed) {
                    whilePressed(layer, probe);
                }
            });
        };
    };
    // The widget covers x 80 to 120 and y 90 to 110. So (120, 110) is its corner and still counts
    // as a hit, (79, 100) is just outside, and a press that starts there doesn't fire even if it
    // ends on the centre.
    const Point centre(100, 100);
    const Case cases[] = {
        {"tap inside", path({centre, Point(101, 101)}), 1},
        {"tap on the edge", path({Point(120, 110), Point(120, 110)}), 1},
        {"release outside", path({centre, Point(130, 100)}), 0},
        {"off and back on", path({centre, Point(150, 150), Point(110, 95)}), 1},
        {"pressed outside", path({Point(79, 100), centre, centre}), 0},
        {"disabled", path({centre, centre}, [](Layer*, Probe& p) { p.setEnabled(false); }), 0},
        {"hidden", path({centre, centre}, [](Layer*, Probe& p) { p.widget->setVisible(false); }),
         0},
        {"ancestor hidden",
         path({centre, centre}, [](Layer* layer, Probe&) { layer->setVisible(false); }), 0},
        {"not on stage",
         path({centre, centre},
              [](Layer* layer, Probe&) { layer->removeFromParentAndCleanup(false); }),
         0},
        {"disabled while pressed",
         path({centre, centre}, {}, [](Layer*, Probe& p) { p.setEnabled(false); }), 0},
        // The widget must be ready for the next tap after each of these.
        {"cancelled, then a tap",
         [this, centre](Layer*, Probe& probe) {
             backend.touchBegan(centre);
             backend.runFrames(1);
             EXPECT_TRUE(probe.looksPressed());
             backend.touchCancelled(centre);
             backend.runFrames(1);
             EXPECT_FALSE(probe.looksPressed());
             backend.tap(centre);
             backend.runFrames(1);
         },
         1},
        {"screen covered mid-press, then a tap",
         [this, centre](Layer*, Probe& probe) {
             backend.touchBegan(centre);
             backend.runFrames(1);
             director()->pushScene(engine::Scene::create());
             // Read before another frame runs: covering the scene ends the press at once, and the
             // release that follows must not fire. The one firing comes from the tap after the
             // pop.
             EXPECT_FALSE(probe.looksPressed());
             backend.touchEnded(centre);
             backend.runFrames(1);
             director()->popScene();
             backend.tap(centre);
             backend.runFrames(1);
         },
         1},
        {"removed mid-press and put back, then a tap",
         [this, centre](Layer* layer, Probe& probe) {
             backend.touchBegan(centre);
             backend.runFrames(1);
             layer->removeFromParentAndCleanup(false);
             EXPECT_FALSE(probe.looksPressed());
             backend.touchEnded(centre);
             backend.runFrames(1);
             scene->addChild(layer);
             backend.tap(centre);
             backend.runFrames(1);
         },
         1},
        {"began twice (the end lost), then a tap",
         [this, centre](Layer*, Probe&) {
             backend.touchBegan(centre);
             backend.runFrames(1);
             backend.touchBegan(centre);
             backend.runFrames(1);
             // The second press replaces the first and is a press in its own right, so the release
             // fires once and the tap once more, two in all.
             EXPECT_EQ(log.count("Director: touch 0 began twice; the first is cancelled"), 1);
             backend.touchEnded(centre);
             backend.runFrames(1);
             backend.tap(centre);
             backend.runFrames(1);
         },
         2},
    };
    for (const Kind& kind : kinds()) {
        for (const Case& c : cases) {
            // The log is counted per pairing; the line about a touch that began twice turns up for
            // both kinds.
            log.clear();
            Layer* layer = Layer::create();
            // Some cases take the layer off the scene. This reference keeps it and its widget
            // alive until the checks are done, and the release below gives it back.
            layer->retain();
            scene->addChild(layer);
            int fires = 0;
            Probe probe = kind.make(layer, &fires);
            c.play(layer, probe);
            EXPECT_EQ(fires, c.fires) << kind.name << ": " << c.what;
            EXPECT_FALSE(probe.looksPressed()) << kind.name << ": " << c.what;
            layer->removeFromParent();
            layer->release();
        }
    }
}

}  // namespace
