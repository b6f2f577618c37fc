#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {

class EventDispatcher;
class Node;

// Base of the listeners that the event dispatcher calls. A listener is registered once, either
// with a node (it hears events while the node is in the running scene, in the order the nodes are
// seen on screen, topmost first) or with a fixed priority (below 0: before the nodes' listeners,
// above 0: after them, lower values first).
class EventListener : public Ref {
  public:
    enum class Type { TouchOneByOne, Keyboard, Custom };

    Type getType() const { return type_; }
    // A disabled listener is skipped; it stays registered.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool isPaused() const { return paused_; }
    bool isRegistered() const { return registered_; }
    Node* getAssociatedNode() const { return node_; }
    int getFixedPriority() const { return fixedPriority_; }

    // Whether the callbacks the listener needs are set; the dispatcher refuses it otherwise.
    virtual bool checkAvailable() const = 0;

  protected:
    explicit EventListener(Type type) : type_(type) {}

  private:
    friend class EventDispatcher;

    Type type_;
    bool enabled_ = true;
    bool paused_ = false;
    bool registered_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    unsigned long long order_ = 0;
};

}  // namespace engine
