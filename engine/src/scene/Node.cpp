/*
 * Builds the scene tree and turns it into quads. A parent keeps its children alive and sorted by
 * z, while a child points back without owning its parent. Enter, exit and cleanup calls travel
 * down the tree and decide when a node's timers, actions and listeners run; those live in the
 * director's shared managers, filed under the node's address. Drawing also goes from parent to
 * child, each node joining its transform to that of its parent.
 */
#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace engine {
namespace {
constexpr const char* kUpdateKey = "__update";
}

Node* Node::create() {
    return createAutoreleased<Node>();
}

// The managers are borrowed as plain pointers. That holds for any node's life because the director
// is never destroyed, and its reset empties the managers without replacing them.
Node::Node()
    : scheduler_(Director::getInstance()->getScheduler()),
      actionManager_(Director::getInstance()->getActionManager()),
      eventDispatcher_(Director::getInstance()->getEventDispatcher()) {}

Node::~Node() {
    // Whatever still refers to this node by address lets go of it; no virtual calls here.
    actionManager_->removeAllActionsFromTarget(this);
    scheduler_->unscheduleAllForTarget(this);
    eventDispatcher_->removeEventListenersForTarget(this);
    // A child may be held elsewhere and outlive this node; without this its parent_ would point at
    // freed memory and addChild would refuse it.
    for (Node* child : children_) {
        child->parent_ = nullptr;
    }
}

bool Node::init() {
    return true;
}

void Node::setPosition(const Point& position) {
    position_ = position;
}

void Node::setAnchorPoint(const Point& anchor) {
    anchor_ = anchor;
}

Point Node::getAnchorPointInPoints() const {
    return Point(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
}

std::uint8_t Node::getDisplayedOpacity() const {
    unsigned value = opacity_;
    // The walk ends at the first ancestor that does not cascade, and neither that ancestor nor
    // those above it count. Each step rounds down: 128 under a cascading parent of 128 gives 128 *
    // 128 / 255 = 64.
    for (const Node* node = parent_; node != nullptr && node->cascadeOpacity_;
         node = node->parent_) {
        value = value * node->opacity_ / 255;
    }
    return static_cast<std::uint8_t>(value);
}

Color3B Node::getDisplayedColor() const {
    unsigned r = color_.r, g = color_.g, b = color_.b;
    // The same walk as for opacity, done per channel and governed by its own flag, so a parent can
    // pass on its colour without its opacity or the reverse.
    for (const Node* node = parent_; node != nullptr && node->cascadeColor_; node = node->parent_) {
        r = r * node->color_.r / 255;
        g = g * node->color_.g / 255;
        b = b * node->color_.b / 255;
    }
    return Color3B(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                   static_cast<std::uint8_t>(b));
}

void Node::setLocalZOrder(int z) {
    // With a parent the change has to go through reorderChild, as writing the field alone would
    // break the sorted order that insertChild and visit rely on.
    if (parent_ != nullptr) {
        parent_->reorderChild(this, z);
    } else {
        localZOrder_ = z;
    }
}

// Children stay sorted by z; a node goes after the siblings of its z already there.
void Node::insertChild(Node* child, int localZOrder) {
    child->localZOrder_ = localZOrder;
    std::size_t index = children_.size();
    // Searches from the end and stops at the first sibling whose z is not larger. Among siblings
    // with z 0, 0 and 5, a new child of z 0 passes the 5 and lands at index 2.
    while (index > 0 && children_[index - 1]->localZOrder_ > localZOrder) {
        --index;
    }
    children_.insert(index, child);
}

// The child is taken out and inserted anew, so even with an unchanged z it ends up after its
// equals and is drawn over them.
void Node::reorderChild(Node* child, int localZOrder) {
    const std::ptrdiff_t index = child != nullptr ? children_.indexOf(child) : -1;
    if (index < 0) {
        logError("Node::reorderChild: not a child of this node");
        return;
    }
    // The list may hold the only reference, so erasing the child without this one could free it
    // before it is inserted again.
    child->retain();
    children_.erase(static_cast<std::size_t>(index));
    insertChild(child, localZOrder);
    child->release();
}

// The shorter overloads fill in the child's own z and tag, then end in the one taking a tag, which
// makes all the checks. A null child is passed along so that it is reported there.
void Node::addChild(Node* child) {
    addChild(child, child != nullptr ? child->localZOrder_ : 0);
}

void Node::addChild(Node* child, int localZOrder) {
    addChild(child, localZOrder, child != nullptr ? child->tag_ : kInvalidTag);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child != nullptr) {
        child->name_ = name;
    }
    addChild(child, localZOrder, child != nullptr ? child->tag_ : kInvalidTag);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (child == nullptr) {
        logError("Node::addChild: null child ignored");
        return;
    }
    if (child->parent_ != nullptr) {
        logError("Node::addChild: child already has a parent");
        return;
    }
    // Starting at this node also catches a node added to itself. The root of this very tree has no
    // parent and so gets past the check above; a loop in the tree would make every walk up through
    // parent_ endless.
    for (const Node* node = this; node != nullptr; node = node->parent_) {
        if (node == child) {
            logError("Node::addChild: a node cannot be its own descendant");
            return;
        }
    }
    child->tag_ = tag;
    child->parent_ = this;
    insertChild(child, localZOrder);
    // Under a parent that is not running, the child waits and enters along with it.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::detachChild(std::size_t index, bool cleanup) {
    Node* child = children_[index];
    // Keep the child alive through its exit hooks, which may run game code.
    child->retain();
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    // Cleared only after the hooks, so they can still reach the parent.
    child->parent_ = nullptr;
    // Looked up again because the hooks may have added or removed siblings, or removed this very
    // child; the index passed in could be stale by now.
    const std::ptrdiff_t now = children_.indexOf(child);
    if (now >= 0) {
        children_.erase(static_cast<std::size_t>(now));
    }
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    const std::ptrdiff_t index = child != nullptr ? children_.indexOf(child) : -1;
    if (index >= 0) {
        detachChild(static_cast<std::size_t>(index), cleanup);
    }
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    } else {
        logDebug("Node::removeChildByTag: no child with tag %d", tag);
    }
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_ != nullptr) {
        parent_->removeChild(this, cleanup);
    }
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Reads the size anew on each turn, so exit hooks that remove siblings as well do no harm to
    // the walk.
    while (!children_.empty()) {
        detachChild(children_.size() - 1, cleanup);
    }
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_) {
        if (child->tag_ == tag) {
            return child;
        }
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_) {
        if (child->name_ == name) {
            return child;
        }
    }
    return nullptr;
}

