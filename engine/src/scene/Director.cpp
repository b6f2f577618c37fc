/*
 * Drives the frame loop and keeps the scene stack. The top of the stack is the scene asked for and
 * runningScene_ is the one showing; applySceneChanges brings the second in line with the first,
 * but never in the middle of a frame or of an event dispatch. A frame polls input, updates the
 * scheduler, switches scenes, draws, then drains the autorelease pool. Nodes borrow the scheduler,
 * action manager and event dispatcher that are created here.
 */
#include "engine/scene/Director.h"

#include <algorithm>

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/InputSource.h"
#include "engine/events/Touch.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Backdrop.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/View.h"

namespace engine {

Director* Director::getInstance() {
    // Never destroyed: nodes that outlive main's scope still reach their scheduler.
    static Director* instance = new Director();
    return instance;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()) {
    scheduler_->setActionManager(actionManager_.get());
}

bool Director::runWithScene(Scene* scene) {
    if (scene == nullptr) {
        logError("Director::runWithScene: null scene ignored");
        return false;
    }
    // The test is on the stack and not on runningScene_, so a scene that was pushed but has not
    // entered yet counts as well.
    if (!stack_.empty()) {
        logError("Director::runWithScene: a scene already runs; use replaceScene");
        return false;
    }
    return pushScene(scene);
}

bool Director::pushScene(Scene* scene) {
    if (scene == nullptr) {
        logError("Director::pushScene: null scene ignored");
        return false;
    }
    // A scene may be on the stack only once: discard and applySceneChanges ask whether it is still
    // there to decide if it has left for good.
    if (stack_.contains(scene)) {
        logError("Director::pushScene: the scene is already on the stack");
        return false;
    }
    stack_.pushBack(scene);
    // Within a frame or a dispatch this returns at once, so true means the scene was accepted, not
    // that it has entered.
    applySceneChanges();
    return true;
}

bool Director::replaceScene(Scene* scene) {
    if (scene == nullptr) {
        logError("Director::replaceScene: null scene ignored");
        return false;
    }
    if (stack_.contains(scene)) {
        logError("Director::replaceScene: the scene is already on the stack");
        return false;
    }
    if (stack_.empty()) {
        return pushScene(scene);
    }
    const RefPtr<Scene> old = stack_.back();  // alive through its cleanup
    stack_.erase(stack_.size() - 1);
    stack_.pushBack(scene);
    discard(old);
    applySceneChanges();
    return true;
}

void Director::popScene() {
    if (stack_.empty()) {
        logError("Director::popScene: no scene to pop");
        return;
    }
    const RefPtr<Scene> old = stack_.back();  // alive through its cleanup
    stack_.erase(stack_.size() - 1);
    discard(old);
    if (stack_.empty()) {
        log("Director::popScene: the last scene left; ending");
        end();
    }
    applySceneChanges();
}

// Scenes in between never show. With A, B and C stacked and C running, C leaves the stack but
// waits for the switch, B is cleaned up at once, and a single switch then goes from C to A.
void Director::popToRootScene() {
    while (stack_.size() > 1) {
        const RefPtr<Scene> old = stack_.back();
        stack_.erase(stack_.size() - 1);
        discard(old);
    }
    applySceneChanges();
}

// A scene that left the stack: one that is not showing is cleaned up now; the showing one is
// cleaned up when the switch happens.
void Director::discard(Scene* scene) {
    if (scene != runningScene_ && !stack_.contains(scene)) {
        scene->cleanup();
    }
}

void Director::applySceneChanges() {
    // A call from an enter or exit hook is picked up by the loop already running below, and one
    // made during a frame by the call in runFrame after the update. A change made in a dispatch
    // outside a frame waits for the next call, at the latest the start of the next frame.
    if (applying_ || inFrame_ || eventDispatcher_->isDispatching()) {
        return;
    }
    applying_ = true;
    // Enter and exit hooks may change the stack again; follow until it settles.
    for (int round = 0; round < 16; ++round) {
        Scene* next = stack_.back();
        if (next == runningScene_) {
            break;
        }
        // Kept alive until the next scene has entered.
        const RefPtr<Scene> outgoing = std::move(runningScene_);
        sceneSwitched_ = true;
        if (outgoing != nullptr) {
            outgoing->onExitTransitionDidStart();
            outgoing->onExit();
            // A scene that was only covered by a push is still on the stack. It keeps its timers,
            // actions and listeners, paused by onExit, for when it shows again.
            if (!stack_.contains(outgoing)) {
                outgoing->cleanup();
            }
        }
        if (next != nullptr) {
            // Set before the hooks run, so code in onEnter that asks for the running scene gets
            // the one that is entering.
            runningScene_ = next;
            next->onEnter();
            next->onEnterTransitionDidFinish();
        }
    }
    applying_ = false;
}

void Director::setView(View* view) {
    view_ = view;
}

Size Director::getFrameSize() const {
    return view_ != nullptr ? view_->getFrameSize() : Size();
}

Size Director::getWinSize() const {
    return view_ != nullptr ? view_->getDesignResolutionSize() : Size();
}

Size Director::getWinSizeInPixels() const {
    return getWinSize() * contentScaleFactor_;
}

Size Director::getVisibleSize() const {
    return view_ != nullptr ? view_->getVisibleSize() : Size();
}

Point Director::getVisibleOrigin() const {
    return view_ != nullptr ? view_->getVisibleOrigin() : Point();
}

void Director::setContentScaleFactor(float factor) {
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (!(factor > 0.0f)) {
        logError("Director::setContentScaleFactor: refused factor %f", factor);
        return;
    }
    contentScaleFactor_ = factor;
}

void Director::setAnimationInterval(double seconds) {
    if (!(seconds > 0.0)) {
        logError("Director::setAnimationInterval: refused interval %f", seconds);
        return;
    }
    animationInterval_ = seconds;
}

// While animating_ is false the whole frame is skipped: input is not polled, the scheduler is not
// updated and the frame count stands still.
void Director::mainLoop(float dt) {
    if (animating_) {
        runFrame(dt);
    }
}

void Director::deliver(const InputEvent& event) {
    using Kind = InputEvent::Kind;
    switch (event.kind) {
        case Kind::KeyPressed:
        case Kind::KeyReleased:
            eventDispatcher_->dispatchKey(event.key, event.kind == Kind::KeyPressed);
            return;
        case Kind::PointerMoved:
            eventDispatcher_->dispatchCustomEvent(kPointerMovedEvent);
            return;
        case Kind::TextTyped: {
            // Listeners get a pointer to this local copy, which is gone once the dispatch returns;
            // they must copy the text to keep it.
            std::string text = event.text;
            eventDispatcher_->dispatchCustomEvent(kTextTypedEvent, &text);
            return;
        }
        case Kind::TextErased:
            eventDispatcher_->dispatchCustomEvent(kTextErasedEvent);
            return;
        case Kind::TouchBegan: {
            for (Touch* touch : touches_) {
                if (touch->getId() == event.touchId) {
                    logWarning("Director: touch %d began twice; the first is cancelled",
                               event.touchId);
                    // The nested call takes this touch out of touches_, so the loop has to stop
                    // right after it instead of walking on through a changed list. Its last known
                    // location is reused, as the new event's location belongs to the new touch.
                    deliver({Kind::TouchCancelled, event.touchId, touch->getLocation(), {}, {}});
                    break;
                }
            }
            auto* touch = new Touch();
            touch->begin(event.touchId, event.location);
            touches_.pushBack(touch);
            // Gives back the reference that came with new; from here the list keeps the touch
            // alive until it ends or is cancelled.
            touch->release();
            eventDispatcher_->dispatchTouch(EventTouch::EventCode::Began, touch);
            return;
        }
        case Kind::TouchMoved:
        case Kind::TouchEnded:
        case Kind::TouchCancelled: {
            Touch* touch = nullptr;
            for (Touch* candidate : touches_) {
                if (candidate->getId() == event.touchId) {
                    touch = candidate;
                }
            }
            if (touch == nullptr) {
                logDebug("Director: touch %d is not down; event dropped", event.touchId);
                return;
            }
            // Leaving touches_ below may drop the last reference, yet the listeners still need the
            // touch.
            touch->retain();
            touch->moveTo(event.location);
            const EventTouch::EventCode code =
                event.kind == Kind::TouchMoved   ? EventTouch::EventCode::Moved
                : event.kind == Kind::TouchEnded ? EventTouch::EventCode::Ended
                                                 : EventTouch::EventCode::Cancelled;
            // A finished touch leaves the list before the listeners run, so the same id can begin
            // again without being taken for a touch that is still down.
            if (code != EventTouch::EventCode::Moved) {
                touches_.eraseObject(touch);
            }
            eventDispatcher_->dispatchTouch(code, touch);
            touch->release();
            return;
        }
    }
}

void Director::runFrame(float dt) {
    // Catches up with changes that were put off outside a frame; once inFrame_ is set, further
    // ones wait for the call after the update.
    applySceneChanges();
    inFrame_ = true;
    if (input_ != nullptr) {
        std::vector<InputEvent> events;
        input_->pollEvents(events);
        for (const InputEvent& event : events) {
            deliver(event);
        }
    }
    scheduler_->update(dt);
    inFrame_ = false;
    // Switching before the quads are collected means a scene chosen during this frame's input or
    // update is already the one drawn.
    applySceneChanges();
    if (renderer_ != nullptr) {
        frameQuads_.clear();
        collectQuads(frameQuads_);
        renderer_->drawFrame(frameQuads_);
    }
    // Drained only after drawing, so objects autoreleased during the frame last until it has been
    // drawn.
    AutoreleasePool::current().drain();
    if (sceneSwitched_) {
        // The outgoing scene is freed by now; what only it showed is not kept decoded.
        sceneSwitched_ = false;
        TextureCache::getInstance()->removeUnusedTextures();
    }
    ++totalFrames_;
    elapsedTime_ += dt;
}

void Director::collectQuads(std::vector<Quad>& quads) const {
    // The identity makes the scene's parent space the world, so the quads come out in the same
    // space as the visible area used below.
    if (runningScene_ != nullptr) {
        runningScene_->visit(quads, AffineTransform::identity());
    }
    // Where the window is larger than the design, the backdrops reach its edges.
    if (view_ != nullptr) {
        extendBackdrops(quads, Rect(view_->getVisibleOrigin(), view_->getVisibleSize()));
    }
}

void Director::reset() {
    usingKeys_ = false;
    textEntry_ = false;
    // Scenes leave top first, as a pop to nothing would make them.
    if (runningScene_ != nullptr) {
        // The hooks are called directly and not through applySceneChanges, whose guards could put
        // the exit off.
        const RefPtr<Scene> outgoing = std::move(runningScene_);
        outgoing->onExitTransitionDidStart();
        outgoing->onExit();
        outgoing->cleanup();
    }
    while (!stack_.empty()) {
        const RefPtr<Scene> scene = stack_.back();
        stack_.erase(stack_.size() - 1);
        scene->cleanup();
    }
    touches_.clear();
    scheduler_->unscheduleAll();
    scheduler_->setTimeScale(1.0f);
    actionManager_->removeAllActions();
    eventDispatcher_->removeAllEventListeners();
    eventDispatcher_->setEnabled(true);
    setView(nullptr);
    renderer_ = nullptr;
    input_ = nullptr;
    frameQuads_.clear();
    contentScaleFactor_ = 1.0f;
    animationInterval_ = 1.0 / 60.0;
    animating_ = true;
    displayStats_ = false;
    endRequested_ = false;
    inFrame_ = false;
    applying_ = false;
    totalFrames_ = 0;
    elapsedTime_ = 0.0;
    AutoreleasePool::current().drain();
}

}  // namespace engine
