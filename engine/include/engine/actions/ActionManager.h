#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

// Runs actions on their targets each frame. Actions are retained while they run; a target is
// retained only while one of its actions steps, so a node that is dropped takes its actions
// with it. An action added while actions step, or while the scheduler's timers run, starts
// stepping in the next frame: it begins at the moment of the frame's end, so it shows no progress
// in the frame that started it.
class ActionManager {
  public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts the action on the target. A null action or target, or an action that already runs,
    // is refused with a log line.
    bool addAction(Action* action, Node* target, bool paused);

    void removeAction(Action* action);
    // The first action of the target with the tag.
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();

    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    std::size_t getNumberOfRunningActions() const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    bool isTargetPaused(const Node* target) const;

    // The scheduler holds new actions back while its timers run.
    void setDeferringNewActions(bool deferring) { deferring_ = deferring; }

    void update(float dt);

  private:
    struct Entry;
    Entry* entryFor(const Node* target) const;
    void detach(Entry& entry, std::size_t index);
    void compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<const Node*, Entry*> byTarget_;
    bool updating_ = false;
    bool deferring_ = false;
};

}  // namespace engine