AffineTransform Node::getNodeToParentTransform() const {
    const Point anchor = getAnchorPointInPoints();
    if (rotation_ != 0.0f) {
        constexpr float kRadiansPerDegree = 3.14159265358979f / 180.0f;
        // The order matters: the anchor moves to the origin first, so scaling and rotation happen
        // around it, and only then is it placed at the position.
        return AffineTransform::translation(-anchor.x, -anchor.y)
            .then(AffineTransform::scaling(scaleX_, scaleY_))
            .then(AffineTransform::rotation(-rotation_ * kRadiansPerDegree))
            .then(AffineTransform::translation(position_.x, position_.y));
    }
    // The same product worked out by hand for the common case without rotation. With width 100,
    // anchor 0.5, scale 2 and position 300, the x offset is 300 - 50 * 2 = 200, so the anchor at
    // 50 lands on 300 and the right edge on 400.
    return {scaleX_,
            0.0f,
            0.0f,
            scaleY_,
            position_.x - anchor.x * scaleX_,
            position_.y - anchor.y * scaleY_};
}

AffineTransform Node::getParentToNodeTransform() const {
    return getNodeToParentTransform().inverted();
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform transform = getNodeToParentTransform();
    for (const Node* node = parent_; node != nullptr; node = node->parent_) {
        // Goes outwards, applying this node's transform first and the root's last; swapping the
        // two sides would give a wrong result under scaled or rotated parents.
        transform = transform.then(node->getNodeToParentTransform());
    }
    return transform;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverted();
}

