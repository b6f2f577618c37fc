/*
 * Steps the running actions of every target once per update() and drops those that are done. Each
 * target has one Entry, owned by entries_ and found through byTarget_, and the manager holds a
 * reference to each action from addAction() until detach(). Callbacks may add or remove actions
 * while update() is stepping, so during that time slots are only emptied and entries only marked
 * dead. compact() erases both afterwards, which keeps the indices and Entry pointers in the loop
 * valid.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

struct ActionManager::Entry {
    struct Slot {
        Action* action = nullptr;  // null once removed while actions were stepping
        bool fresh = false;        // added while actions were stepping
    };
    Node* target = nullptr;
    std::vector<Slot> slots;
    bool paused = false;
    // A dead entry is already out of byTarget_ but stays in entries_ until compact() runs.
    bool dead = false;
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::Entry* ActionManager::entryFor(const Node* target) const {
    const auto found = byTarget_.find(target);
    return found == byTarget_.end() ? nullptr : found->second;
}

bool ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (action == nullptr || target == nullptr) {
        logError("ActionManager::addAction: null %s refused",
                 action == nullptr ? "action" : "target");
        return false;
    }
    // An action holds a single target and its own progress, so it can run in only one place at a
    // time.
    if (action->managed_) {
        logError("ActionManager::addAction: action %p already runs", static_cast<void*>(action));
        return false;
    }
    Entry* entry = entryFor(target);
    if (entry == nullptr) {
        auto created = std::make_unique<Entry>();
        created->target = target;
        // The paused argument counts only for a new entry; a target that already has one keeps its
        // present state.
        created->paused = paused;
        entry = created.get();
        entries_.push_back(std::move(created));
        byTarget_[target] = entry;
    }
    action->retain();
    action->managed_ = true;
    // A fresh slot is passed over until the end of an update clears the flag, so an action added
    // by a callback takes its first step in the next update, not partway through this one.
    entry->slots.push_back({action, updating_ || deferring_});
    action->startWithTarget(target);
    return true;
}

// Drops the manager's reference, which may destroy the action, so callers call stop() first. While
// updating, the slot is emptied in place; otherwise it is erased and the later slots move down by
// one.
void ActionManager::detach(Entry& entry, std::size_t index) {
    Action* action = entry.slots[index].action;
    if (action == nullptr) {
        return;
    }
    entry.slots[index].action = nullptr;
    action->managed_ = false;
    action->release();
    if (!updating_) {
        entry.slots.erase(entry.slots.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

void ActionManager::removeAction(Action* action) {
    if (action == nullptr || !action->managed_) {
        return;
    }
    for (const auto& entry : entries_) {
        for (std::size_t i = 0; i < entry->slots.size(); ++i) {
            if (entry->slots[i].action == action) {
                action->stop();
                detach(*entry, i);
                return;
            }
        }
    }
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    if (Entry* entry = entryFor(target)) {
        for (std::size_t i = 0; i < entry->slots.size(); ++i) {
            Action* action = entry->slots[i].action;
            if (action != nullptr && action->getTag() == tag) {
                action->stop();
                detach(*entry, i);
                return;
            }
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
    if (Entry* entry = entryFor(target)) {
        // Goes backwards because detach() may erase the slot: with three matches the indices are
        // 2, 1, 0, while going forwards would skip the one that moved down into the gap.
        for (std::size_t i = entry->slots.size(); i-- > 0;) {
            Action* action = entry->slots[i].action;
            if (action != nullptr && action->getTag() == tag) {
                action->stop();
                detach(*entry, i);
            }
        }
    }
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    Entry* entry = entryFor(target);
    if (entry == nullptr) {
        return;
    }
    for (std::size_t i = entry->slots.size(); i-- > 0;) {
        if (Action* action = entry->slots[i].action) {
            action->stop();
            detach(*entry, i);
        }
    }
    // The target may be on its way out; forget it now so a new node at the same address starts
    // clean.
    byTarget_.erase(target);
    // Only marked here, because update() may be in the middle of stepping this very entry.
    entry->dead = true;
    if (!updating_) {
        compact();
    }
}

void ActionManager::removeAllActions() {
    // Targets are collected first, since removing one may compact entries_ and invalidate an
    // iterator over it.
    std::vector<const Node*> targets;
    for (const auto& entry : entries_) {
        if (!entry->dead) {
            targets.push_back(entry->target);
        }
    }
    for (const Node* target : targets) {
        removeAllActionsFromTarget(target);
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (const Entry* entry = entryFor(target)) {
        for (const auto& slot : entry->slots) {
            if (slot.action != nullptr && slot.action->getTag() == tag) {
                return slot.action;
            }
        }
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Entry* entry = entryFor(target);
    if (entry == nullptr) {
        return 0;
    }
    // Slots emptied during an update still take up room, so they are left out of the count.
    return static_cast<std::size_t>(std::count_if(entry->slots.begin(), entry->slots.end(),
                                                  [](const auto& slot) { return slot.action; }));
}

std::size_t ActionManager::getNumberOfRunningActions() const {
    std::size_t count = 0;
    for (const auto& entry : entries_) {
        if (!entry->dead) {
            count += getNumberOfRunningActionsInTarget(entry->target);
        }
    }
    return count;
}

// Does nothing for a target without an entry, so pausing is not remembered for actions added
// later.
void ActionManager::pauseTarget(const Node* target) {
    if (Entry* entry = entryFor(target)) {
        entry->paused = true;
    }
}

void ActionManager::resumeTarget(const Node* target) {
    if (Entry* entry = entryFor(target)) {
        entry->paused = false;
    }
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const Entry* entry = entryFor(target);
    return entry != nullptr && entry->paused;
}

// Must not run while update() is stepping, as it moves slots and destroys entries.
void ActionManager::compact() {
    for (const auto& entry : entries_) {
        std::erase_if(entry->slots, [](const auto& slot) { return slot.action == nullptr; });
        // Entries already dead are skipped, because byTarget_ may by now hold a newer entry for
        // the same address.
        if (entry->slots.empty() && !entry->dead) {
            byTarget_.erase(entry->target);
            entry->dead = true;
        }
    }
    std::erase_if(entries_, [](const auto& entry) { return entry->dead; });
}

void ActionManager::update(float dt) {
    updating_ = true;
    // Fixed before the loop, so entries added by callbacks wait for the next update. They are
    // reached by index because adding one may move the vector's storage.
    const std::size_t entryCount = entries_.size();
    for (std::size_t e = 0; e < entryCount; ++e) {
        Entry* entry = entries_[e].get();
        if (entry->dead || entry->paused) {
            continue;
        }
        // Hold the target while its actions step: a callback may drop its last reference.
        Node* target = entry->target;
        target->retain();
        // Size, dead and paused are read again each time round, so a callback that pauses or
        // clears its own target halts the remaining actions at once.
        for (std::size_t i = 0; i < entry->slots.size() && !entry->dead && !entry->paused; ++i) {
            Action* action = entry->slots[i].action;
            if (action == nullptr || entry->slots[i].fresh) {
                continue;
            }
            // Keeps the action alive through its own step, in which a callback may remove it and
            // drop the manager's reference.
            action->retain();
            action->step(dt);
            // If the step removed the action, its slot is now null and it has already been
            // stopped, so it must not be stopped again.
            if (entry->slots[i].action == action && action->isDone()) {
                action->stop();
                detach(*entry, i);
            }
            action->release();
        }
        target->release();
    }
    // Covers entries added during this update too, so their actions step from the next one on.
    for (const auto& entry : entries_) {
        for (auto& slot : entry->slots) {
            slot.fresh = false;
        }
    }
    updating_ = false;
    compact();
}

}  // namespace engine
