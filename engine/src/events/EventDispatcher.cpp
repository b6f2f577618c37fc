/*
 * Registers listeners and hands touch, keyboard and custom events to them in order. Every dispatch
 * takes a retained snapshot from listenersInOrder(): negative fixed priorities first, then
 * listeners bound to nodes of the running scene from the topmost down, then positive priorities.
 * Callbacks may add, remove or pause listeners, so hears() is asked again right before each call.
 * Touches carry state between events: a listener that claims a touch at its beginning gets the
 * later events of that touch until it ends or is cancelled.
 */
#include "engine/events/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// Numbers the nodes of the tree in drawing order: children below the node (negative z), the
// node, then the children above it.
void numberInDrawingOrder(Node* node, std::unordered_map<const Node*, int>& order, int& next) {
    const auto& children = node->getChildren();
    std::size_t i = 0;
    // Relies on the children being sorted by z, since the loop stops at the first one that is not
    // negative. A node with children at z -1 and 0 gets number 1, between their 0 and 2.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        numberInDrawingOrder(children[i], order, next);
    }
    order[node] = next++;
    for (; i < children.size(); ++i) {
        numberInDrawingOrder(children[i], order, next);
    }
}

// The state can change in the middle of a dispatch, when an earlier callback removes, disables or
// pauses a listener further down the list.
bool hears(const EventListener* listener) {
    return listener->isRegistered() && listener->isEnabled() && !listener->isPaused();
}

// Keeps the listeners of a dispatch alive while their callbacks run.
class RetainedList {
  public:
    explicit RetainedList(std::vector<EventListener*> listeners)
        : listeners_(std::move(listeners)) {
        // removeEventListener() drops the dispatcher's own reference, so without this one a
        // callback that removes a listener could destroy it while the loop still points to it.
        for (EventListener* listener : listeners_) {
            listener->retain();
        }
    }
    ~RetainedList() {
        for (EventListener* listener : listeners_) {
            listener->release();
        }
    }
    // A copy would release each listener a second time without having retained it.
    RetainedList(const RetainedList&) = delete;
    RetainedList& operator=(const RetainedList&) = delete;
    const std::vector<EventListener*>& get() const { return listeners_; }

  private:
    std::vector<EventListener*> listeners_;
};

}  // namespace

EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
}

bool EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (node == nullptr) {
        logError("EventDispatcher: a listener needs a node for scene-graph priority");
        return false;
    }
    return add(listener, node, 0);
}

bool EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener,
                                                        int fixedPriority) {
    // A zero would be sorted in with the positive priorities, after the scene.
    if (fixedPriority == 0) {
        logError("EventDispatcher: fixed priority 0 is kept for scene-graph listeners");
        return false;
    }
    return add(listener, nullptr, fixedPriority);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(
    const std::string& eventName, std::function<void(EventCustom*)> callback) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, std::move(callback));
    // Priority 1 puts the listener behind those bound to nodes. The dispatcher holds its own
    // reference once add() succeeds, so the listener outlives the autorelease pool until it is
    // removed.
    if (listener == nullptr || !add(listener, nullptr, 1)) {
        return nullptr;
    }
    return listener;
}

bool EventDispatcher::add(EventListener* listener, Node* node, int fixedPriority) {
    if (listener == nullptr) {
        logError("EventDispatcher: null listener refused");
        return false;
    }
    // A listener has room for one node, priority and order number, so it can be registered only
    // once at a time.
    if (listener->registered_) {
        logError("EventDispatcher: listener %p is already registered",
                 static_cast<void*>(listener));
        return false;
    }
    if (!listener->checkAvailable()) {
        logError("EventDispatcher: listener %p lacks its callbacks", static_cast<void*>(listener));
        return false;
    }
    // Balanced by the release() at the end of removeEventListener().
    listener->retain();
    listener->registered_ = true;
    listener->node_ = node;
    listener->fixedPriority_ = fixedPriority;
    // A listener on a node that is not running yet starts out paused and hears nothing until
    // resumeEventListenersForTarget() reaches that node.
    listener->paused_ = node != nullptr && !node->isRunning();
    // Counts up with every registration and settles the order among equal fixed priorities.
    listener->order_ = nextOrder_++;
    listeners_.push_back(listener);
    return true;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    // Only compares pointers, so null or a listener that is not registered is simply ignored.
    const auto found = std::find(listeners_.begin(), listeners_.end(), listener);
    if (found == listeners_.end()) {
        return;
    }
    listeners_.erase(found);
    listener->registered_ = false;
    listener->node_ = nullptr;
    if (listener->getType() == EventListener::Type::TouchOneByOne) {
        // Forgets open touches, so a listener that is registered again later does not receive the
        // rest of a touch it claimed before.
        static_cast<EventListenerTouchOneByOne*>(listener)->claimedTouches_.clear();
    }
    // Must stay the last use of the listener, as this may destroy it.
    listener->release();
}

