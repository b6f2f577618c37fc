/*
 * Exercises the scene graph node: its geometry, the order its children are kept and drawn in, and
 * what a subtree does when it leaves the stage and returns. The geometry, ordering and opacity
 * tests build loose trees and read the results at once; the quad and removal tests first put a
 * scene on the director. Marker and Patch are small nodes whose draw leaves a record, so the
 * traversal can be checked without a renderer. The autorelease pool holds a new node until a
 * parent takes it, which decides where a test needs a reference of its own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/MoveBy.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "headless/HeadlessBackend.h"
#include "support/LogCapture.h"

namespace {

using engine::Node;
using engine::Point;
using engine::Rect;
using engine::Size;

class NodeTest : public ::testing::Test {
  protected:
    // gtest builds a new fixture object for each test, so no two tests share a backend.
    engine::headless::HeadlessBackend backend;
};

// The node is held by the autorelease pool alone, so the caller adds it to a parent or is done
// with it before the pool drains. The anchor is a fraction of the size, and the position is where
// that anchor lands in the parent.
Node* makeNode(Point position, Point anchor, Size size, float sx, float sy) {
    Node* node = Node::create();
    node->setPosition(position);
    node->setAnchorPoint(anchor);
    node->setContentSize(size);
    node->setScale(sx, sy);
    return node;
}

TEST_F(NodeTest, BoundingBoxFollowsAnchorAndScale) {
    struct Case {
        Point position, anchor;
        Size size;
        float sx, sy;
        Rect box;
    };
    // The box is the scaled size, placed so that the anchor falls on the position. Second case:
    // 100 x 50 scaled by 2 and 3 is 200 x 150, its left edge is 300 - 0.5 * 200 = 200 and its
    // bottom 200 - 0.5 * 150 = 125. The third case hangs the box from its top right corner, which
    // makes its origin negative.
    const Case cases[] = {
        {{10, 20}, {0, 0}, {100, 50}, 1, 1, {10, 20, 100, 50}},
        {{300, 200}, {0.5f, 0.5f}, {100, 50}, 2, 3, {200, 125, 200, 150}},
        {{0, 0}, {1, 1}, {40, 10}, 0.5f, 2, {-20, -20, 20, 20}},
    };
    for (const Case& c : cases) {
        Node* node = makeNode(c.position, c.anchor, c.size, c.sx, c.sy);
        EXPECT_EQ(node->getBoundingBox(), c.box);
    }
}

TEST_F(NodeTest, SpaceConversionsRoundTripThroughNestedNodes) {
    Node* outer = makeNode({100, 100}, {0.5f, 0.5f}, {200, 200}, 2, 2);
    Node* inner = makeNode({50, 60}, {0, 0}, {10, 10}, 0.5f, 0.5f);
    outer->addChild(inner);
    // outer maps p to 2p - 100 (scale about its centre); inner maps p to (50, 60) + p / 2.
    EXPECT_EQ(inner->convertToWorldSpace({0, 0}), Point(0, 20));
    // The inner node goes first: (10, 20) becomes (50 + 5, 60 + 10) = (55, 70), which the outer
    // one turns into (2 * 55 - 100, 2 * 70 - 100) = (10, 40). The way back undoes the two in the
    // opposite order.
    EXPECT_EQ(inner->convertToWorldSpace({10, 20}), Point(10, 40));
    EXPECT_EQ(inner->convertToNodeSpace({10, 40}), Point(10, 20));
    // These two measure from the anchor instead of the lower left corner, so the outer node's
    // position and its local (0, 0) are the same spot.
    EXPECT_EQ(outer->convertToNodeSpaceAR({100, 100}), Point(0, 0));
    EXPECT_EQ(outer->convertToWorldSpaceAR({0, 0}), Point(100, 100));
    EXPECT_EQ(outer->getScale(), 2.0f);
}

TEST_F(NodeTest, RotationTurnsClockwiseAboutTheAnchor) {
    Node* node = makeNode({100, 100}, {0.5f, 0.5f}, {20, 10}, 2, 1);
    node->setRotation(90);
    // The right edge's middle, 10 points right of the anchor scaled by 2, ends below it.
    const Point rightMiddle = node->convertToWorldSpace({20, 5});
    // The offset (10, 0) from the anchor is scaled to (20, 0), then turned to (0, -20). Turning
    // before scaling would give a y of 90, as y is scaled by 1. The tolerance allows for rounding
    // in the sine and cosine.
    EXPECT_NEAR(rightMiddle.x, 100, 1e-3f);
    EXPECT_NEAR(rightMiddle.y, 80, 1e-3f);
    const Point back = node->convertToNodeSpace(rightMiddle);
    EXPECT_NEAR(back.x, 20, 1e-3f);
    EXPECT_NEAR(back.y, 5, 1e-3f);
}

TEST_F(NodeTest, ChildrenAreOrderedByZThenInsertion) {
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    parent->addChild(a, 1);
    parent->addChild(b, 0);
    parent->addChild(c, 1);
    parent->addChild(d, -1);
    ASSERT_EQ(parent->getChildrenCount(), 4u);
    EXPECT_EQ(parent->getChildren()[0], d);
    EXPECT_EQ(parent->getChildren()[1], b);
    EXPECT_EQ(parent->getChildren()[2], a);
    EXPECT_EQ(parent->getChildren()[3], c);
    // Raising a node puts it after the siblings already at its new z.
    a->setLocalZOrder(1);
    // The node was at z 1 already, so setting an equal z still moves it behind its siblings; an
    // early return for an unchanged value would leave c last.
    EXPECT_EQ(parent->getChildren()[3], a);
}

// Writes its name when drawn.
class Marker : public Node {
  public:
    explicit Marker(std::vector<std::string>* drawn) : drawn_(drawn) {}
    // Adds no quad: only the order of the calls is recorded.
    void draw(std::vector<engine::Quad>&, const engine::AffineTransform&) override {
        drawn_->push_back(getName());
    }

  private:
    // Not owned; the test's vector has to be alive whenever the node is drawn.
    std::vector<std::string>* drawn_;
};

TEST_F(NodeTest, ChildrenAtZeroAndAboveAreDrawnOverTheirParentInTheOrderAdded) {
    std::vector<std::string> drawn;
    auto marker = [&drawn] {
        // A new node starts with one reference, which autorelease hands over to the pool.
        auto* node = new Marker(&drawn);
        node->autorelease();
        return node;
    };
    Node* parent = marker();
    parent->setName("parent");
    // Created before its siblings but added last, so the expected order shows that adding, not
    // construction, decides among equal z.
    Node* zeroB = marker();
    parent->addChild(marker(), 1, "one");
    parent->addChild(marker(), 0, "zero a");
    parent->addChild(marker(), -1, "below");
    parent->addChild(zeroB, 0, "zero b");
    std::vector<engine::Quad> quads;
    parent->visit(quads, engine::AffineTransform::identity());
    EXPECT_EQ(drawn, (std::vector<std::string>{"below", "parent", "zero a", "zero b", "one"}));
    EXPECT_EQ(parent->getChildByName("zero b"), zeroB);
    EXPECT_EQ(parent->getChildByName("zero c"), nullptr);
}

TEST_F(NodeTest, RefusedChildrenAreLogged) {
    sorvel::test::LogCapture log;
    Node* parent = Node::create();
    Node* child = Node::create();
    // Three of these four calls are refused: a null child, a child that already has a parent, and
    // a parent put under its own child, which would close a cycle.
    parent->addChild(nullptr);
    parent->addChild(child, 0, 7);
    parent->addChild(child);
    child->addChild(parent);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    // The refused second add names no tag and must leave the 7 of the first one in place.
    EXPECT_EQ(parent->getChildByTag(7), child);
    EXPECT_EQ(child->getChildrenCount(), 0u);
    EXPECT_EQ(log.countPrefix("Node::addChild"), 3);
}

TEST_F(NodeTest, OpacityCascadesThroughTheTree) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    child->setOpacity(128);
    // 128 * 128 / 255 is a little over 64 and comes out as 64. The parent's switch decides what
    // its children inherit, so turning it off leaves the child its own 128.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    parent->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
}

TEST_F(NodeTest, LayerAndSceneAreSizedToTheWindowAndTheSceneKeepsItsCamera) {
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* layer = engine::Layer::create();
    scene->addChild(layer, -5);
    EXPECT_EQ(layer->getContentSize(), Size(320, 480));
    EXPECT_EQ(scene->getContentSize(), Size(320, 480));
    ASSERT_EQ(scene->getChildrenCount(), 2u);
    // The camera is a child as well, hence the count of 2, and it stays first even against a layer
    // at z -5.
    EXPECT_EQ(scene->getChildren()[0], scene->getDefaultCamera());
    EXPECT_EQ(scene->getChildren()[1], layer);
}

// Draws one quad over its content, tagged with its z order.
class Patch : public Node {
  public:
    void draw(std::vector<engine::Quad>& quads, const engine::AffineTransform& toWorld) override {
        engine::Quad quad;
        // The rect stays in local points; the transform alone carries the place in the world, so
        // adding the node's position here would apply it twice.
        quad.rect = Rect(Point(), getContentSize());
        quad.transform = toWorld;
        quad.opacity = getDisplayedOpacity();
        quad.zOrder = getLocalZOrder();
        quads.push_back(quad);
    }
};

TEST_F(NodeTest, QuadsComeBackToFrontFromVisibleNodesInWorldSpace) {
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    auto patch = [](int z) {
        auto* node = new Patch();
        node->autorelease();
        node->setContentSize(Size(10, 10));
        node->setLocalZOrder(z);
        return node;
    };
    Patch* parent = patch(0);
    parent->setPosition(100, 50);
    parent->setScale(2);
    parent->setOpacity(128);
    scene->addChild(parent);
    parent->addChild(patch(1));
    parent->addChild(patch(-1));
    Patch* hidden = patch(2);
    // An invisible node takes its whole subtree out of the drawing, so the visible patch at z 3
    // below it yields no quad either.
    hidden->setVisible(false);
    hidden->addChild(patch(3));
    parent->addChild(hidden);
    scene->addChild(Node::create());  // plain nodes draw nothing

    std::vector<engine::Quad> quads;
    engine::Director::getInstance()->collectQuads(quads);
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[0].zOrder, -1);
    EXPECT_EQ(quads[1].zOrder, 0);
    EXPECT_EQ(quads[2].zOrder, 1);
    // (10, 10) scaled by 2 and moved by (100, 50) is (120, 70). The opacity is the parent's 128,
    // passed on to a fully opaque child.
    EXPECT_EQ(quads[2].transform.apply(Point(10, 10)), Point(120, 70));
    EXPECT_EQ(quads[2].opacity, 128);
}

TEST_F(NodeTest, RemovalWithCleanupEndsActionsAndTimersAndWithoutItHoldsThemForTheReturn) {
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    Node* holder = Node::create();
    scene->addChild(holder);
    struct Case {
        std::string name;
        bool cleanup;
        // Takes both nodes, because some cases ask the ball to leave and others ask its holder to
        // empty itself.
        std::function<void(Node* holder, Node* ball)> remove;
    };
    const std::vector<Case> cases = {
        {"from parent, cleanup", true, [](Node*, Node* ball) { ball->removeFromParent(); }},
        {"from parent, no cleanup", false,
         [](Node*, Node* ball) { ball->removeFromParentAndCleanup(false); }},
        {"all children, cleanup", true, [](Node* from, Node*) { from->removeAllChildren(); }},
        {"all children, no cleanup", false,
         [](Node* from, Node*) { from->removeAllChildrenWithCleanup(false); }},
    };
    for (const Case& c : cases) {
        // A ball and a part of it: each has a timer and an action, the part a touch listener.
        Node* ball = Node::create();
        Node* part = Node::create();
        ball->addChild(part);
        holder->addChild(ball);
        // The callbacks capture these locals by reference, so the timers and the listener must be
        // gone before the loop body ends; the removal with cleanup on its last line sees to that.
        int ticks = 0;
        int partTicks = 0;
        int touches = 0;
        ball->schedule([&](float) { ++ticks; }, 0.5f, "tick");
        ball->runAction(engine::MoveBy::create(1.0f, {60, 0}));
        part->schedule([&](float) { ++partTicks; }, 0.5f, "tick");
        part->runAction(engine::MoveBy::create(1.0f, {0, 60}));
        auto* listener = engine::EventListenerTouchOneByOne::create();
        // Returning false leaves the touch unclaimed. The place of the tap is ignored, so the
        // count tells only whether the listener is active.
        listener->onTouchBegan = [&touches](engine::Touch*, engine::Event*) {
            ++touches;
            return false;
        };
        part->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, part);
        // Half a second fires each timer once and takes each move halfway, 30 of 60.
        backend.advance(0.5);
        // The removal drops the holder's reference, so this one keeps the ball alive until it is
        // added again.
        ball->retain();
        c.remove(holder, ball);
        EXPECT_FALSE(ball->isRunning()) << c.name;
        EXPECT_FALSE(part->isRunning()) << c.name;
        backend.tap({1, 1});
        backend.advance(1.0);
        // Off stage nothing moves either way.
        EXPECT_EQ(ball->getPosition(), Point(30, 0)) << c.name;
        EXPECT_EQ(part->getPosition(), Point(0, 30)) << c.name;
        // One tick from each timer before the removal, and no touch: 1 + 1 + 0.
        EXPECT_EQ(ticks + partTicks + touches, 2) << c.name;
        holder->addChild(ball);
        ball->release();
        EXPECT_TRUE(part->isRunning()) << c.name;
        backend.tap({1, 1});
        backend.advance(1.0);
        // Without cleanup the second back on stage finishes the remaining 30 of the move and adds
        // two ticks, 1 + 2 = 3. The second spent off stage is not made up for.
        EXPECT_EQ(ball->getPosition(), Point(c.cleanup ? 30 : 60, 0)) << c.name;
        EXPECT_EQ(part->getPosition(), Point(0, c.cleanup ? 30 : 60)) << c.name;
        EXPECT_EQ(ticks, c.cleanup ? 1 : 3) << c.name;
        EXPECT_EQ(partTicks, c.cleanup ? 1 : 3) << c.name;
        EXPECT_EQ(touches, c.cleanup ? 0 : 1) << c.name;
        // Zero either way: cleanup dropped the action, and a held one has finished by now.
        EXPECT_EQ(ball->getNumberOfRunningActions(), 0u) << c.name;
        ball->removeFromParent();
    }
}

TEST_F(NodeTest, DroppedTreeIsReleased) {
    // Nothing else may be waiting in the pool at this point, as the drain below would free that
    // too and the counts would differ.
    const auto before = engine::Ref::liveObjectCount();
    {
        Node* root = Node::create();
        for (int i = 0; i < 3; ++i) {
            Node* child = Node::create();
            child->addChild(Node::create());
            root->addChild(child);
        }
        // The timer is never unscheduled, so it must not own its node: a reference kept by the
        // scheduler would leave the root and the six nodes below it alive.
        root->schedule([](float) {}, 1.0f, "tick");
    }
    engine::AutoreleasePool::current().drain();
    EXPECT_EQ(engine::Ref::liveObjectCount(), before);
}

}  // namespace
