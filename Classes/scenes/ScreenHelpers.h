#pragma once

#include <cstring>
#include <functional>
#include <initializer_list>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/KeyCode.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/MenuItem.h"
#include "model/GameMode.h"

// Small pieces the screens share.
namespace screens {

// The screen inside a scene made from a scene file (child 1; child 0 is the camera), as a T;
// null when there is none or it is something else.
template <class T>
T* screenOf(engine::Scene* scene) {
    if (scene == nullptr || scene->getChildrenCount() < 2) {
        return nullptr;
    }
    return dynamic_cast<T*>(scene->getChildren()[1]);
}

// The badge picture of a mode: the small one of the game and save-slot screens, the large one of
// the result screen; null for a mode without one.
inline const char* modeBadgeImage(GameMode mode, bool large = false) {
    switch (mode) {
        case MoveMode:
            return large ? "mode_move_2.png" : "mode_move.png";
        case TimeMode:
            return large ? "mode_time_2.png" : "mode_time.png";
        case ActionMode:
            return large ? "mode_action_2.png" : "mode_action.png";
        case EndlessMode:
            return large ? "mode_endless_2.png" : "mode_endless.png";
    }
    return nullptr;
}

// Calls `onBack` when the platform's back key (or, with `orPause`, the pause key: a controller's
// Start) is released while `node`'s scene is running (the listener sleeps while another screen
// covers it).
inline void listenForBackKey(engine::Node* node, std::function<void()> onBack,
                             bool orPause = false) {
    engine::EventListenerKeyboard* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [onBack = std::move(onBack), orPause](engine::KeyCode key,
                                                                engine::Event*) {
        if (key == engine::KeyCode::Back || (orPause && key == engine::KeyCode::Pause)) {
            onBack();
        }
    };
    node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, node);
}

// Callback names of a scene file and the handlers of the screen they resolve to.
template <class T>
using ControlHandler = void (T::*)(engine::Ref*, engine::ControlEvent);
template <class T>
using ItemHandler = void (T::*)(engine::Ref*);

template <class T, class Handler>
struct Named {
    const char* name;
    Handler handler;
};

// The button handler of that name on `self` when the file's target is `self`; empty otherwise.
template <class T>
engine::Button::Handler resolveControl(T* self, engine::Ref* target, const char* name,
                                       std::initializer_list<Named<T, ControlHandler<T>>> table) {
    if (target != self || name == nullptr) {
        return {};
    }
    for (const auto& entry : table) {
        if (std::strcmp(entry.name, name) == 0) {
            return [self, handler = entry.handler](engine::Ref* sender, engine::ControlEvent e) {
                (self->*handler)(sender, e);
            };
        }
    }
    return {};
}

// The menu-item handler of that name likewise.
template <class T>
engine::MenuItem::Callback resolveItem(T* self, engine::Ref* target, const char* name,
                                       std::initializer_list<Named<T, ItemHandler<T>>> table) {
    if (target != self || name == nullptr) {
        return {};
    }
    for (const auto& entry : table) {
        if (std::strcmp(entry.name, name) == 0) {
            return
                [self, handler = entry.handler](engine::Ref* sender) { (self->*handler)(sender); };
        }
    }
    return {};
}

// The first node below `root` (depth first, root excluded) with that name; null when none.
inline engine::Node* findNamed(engine::Node* root, const char* name) {
    if (root == nullptr || name == nullptr) {
        return nullptr;
    }
    for (engine::Node* child : root->getChildren()) {
        if (child->getName() == name) {
            return child;
        }
        if (engine::Node* below = findNamed(child, name)) {
            return below;
        }
    }
    return nullptr;
}

}  // namespace screens