void EventDispatcher::forEachNode(Node* node, bool recursive,
                                  const std::function<void(Node*)>& visit) const {
    if (node == nullptr) {
        return;
    }
    visit(node);
    if (recursive) {
        for (Node* child : node->getChildren()) {
            forEachNode(child, true, visit);
        }
    }
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    forEachNode(node, recursive, [this](Node* target) {
        // Collected first, because removeEventListener() erases from listeners_ and would
        // invalidate the iterators of a loop over it.
        std::vector<EventListener*> doomed;
        for (EventListener* listener : listeners_) {
            if (listener->node_ == target) {
                doomed.push_back(listener);
            }
        }
        for (EventListener* listener : doomed) {
            removeEventListener(listener);
        }
    });
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    // Gathered before removal for the same reason: the list must not shrink while it is being
    // walked.
    std::vector<EventListener*> doomed;
    for (EventListener* listener : listeners_) {
        if (listener->getType() == EventListener::Type::Custom &&
            static_cast<EventListenerCustom*>(listener)->getEventName() == eventName) {
            doomed.push_back(listener);
        }
    }
    for (EventListener* listener : doomed) {
        removeEventListener(listener);
    }
}

void EventDispatcher::removeAllEventListeners() {
    // Looks at the list afresh on each pass and takes from the end, so no iterator is held across
    // a removal and nothing has to shift.
    while (!listeners_.empty()) {
        removeEventListener(listeners_.back());
    }
}

// Only sets a flag and keeps the registration. It takes effect even within a running dispatch, and
// fixed-priority listeners are untouched because they have no node.
void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
    forEachNode(node, recursive, [this](Node* target) {
        for (EventListener* listener : listeners_) {
            if (listener->node_ == target) {
                listener->paused_ = true;
            }
        }
    });
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
    forEachNode(node, recursive, [this](Node* target) {
        for (EventListener* listener : listeners_) {
            if (listener->node_ == target) {
                listener->paused_ = false;
            }
        }
    });
}

