#pragma once

#include <functional>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scenefile/SceneFileCallbackResolver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/MenuItem.h"
#include "model/GameMode.h"
#include "scenes/BaseLayer.h"

// A screen of one page a mode, picked with the four mode pills on top (the chosen one shown
// larger and whole, the others smaller and faded, so it reads without colour), with its rows in
// "nodeRows", the "labelEmpty" note for a page with none and a back button. The leaderboards
// and the achievements are such screens; they build their rows, this base does the rest.
class ModePagesLayer : public BaseLayer, public engine::SceneFileCallbackResolver {
  public:
    bool init() override;

    // Whether such a screen is the running one.
    static bool isShowing();

    bool onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) override;
    engine::MenuItem::Callback onResolveMenuItemCallback(engine::Ref* target,
                                                         const char* name) override;
    engine::Button::Handler onResolveControlCallback(engine::Ref* target,
                                                     const char* name) override;
    void onEnter() override;

    // Runs once, when the player leaves the screen (the service's "dismissed").
    void setOnClosed(std::function<void()> callback) { onClosed = std::move(callback); }
    void showPage(GameMode mode);
    GameMode getPage() const { return page; }

    void onPageClicked(engine::Ref* sender);
    void onBackClicked(engine::Ref* sender, engine::ControlEvent event);

    engine::Node* getNodeRows() const { return nodeRows; }
    engine::Label* getLabelEmpty() const { return labelEmpty; }

  protected:
    // A TrueType label of the screens' type, anchored at its left middle (or right middle).
    static engine::Label* makeLabel(const std::string& text, bool bold, float size,
                                    const engine::Color3B& colour, bool rightAligned = false);

    // Fills `rows` (emptied before) for the mode; false when the page has nothing to show.
    virtual bool buildRows(engine::Node* rows, GameMode mode) = 0;

  private:
    void markPills();

    engine::RefPtr<engine::Node> nodeRows;
    engine::RefPtr<engine::Label> labelEmpty;
    engine::RefPtr<engine::MenuItem> pills[4];
    GameMode page = MoveMode;
    bool pageShown = false;
    std::function<void()> onClosed;
};
