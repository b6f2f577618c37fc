#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Something that changes a node over time. The action manager starts it on its target, steps it
// every frame until it is done and then stops it. `clone` and `reverse` make new, not yet
// started actions handed to the autorelease pool (null when there is no reverse).
class Action : public Ref {
  public:
    static constexpr int kInvalidTag = -1;
    // Time differences below this are taken as equal, so that frames of 1/60 s end actions
    // whose durations are whole frames exactly on their frame.
    static constexpr double kTimeEpsilon = 1e-5;

    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

    virtual Action* clone() const = 0;
    virtual Action* reverse() const;

    virtual bool isDone() const { return true; }
    virtual void startWithTarget(Node* target);
    // Called by the action manager when the action ends or is removed.
    virtual void stop();
    // Advances by dt seconds of frame time.
    virtual void step(float dt) {}
    // Shows the state at progress t, 0 at the start and 1 at the end.
    virtual void update(float t) {}

    Node* getTarget() const { return target_; }
    void setTarget(Node* target) { target_ = target; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // Whether an action manager runs the action now (it runs on one target at a time).
    bool isManaged() const { return managed_; }

  protected:
    Action() = default;

    // Changes whenever the action starts or stops. A composite compares it around each call
    // into its parts: a callback among them may have stopped (or restarted) the whole action,
    // and then nothing more of this run may happen.
    unsigned getRunNumber() const { return runNumber_; }

  private:
    friend class ActionManager;

    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = kInvalidTag;
    unsigned runNumber_ = 0;
    bool managed_ = false;
};

}  // namespace engine