Point Node::convertToNodeSpace(const Point& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Point Node::convertToWorldSpace(const Point& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

// Measures from the anchor point and not from the node's corner: the world point where the anchor
// lies gives (0, 0).
Point Node::convertToNodeSpaceAR(const Point& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Point Node::convertToWorldSpaceAR(const Point& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Point Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch != nullptr ? convertToNodeSpace(touch->getLocation()) : Point();
}

// Given in the parent's space and built from this node's content size alone; children that stick
// out are not counted.
Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect(Point(), contentSize_));
}

Action* Node::runAction(Action* action) {
    if (action == nullptr) {
        logError("Node::runAction: null action ignored");
        return nullptr;
    }
    // On a node that is not running the action is added paused, and the resume in onEnter sets it
    // going. Null tells the caller that the action was not added.
    return actionManager_->addAction(action, this, !running_) ? action : nullptr;
}

void Node::stopAction(Action* action) {
    actionManager_->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    actionManager_->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    actionManager_->removeAllActionsByTag(tag, this);
}

void Node::stopAllActions() {
    actionManager_->removeAllActionsFromTarget(this);
}

Action* Node::getActionByTag(int tag) const {
    return actionManager_->getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return actionManager_->getNumberOfRunningActionsInTarget(this);
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    scheduler_->schedule(std::move(callback), this, interval, !running_, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned repeat,
                    float delay, const std::string& key) {
    scheduler_->schedule(std::move(callback), this, interval, repeat, delay, !running_, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    scheduler_->schedule(std::move(callback), this, 0.0f, 0, delay, !running_, key);
}

void Node::unschedule(const std::string& key) {
    scheduler_->unschedule(key, this);
}

void Node::unscheduleAllCallbacks() {
    scheduler_->unscheduleAllForTarget(this);
}

bool Node::isScheduled(const std::string& key) const {
    return scheduler_->isScheduled(key, this);
}

void Node::scheduleUpdate() {
    // Capturing this without a reference works because both cleanup and the destructor drop every
    // callback filed under this node.
    scheduler_->schedule([this](float dt) { update(dt); }, this, 0.0f, !running_, kUpdateKey);
}

void Node::unscheduleUpdate() {
    scheduler_->unschedule(kUpdateKey, this);
}

void Node::onEnter() {
    // A snapshot: an enter hook may add or remove siblings.
    const RefVector<Node> children = children_;
    for (Node* child : children) {
        // Skips a child that an earlier sibling's hook has removed or moved to another parent; the
        // snapshot keeps it alive but it no longer belongs here.
        if (child->parent_ == this) {
            child->onEnter();
        }
    }
    // The node's own timers, actions and listeners start only after its children have entered.
    resume();
    running_ = true;
}

void Node::onEnterTransitionDidFinish() {
    const RefVector<Node> children = children_;
    for (Node* child : children) {
        if (child->parent_ == this) {
            child->onEnterTransitionDidFinish();
        }
    }
}

void Node::onExitTransitionDidStart() {
    const RefVector<Node> children = children_;
    for (Node* child : children) {
        if (child->parent_ == this) {
            child->onExitTransitionDidStart();
        }
    }
}

void Node::onExit() {
    // The reverse of entering: the node stops first and its children follow. With running_ already
    // false, a child added by an exit hook is not entered.
    pause();
    running_ = false;
    const RefVector<Node> children = children_;
    for (Node* child : children) {
        if (child->parent_ == this) {
            child->onExit();
        }
    }
}

// Touches this node only; children are paused and resumed by their own onExit and onEnter.
void Node::pause() {
    scheduler_->pauseTarget(this);
    actionManager_->pauseTarget(this);
    eventDispatcher_->pauseEventListenersForTarget(this);
}

void Node::resume() {
    scheduler_->resumeTarget(this);
    actionManager_->resumeTarget(this);
    eventDispatcher_->resumeEventListenersForTarget(this);
}

// Drops timers, actions and listeners for the whole subtree but leaves the tree itself in place. A
// node removed without cleanup keeps them paused and goes on with them when it is added again.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    eventDispatcher_->removeEventListenersForTarget(this);
    const RefVector<Node> children = children_;
    for (Node* child : children) {
        child->cleanup();
    }
}

void Node::visit(std::vector<Quad>& quads, const AffineTransform& parentToWorld) {
    if (!visible_) {
        return;
    }
    const AffineTransform toWorld = getNodeToParentTransform().then(parentToWorld);
    std::size_t i = 0;
    // Relies on the children being sorted by z. With z values -2, -1, 0 and 3, the first two are
    // drawn below this node's own quads, and the later loop goes on from the same index with the
    // other two.
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) {
        children_[i]->visit(quads, toWorld);
    }
    // Remembers where this node's own quads start, so the backdrop mark, which extendBackdrops
    // looks for, does not spread to children drawn before or after.
    const std::size_t own = quads.size();
    draw(quads, toWorld);
    if (backdrop_) {
        for (std::size_t q = own; q < quads.size(); ++q) {
            quads[q].backdrop = true;
        }
    }
    for (; i < children_.size(); ++i) {
        children_[i]->visit(quads, toWorld);
    }
}

}  // namespace engine
