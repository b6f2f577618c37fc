/*
 * Runs several actions side by side on one node, for as long as the longest of them. All are
 * started together, and update converts overall progress into elapsed time, from which each action
 * gets progress by its own duration. A flag per action, in the same order as the list, records
 * which have finished, so that those are neither updated nor stopped again.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"

namespace engine {

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Spawn>([&](Spawn& spawn) { return spawn.initWithActions(actions); });
}

bool Spawn::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    if (std::find(actions.begin(), actions.end(), nullptr) != actions.end()) {
        logError("Spawn: a null action makes no spawn");
        return false;
    }
    actions_.clear();
    // An empty list gives a duration of 0.
    float longest = 0.0f;
    for (FiniteTimeAction* action : actions) {
        actions_.pushBack(action);
        longest = std::max(longest, action->getDuration());
    }
    finished_.assign(actions_.size(), false);
    return ActionInterval::initWithDuration(longest);
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* action : actions_) {
        copies.push_back(action->clone());
    }
    return create(copies);
}

Spawn* Spawn::reverse() const {
    // A shorter action played backwards ends with the others, so it waits first.
    std::vector<FiniteTimeAction*> reversed;
    for (FiniteTimeAction* action : actions_) {
        FiniteTimeAction* back = action->reverse();
        if (back == nullptr) {
            return nullptr;
        }
        // In a spawn of length 3, an action of length 1 gets a wait of 2 before its reverse; the
        // longest gets none.
        const float wait = getDuration() - action->getDuration();
        reversed.push_back(wait > 0.0f ? Sequence::create(DelayTime::create(wait), back) : back);
    }
    return create(reversed);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Cleared on each start, since the previous run leaves flags set and its actions would be
    // skipped.
    finished_.assign(actions_.size(), false);
    for (FiniteTimeAction* action : actions_) {
        action->startWithTarget(target);
    }
}

void Spawn::stop() {
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        // Actions that ended early have already been stopped by update.
        if (!finished_[i]) {
            actions_[i]->stop();
            finished_[i] = true;
        }
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    const unsigned run = getRunNumber();
    const double elapsed = std::clamp(static_cast<double>(t), 0.0, 1.0) * getDuration();
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) {
            continue;
        }
        FiniteTimeAction* action = actions_[i];
        const double duration = action->getDuration();
        // A zero-length action passes this test at its first update, which also keeps zero out of
        // the division below. At t = 0.5 of length 3, elapsed is 1.5: an action of length 1
        // finishes, and one of length 3 gets 0.5.
        if (t >= 1.0f || elapsed >= duration - kTimeEpsilon) {
            // Still unfinished while it runs, so that a stop from inside it reaches it.
            action->update(1.0f);
            // The update may have stopped or restarted the spawn, and then the flags and the
            // remaining actions belong to another run.
            if (getRunNumber() != run) {
                return;
            }
            // Marked before stopping, so a stop of the whole spawn made from inside action->stop()
            // doesn't stop this action twice.
            finished_[i] = true;
            action->stop();
        } else {
            action->update(static_cast<float>(elapsed / duration));
            // Unfinished actions can end the run too, and the ones after them must then get no
            // progress from it.
            if (getRunNumber() != run) {
                return;
            }
        }
    }
}

}  // namespace engine
