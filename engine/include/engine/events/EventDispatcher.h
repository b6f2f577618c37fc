#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/events/EventTouch.h"
#include "engine/events/KeyCode.h"

namespace engine {

class Event;
class EventCustom;
class EventListener;
class EventListenerCustom;
class Node;
class Touch;

// Delivers touches, keys and custom events to the registered listeners, in priority order.
// Listeners registered with a node are silent while the node is paused or not in the running
// scene (a covered scene's listeners hear nothing) and go away with the node's cleanup.
class EventDispatcher {
  public:
    EventDispatcher() = default;
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Both retain the listener. A null, incomplete or already registered listener is refused
    // with a log line; so is fixed priority 0, which belongs to the nodes' listeners.
    bool addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    bool addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    // A custom listener at fixed priority 1.
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                std::function<void(EventCustom*)> callback);

    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeCustomEventListeners(const std::string& eventName);
    void removeAllEventListeners();

    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    void resumeEventListenersForTarget(Node* node, bool recursive = false);

    // A disabled dispatcher delivers nothing.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);
    void dispatchTouch(EventTouch::EventCode code, Touch* touch);
    void dispatchKey(KeyCode key, bool pressed);

    bool isDispatching() const { return dispatchDepth_ > 0; }
    std::size_t getListenerCount() const { return listeners_.size(); }

  private:
    bool add(EventListener* listener, Node* node, int fixedPriority);
    // The listeners that hear an event now, in calling order, each retained by the caller.
    std::vector<EventListener*> listenersInOrder(int type) const;
    void dispatchTouchEvent(EventTouch* event);
    void forEachNode(Node* node, bool recursive, const std::function<void(Node*)>& visit) const;

    std::vector<EventListener*> listeners_;
    unsigned long long nextOrder_ = 0;
    int dispatchDepth_ = 0;
    bool enabled_ = true;
};

}  // namespace engine
