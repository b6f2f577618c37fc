#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefVector.h"
#include "engine/scene/Renderer.h"

namespace engine {

class Action;
class ActionManager;
class EventDispatcher;
class Scheduler;
class SpriteFrame;
class Touch;

// The element of the scene graph: a position with an anchor, a size, a scale, an opacity and
// ordered children. A child is drawn over its parent when its local z order is 0 or more and
// under it when negative; siblings are ordered by z, then by when they were added.
class Node : public Ref {
  public:
    static constexpr int kInvalidTag = -1;

    static Node* create();

    Node();
    ~Node() override;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    virtual bool init();

    // Geometry: the anchor (0..1 of the content size) sits at the position in the parent; scale
    // pivots about it.
    void setPosition(const Point& position);
    void setPosition(float x, float y) { setPosition(Point(x, y)); }
    const Point& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Point(x, position_.y)); }
    void setPositionY(float y) { setPosition(Point(position_.x, y)); }

    virtual void setAnchorPoint(const Point& anchor);
    const Point& getAnchorPoint() const { return anchor_; }
    Point getAnchorPointInPoints() const;

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }

    // Uniform scale sets both axes; getScale reports the x scale.
    void setScale(float scale) { setScale(scale, scale); }
    void setScale(float scaleX, float scaleY) {
        scaleX_ = scaleX;
        scaleY_ = scaleY;
    }
    void setScaleX(float scaleX) { scaleX_ = scaleX; }
    void setScaleY(float scaleY) { scaleY_ = scaleY; }
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Degrees clockwise about the anchor.
    void setRotation(float degrees) { rotation_ = degrees; }
    float getRotation() const { return rotation_; }

    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }

    // Opacity and colour multiply down the tree through parents that cascade (all nodes do
    // unless told otherwise).
    virtual void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
    std::uint8_t getOpacity() const { return opacity_; }
    std::uint8_t getDisplayedOpacity() const;
    void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity_ = enabled; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    virtual void setColor(const Color3B& color) { color_ = color; }
    const Color3B& getColor() const { return color_; }
    Color3B getDisplayedColor() const;
    void setCascadeColorEnabled(bool enabled) { cascadeColor_ = enabled; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    // Changing the z order puts the node after its siblings of the same z.
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }

    // The tree. A null child, a child that already has a parent, or a node that would become
    // its own ancestor is refused with a log line.
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    void addChild(Node* child, int localZOrder, const std::string& name);
    // `cleanup` also stops the child's actions, timers and listeners (and its subtree's).
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeAllChildrenWithCleanup(bool cleanup);
    void reorderChild(Node* child, int localZOrder);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    const RefVector<Node>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }

    // Transforms and spaces. World space is the design space of the window.
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Point convertToNodeSpace(const Point& worldPoint) const;
    Point convertToWorldSpace(const Point& nodePoint) const;
    // Relative to the anchor point instead of the bottom-left corner.
    Point convertToNodeSpaceAR(const Point& worldPoint) const;
    Point convertToWorldSpaceAR(const Point& nodePoint) const;
    Point convertTouchToNodeSpace(const Touch* touch) const;
    // The content rectangle as seen from the parent.
    Rect getBoundingBox() const;

    // Actions. An action run on a node that is not on stage waits until it enters.
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // Timers, by key. Scheduling a key again only changes its interval.
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;
    // Calls update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) {}

    // Stage. The director calls these on the whole subtree when its scene starts or stops being
    // the running scene; onEnter resumes the node and onExit pauses it.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    bool isRunning() const { return running_; }

    // Pause stops the node's actions, timers and listeners; resume lets them go on.
    virtual void pause();
    virtual void resume();
    // Stops actions, timers and listeners for good, for the whole subtree.
    virtual void cleanup();

    // Drawing: visit walks the visible subtree back to front; draw appends the node's own quads
    // (a plain node has none).
    virtual void visit(std::vector<Quad>& quads, const AffineTransform& parentToWorld);
    virtual void draw(std::vector<Quad>& quads, const AffineTransform& nodeToWorld) {}
    // A backdrop (a screen's background picture) is the one thing drawn beyond the design area
    // where the window is larger than the design: the director repeats it there, mirrored, so
    // the art goes on to the window's edges. Everything else stays inside the design area.
    void setBackdrop(bool backdrop) { backdrop_ = backdrop; }
    bool isBackdrop() const { return backdrop_; }

    // Shows one frame of an animation; nodes that show pictures override it.
    virtual void setDisplayFrame(SpriteFrame* frame) {}

    Scheduler* getScheduler() const { return scheduler_; }
    ActionManager* getActionManager() const { return actionManager_; }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_; }

  private:
    void insertChild(Node* child, int localZOrder);
    void detachChild(std::size_t index, bool cleanup);

    Point position_;
    Point anchor_;
    Size contentSize_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    bool visible_ = true;
    bool backdrop_ = false;
    std::uint8_t opacity_ = 255;
    Color3B color_;
    bool cascadeOpacity_ = true;
    bool cascadeColor_ = true;
    int localZOrder_ = 0;
    int tag_ = kInvalidTag;
    std::string name_;
    RefVector<Node> children_;
    Node* parent_ = nullptr;
    bool running_ = false;

    Scheduler* scheduler_;
    ActionManager* actionManager_;
    EventDispatcher* eventDispatcher_;
};

}  // namespace engine
