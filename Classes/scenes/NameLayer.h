#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scenefile/SceneFileCallbackResolver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/MenuItem.h"
#include "scenes/BaseLayer.h"

namespace engine {
class Scene;
}  // namespace engine

// The player's name on the leaderboards, picked on a keyboard of letter keys that works by
// touch, mouse, the keys and a controller alike. It starts on the name kept so far; the first
// letter replaces it whole, Del takes the last letter off. A physical keyboard types too: its
// letters (either case), space, '-' and '.', and Backspace for Del. OK keeps the name shown, the
// back button the one kept before; either way the player counts as asked.
class NameLayer : public BaseLayer, public engine::SceneFileCallbackResolver {
  public:
    static engine::Scene* scene();
    static NameLayer* create();
    bool init() override;

    bool onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) override;
    engine::MenuItem::Callback onResolveMenuItemCallback(engine::Ref*, const char*) override {
        return {};
    }
    engine::Button::Handler onResolveControlCallback(engine::Ref* target,
                                                     const char* name) override;
    void onEnter() override;
    void onExit() override;

    void onDoneClicked(engine::Ref* sender, engine::ControlEvent event);
    void onBackClicked(engine::Ref* sender, engine::ControlEvent event);
    // A letter key ("A" to "Z", "-", ".", " "), or "Del".
    void typeKey(const std::string& key);
    // Text from a physical keyboard: each character with a key on the screen types it (lower
    // case as upper case); the others are left out.
    void typeText(const std::string& text);

    const std::string& getName() const { return name; }
    engine::Label* getLabelName() const { return labelName; }

  private:
    void buildKeys();
    void listenForTyping();
    void showName();

    engine::RefPtr<engine::Label> labelName;
    engine::RefPtr<engine::Node> nodeKeys;
    std::string name;
    bool untouched = true;  // still the kept name: the first letter replaces it
    bool keysBuilt = false;
};