std::vector<EventListener*> EventDispatcher::listenersInOrder(int type) const {
    std::vector<EventListener*> before;
    std::vector<EventListener*> scene;
    std::vector<EventListener*> after;
    for (EventListener* listener : listeners_) {
        // Filters by type first, which is what makes the static_casts in the dispatch loops valid.
        if (static_cast<int>(listener->getType()) != type || !hears(listener)) {
            continue;
        }
        if (listener->node_ != nullptr) {
            scene.push_back(listener);
        } else if (listener->fixedPriority_ < 0) {
            before.push_back(listener);
        } else {
            after.push_back(listener);
        }
    }
    // Lower numbers hear first, and equal priorities fall back to the order of registration. As
    // order_ differs between registrations, std::sort needs no stability here.
    const auto byPriority = [](const EventListener* a, const EventListener* b) {
        return a->fixedPriority_ != b->fixedPriority_ ? a->fixedPriority_ < b->fixedPriority_
                                                      : a->order_ < b->order_;
    };
    std::sort(before.begin(), before.end(), byPriority);
    std::sort(after.begin(), after.end(), byPriority);

    std::vector<EventListener*> ordered = std::move(before);
    if (!scene.empty()) {
        // Only nodes of the running scene hear; the one drawn last (on top) hears first.
        std::unordered_map<const Node*, int> drawing;
        // Without a running scene the table stays empty, and every listener bound to a node is
        // left out below.
        if (Scene* running = Director::getInstance()->getRunningScene()) {
            int next = 0;
            numberInDrawingOrder(running, drawing, next);
        }
        std::vector<std::pair<int, EventListener*>> onStage;
        for (EventListener* listener : scene) {
            const auto found = drawing.find(listener->node_);
            if (found != drawing.end()) {
                onStage.emplace_back(found->second, listener);
            }
        }
        // Listeners on the same node share one number. The stable sort keeps them in the order
        // they were registered.
        std::stable_sort(onStage.begin(), onStage.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        for (const auto& entry : onStage) {
            ordered.push_back(entry.second);
        }
    }
    ordered.insert(ordered.end(), after.begin(), after.end());
    return ordered;
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (event == nullptr || !enabled_) {
        return;
    }
    ++dispatchDepth_;
    switch (event->getType()) {
        case Event::Type::Touch:
            dispatchTouchEvent(static_cast<EventTouch*>(event));
            break;
        case Event::Type::Keyboard: {
            auto* keyEvent = static_cast<EventKeyboard*>(event);
            // A snapshot: a listener added by a callback has to wait for the next event, while one
            // that is removed stays in the list but is skipped by hears().
            RetainedList order(listenersInOrder(static_cast<int>(EventListener::Type::Keyboard)));
            for (EventListener* listener : order.get()) {
                if (!hears(listener)) {
                    continue;
                }
                auto* keyboard = static_cast<EventListenerKeyboard*>(listener);
                // Null for listeners with a fixed priority, so callbacks cannot count on a target.
                event->setCurrentTarget(keyboard->node_);
                const auto& callback =
                    keyEvent->isPressed() ? keyboard->onKeyPressed : keyboard->onKeyReleased;
                if (callback) {
                    callback(keyEvent->getKeyCode(), event);
                }
                if (event->isStopped()) {
                    break;
                }
            }
            break;
        }
        case Event::Type::Custom: {
            auto* custom = static_cast<EventCustom*>(event);
            RetainedList order(listenersInOrder(static_cast<int>(EventListener::Type::Custom)));
            for (EventListener* listener : order.get()) {
                auto* customListener = static_cast<EventListenerCustom*>(listener);
                // The snapshot holds listeners for all custom events; the name is compared only
                // here.
                if (!hears(listener) || customListener->getEventName() != custom->getEventName()) {
                    continue;
                }
                event->setCurrentTarget(customListener->node_);
                customListener->onEvent(custom);
                if (event->isStopped()) {
                    break;
                }
            }
            break;
        }
    }
    // The event may outlive this call, so it must not keep pointing at the last listener's node.
    event->setCurrentTarget(nullptr);
    --dispatchDepth_;
}

void EventDispatcher::dispatchTouchEvent(EventTouch* event) {
    Touch* touch = event->getTouch();
    if (touch == nullptr) {
        return;
    }
    const EventTouch::EventCode code = event->getEventCode();
    RetainedList order(listenersInOrder(static_cast<int>(EventListener::Type::TouchOneByOne)));
    for (EventListener* listener : order.get()) {
        if (!hears(listener)) {
            continue;
        }
        auto* touchListener = static_cast<EventListenerTouchOneByOne*>(listener);
        auto& claimed = touchListener->claimedTouches_;
        event->setCurrentTarget(touchListener->node_);
        if (code == EventTouch::EventCode::Began) {
            const bool claims = touchListener->onTouchBegan(touch, event);
            // The callback may have removed its own listener, which cleared the claims. Adding one
            // now would leave a stale claim behind for the next registration.
            if (claims && touchListener->isRegistered()) {
                claimed.push_back(touch);
            }
            // Ending here keeps the listeners below from seeing the touch begin. They cannot claim
            // it, so its later events pass them by as well.
            if ((claims && touchListener->isSwallowTouches()) || event->isStopped()) {
                break;
            }
            continue;
        }
        const auto found = std::find(claimed.begin(), claimed.end(), touch);
        // Moves and ends go only to listeners that claimed this very Touch object when it began.
        if (found == claimed.end()) {
            continue;
        }
        if (code != EventTouch::EventCode::Moved) {
            // Done before the callback, which may remove the listener and so clear the list that
            // found points into.
            claimed.erase(found);
        }
        const auto& callback = code == EventTouch::EventCode::Moved ? touchListener->onTouchMoved
                               : code == EventTouch::EventCode::Ended
                                   ? touchListener->onTouchEnded
                                   : touchListener->onTouchCancelled;
        if (callback) {
            callback(touch, event);
        }
        // A listener that claimed without swallowing does not block others: if A claims that way
        // and B below it claims and swallows, a move reaches A, then B, and stops there.
        if (touchListener->isSwallowTouches() || event->isStopped()) {
            break;
        }
    }
    if (code == EventTouch::EventCode::Ended || code == EventTouch::EventCode::Cancelled) {
        // A claimer that could not hear the end (covered, paused) forgets the touch too.
        for (EventListener* listener : listeners_) {
            if (listener->getType() == EventListener::Type::TouchOneByOne) {
                auto& claimed = static_cast<EventListenerTouchOneByOne*>(listener)->claimedTouches_;
                // Claims are compared by pointer, so one left over would match if the same Touch
                // object were used again for a later touch.
                claimed.erase(std::remove(claimed.begin(), claimed.end(), touch), claimed.end());
            }
        }
    }
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    // The event lives on the stack for this one synchronous dispatch. Listeners must copy what
    // they need and not keep the pointer; the same holds for touches and keys below.
    EventCustom event(eventName, userData);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchTouch(EventTouch::EventCode code, Touch* touch) {
    EventTouch event(code, touch);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    EventKeyboard event(key, pressed);
    dispatchEvent(&event);
}

}  // namespace engine
