/*
 * Checks how a design 320 points wide is fitted into windows of different shapes, and how the
 * space outside it is filled. gameView sets up the view that the fitting tests measure against
 * design sizes, scales and viewports worked out by hand. Two backdrop tests hand quads straight to
 * extendBackdrops; a third goes through Sheet nodes and the director, to show that a flag set on a
 * node reaches the collected quads. The pointer test stands apart and feeds plain numbers to
 * canvasPixelOf.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "common/CanvasPoint.h"
#include "engine/scene/Backdrop.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/View.h"
#include "headless/HeadlessBackend.h"

namespace {

using engine::Point;
using engine::Quad;
using engine::Rect;
using engine::Size;
using engine::View;

// The game's rule: 320 points wide, as tall as the window's aspect gives from 2:3 (480 points)
// to 9:21 (747 points); beyond, the nearest of them, fitted whole and centred.
View* gameView(const Size& frame) {
    // FixedWidth gives the design height as 320 * frame height / frame width in whole points, held
    // between the two limits. The upper limit is 746.67, which the tests see as 747.
    View* view = View::create("test", frame);
    view->setDesignHeightLimits(480, 320.0f * 21 / 9);
    view->setDesignResolutionSize(320, 480, engine::ResolutionPolicy::FixedWidth);
    return view;
}

// A viewport follows from the scale. At 1080 x 1920 the scale is 1080 / 320 = 3.375, so 569 points
// take 1920.375 pixels and the origin is (1920 - 1920.375) / 2 = -0.1875: the rounded height runs
// slightly out of the window. At 1280 x 800 the lower limit of 480 gives a scale of 800 / 480, a
// width of 533.33 and (1280 - 533.33) / 2 = 373.33 pixels beside it.
struct FitCase {
    const char* name;
    Size frame;
    float designHeight;
    // The design's place in the window, pixels from the bottom left.
    Rect viewport;
};

TEST(ViewFitTest, DesignHeightFollowsTheWindowBetweenTheLimitsAndFitsBeyond) {
    const FitCase cases[] = {
        {"2:3 phone", {640, 960}, 480, {0, 0, 640, 960}},
        {"9:16 phone", {1080, 1920}, 569, {0, -0.1875f, 1080, 1920.375f}},
        {"390 x 844 fills", {390, 844}, 693, {0, -0.296875f, 390, 844.59375f}},
        {"412 x 915 fills", {412, 915}, 711, {0, -0.2125f, 412, 915.4125f}},
        {"desktop, bars beside", {1280, 800}, 480, {373.33334f, 0, 533.3333f, 800}},
        {"landscape phone", {844, 390}, 480, {292, 0, 260, 390}},
        {"taller than 9:21, bars above and below", {360, 900}, 747, {0, 29.8125f, 360, 840.375f}},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::headless::HeadlessBackend backend;
        View* view = gameView(c.frame);
        EXPECT_EQ(view->getDesignResolutionSize(), Size(320, c.designHeight));
        const Rect viewport = view->getViewportRect();
        EXPECT_NEAR(viewport.origin.x, c.viewport.origin.x, 0.01f);
        EXPECT_NEAR(viewport.origin.y, c.viewport.origin.y, 0.01f);
        EXPECT_NEAR(viewport.size.width, c.viewport.size.width, 0.01f);
        EXPECT_NEAR(viewport.size.height, c.viewport.size.height, 0.01f);
        // The window's centre is the design's centre; what the window shows covers the design.
        const Point centre =
            view->convertFramePointToDesign(Point(c.frame.width / 2, c.frame.height / 2));
        EXPECT_NEAR(centre.x, 160, 0.01f);
        EXPECT_NEAR(centre.y, c.designHeight / 2, 0.5f);
        EXPECT_GE(view->getVisibleSize().width, 319.99f);
        // Half a point is allowed because the design height is rounded: 844 pixels at scale
        // 1.21875 show 692.51 points of a 693 point design.
        EXPECT_GE(view->getVisibleSize().height, c.designHeight - 0.5f);
    }
}

TEST(ViewFitTest, ResizedWindowKeepsTheLaidOutDesignAndCentresIt) {
    engine::headless::HeadlessBackend backend;
    View* view = gameView(Size(390, 844));
    // A view created at this size would get 480 points. Resizing keeps the 693 already laid out,
    // and the scale becomes the smaller of 1280 / 320 and 800 / 693.
    view->resizeFrame(Size(1280, 800));
    EXPECT_EQ(view->getDesignResolutionSize(), Size(320, 693));
    EXPECT_FLOAT_EQ(view->getScaleX(), 800.0f / 693);
    EXPECT_FLOAT_EQ(view->getScaleY(), 800.0f / 693);
    // Frame points count down from the top while the viewport counts up from the bottom, hence 800
    // minus its upper edge.
    const Point topLeftOfDesign = view->convertFramePointToDesign(
        Point(view->getViewportRect().origin.x, 800 - view->getViewportRect().getMaxY()));
    EXPECT_NEAR(topLeftOfDesign.x, 0, 0.01f);
    EXPECT_NEAR(topLeftOfDesign.y, 693, 0.01f);
    // Back to its first size, the design fills the window again.
    view->resizeFrame(Size(390, 844));
    // The scale must come from the width again: 844 / 693 would give a width of about 389.7 and
    // miss the tolerance.
    EXPECT_NEAR(view->getViewportRect().size.width, 390, 0.01f);
}

TEST(ViewFitTest, WithoutLimitsTheHeightFollowsEveryAspect) {
    engine::headless::HeadlessBackend backend;
    View* view = gameView(Size(768, 1024));
    EXPECT_EQ(view->getDesignResolutionSize(), Size(320, 480));
    // Zero for both lifts the limits, and the change takes effect without setting the resolution
    // again: 320 * 1024 / 768 = 426.67 becomes 427, which the lower limit had raised to 480.
    view->setDesignHeightLimits(0, 0);
    EXPECT_EQ(view->getDesignResolutionSize(), Size(320, 427));
}

// A backdrop quad of 320 x 480 points at the origin.
Quad backdropQuad() {
    Quad quad;
    quad.rect = Rect(0, 0, 320, 480);
    quad.backdrop = true;
    return quad;
}

TEST(ViewFitTest, BackdropRepeatsMirroredToTheWindowEdgesRightAfterItself) {
    Quad plain;
    plain.rect = Rect(10, 10, 50, 50);
    std::vector<Quad> quads = {backdropQuad(), plain};
    // The visible area runs from x = -200 to 520 and the quad from 0 to 320, so 200 points are
    // open on either side and one copy a side is enough. The vector is changed in place.
    engine::extendBackdrops(quads, Rect(-200, 0, 720, 480));
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_FALSE(quads[3].backdrop) << "the plain quad stays last and alone";
    // Copy on the left: the picture's left edge meets its own mirror image.
    const Quad& left = quads[1];
    EXPECT_EQ(left.transform.apply(Point(0, 0)), Point(0, 0));
    EXPECT_EQ(left.transform.apply(Point(320, 0)), Point(-320, 0));
    const Quad& right = quads[2];
    EXPECT_EQ(right.transform.apply(Point(320, 0)), Point(320, 0));
    // The right copy maps x to 640 - x and leaves y alone, so the picture's left edge lands at the
    // far end.
    EXPECT_EQ(right.transform.apply(Point(0, 480)), Point(640, 480));
}

TEST(ViewFitTest, BackdropCopiesCoverTallAndWideWindowsButNotOneItCovers) {
    // The counts are columns times rows. Ten points missing on all four sides already take 3 x 3 =
    // 9 quads, corners included; 400 points missing left and right take two copies of 320 a side,
    // so 5.
    const struct {
        const char* name;
        Rect visible;
        std::size_t quads;
    } cases[] = {
        {"covered", {0, 0, 320, 480}, 1},
        {"above and below", {0, -100, 320, 680}, 3},
        {"both ways", {-10, -10, 340, 500}, 9},
        {"two a side", {-400, 0, 1120, 480}, 5},
    };
    for (const auto& c : cases) {
        std::vector<Quad> quads = {backdropQuad()};
        engine::extendBackdrops(quads, c.visible);
        EXPECT_EQ(quads.size(), c.quads) << c.name;
        // Together they reach every side of the visible area.
        float minX = 0, minY = 0, maxX = 0, maxY = 0;
        for (const Quad& quad : quads) {
            const Rect r = quad.transform.apply(quad.rect);
            minX = std::min(minX, r.getMinX());
            minY = std::min(minY, r.getMinY());
            maxX = std::max(maxX, r.getMaxX());
            maxY = std::max(maxY, r.getMaxY());
        }
        EXPECT_LE(minX, c.visible.getMinX()) << c.name;
        EXPECT_LE(minY, c.visible.getMinY()) << c.name;
        EXPECT_GE(maxX, c.visible.getMaxX()) << c.name;
        EXPECT_GE(maxY, c.visible.getMaxY()) << c.name;
    }
}

// A node that draws one quad over its content size.
class Sheet : public engine::Node {
  public:
    static Sheet* create() {
        return engine::createAutoreleased<Sheet>([](Sheet& sheet) { return sheet.init(); });
    }
    // Leaves the quad's backdrop flag alone, so a flag found on a collected quad comes from the
    // node's own setting and not from its drawing.
    void draw(std::vector<Quad>& quads, const engine::AffineTransform& toWorld) override {
        Quad quad;
        quad.rect = Rect(Point(), getContentSize());
        quad.transform = toWorld;
        quads.push_back(quad);
    }
};

TEST(ViewFitTest, OnlyABackdropNodeReachesBeyondTheDesign) {
    engine::headless::HeadlessBackend backend;
    engine::Director* director = engine::Director::getInstance();
    director->setView(gameView(Size(1280, 800)));
    engine::Scene* scene = engine::Scene::create();
    Sheet* background = Sheet::create();
    background->setContentSize(Size(320, 480));
    background->setBackdrop(true);
    Sheet* panel = Sheet::create();
    panel->setContentSize(Size(320, 480));
    scene->addChild(background);
    scene->addChild(panel);
    director->runWithScene(scene);
    // One frame is run so that the scene is in place before its quads are collected.
    backend.advance(1.0f / 60);
    std::vector<Quad> quads;
    director->collectQuads(quads);
    // 1280 x 800 shows 768 points across: one mirrored copy each side, then the panel.
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_TRUE(quads[0].backdrop && quads[1].backdrop && quads[2].backdrop);
    EXPECT_FALSE(quads[3].backdrop);
}

// The expected pixel is the pointer's offset from the box's corner times backing size / box size.
// With the page scrolled, 10 - (-300) = 310; with the page zoomed, 50 * 1280 / 640 = 100. A box of
// zero size has no such ratio, and the plain offset (5 - 1, 6 - 1) is expected.
struct PointerCase {
    const char* name;
    Point client;
    Rect box;
    Size backing;
    Point pixel;
};

TEST(ViewFitTest, APointerMapsToTheCanvasPixelUnderItAtAnySizeRatioScrollAndZoom) {
    const PointerCase cases[] = {
        {"canvas filling the window", {100, 200}, {0, 0, 390, 844}, {390, 844}, {100, 200}},
        {"canvas off the page's corner", {640, 400}, {415, 0, 450, 800}, {450, 800}, {225, 400}},
        {"pixel ratio 2", {640, 360}, {0, 0, 1280, 720}, {2560, 1440}, {1280, 720}},
        {"pixel ratio 3", {10, 20}, {0, 0, 412, 915}, {1236, 2745}, {30, 60}},
        {"page scrolled down", {10, 10}, {0, -300, 360, 640}, {360, 640}, {10, 310}},
        {"page zoomed to 200 %", {50, 50}, {0, 0, 640, 400}, {1280, 800}, {100, 100}},
        {"canvas stretched by its style", {90, 160}, {0, 0, 180, 320}, {360, 640}, {180, 320}},
        {"canvas not laid out yet", {5, 6}, {1, 1, 0, 0}, {0, 0}, {4, 5}},
    };
    for (const PointerCase& c : cases) {
        const Point pixel = engine::canvasPixelOf(c.client, c.box, c.backing);
        EXPECT_FLOAT_EQ(pixel.x, c.pixel.x) << c.name;
        EXPECT_FLOAT_EQ(pixel.y, c.pixel.y) << c.name;
    }
}

}  // namespace
