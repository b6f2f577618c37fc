/*
 * Runs actions one after another inside a single interval whose length is the sum of theirs. Init
 * records when each action begins; update turns overall progress into elapsed time, finishes every
 * action that time has passed and gives the current one its own share of progress. The index of
 * the current action and its started flag carry over between updates, and the index only moves
 * forward within a run.
 */
#include "engine/actions/Sequence.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Sequence>(
        [&](Sequence& sequence) { return sequence.initWithActions(actions); });
}

bool Sequence::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    // Checked before any member is touched, so a refused list leaves the sequence as it was.
    if (std::find(actions.begin(), actions.end(), nullptr) != actions.end()) {
        logError("Sequence: a null action makes no sequence");
        return false;
    }
    actions_.clear();
    starts_.clear();
    total_ = 0.0;
    for (FiniteTimeAction* action : actions) {
        actions_.pushBack(action);
        // Durations 1, 2 and 0.5 give starts 0, 1 and 3 and a total of 3.5.
        starts_.push_back(total_);
        total_ += action->getDuration();
    }
    return ActionInterval::initWithDuration(static_cast<float>(total_));
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* action : actions_) {
        copies.push_back(action->clone());
    }
    return create(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = actions_.raw().rbegin(); it != actions_.raw().rend(); ++it) {
        FiniteTimeAction* action = (*it)->reverse();
        // One action without a reverse makes the whole sequence irreversible.
        if (action == nullptr) {
            return nullptr;
        }
        reversed.push_back(action);
    }
    return create(reversed);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    next_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    // Only the current action can be running: earlier ones were stopped when they finished and
    // later ones haven't started.
    if (currentStarted_ && next_ < actions_.size()) {
        actions_[next_]->stop();
    }
    currentStarted_ = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    Node* target = getTarget();
    const unsigned run = getRunNumber();
    const bool atEnd = t >= 1.0f;
    const double elapsed = std::clamp(static_cast<double>(t), 0.0, 1.0) * total_;
    // One update may pass through several actions, so a long frame skips none and zero-length
    // actions run at once.
    while (next_ < actions_.size()) {
        FiniteTimeAction* action = actions_[next_];
        const double start = starts_[next_];
        const double duration = action->getDuration();
        if (!currentStarted_) {
            action->startWithTarget(target);
            currentStarted_ = true;
        }
        // At the end every remaining action is finished whatever the sums say, so rounding can't
        // strand the last one.
        if (atEnd || elapsed >= start + duration - kTimeEpsilon) {
            // Finish it and hand what is left of the time to the next one.
            action->update(1.0f);
            // The action may have stopped or restarted this sequence; next_ then belongs to
            // another run and must not be advanced.
            if (getRunNumber() != run) {
                return;
            }
            action->stop();
            currentStarted_ = false;
            ++next_;
            continue;
        }
        // What is left over from the previous action below the frame clock's noise is none.
        const double into = elapsed - start;
        // With starts 0 and 1, elapsed 1.05 gives a second action of length 2 the progress 0.05 /
        // 2 = 0.025. Zero durations never reach the division, and an eased t that falls back
        // before the start counts as 0.
        action->update(into <= kTimeEpsilon ? 0.0f : static_cast<float>(into / duration));
        break;
    }
}

}  // namespace engine
