#pragma once

#include <array>
#include <cstdint>

#include "engine/base/RefPtr.h"
#include "engine/scenefile/SceneFileCallbackResolver.h"
#include "engine/ui/Button.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/Sprite.h"
#include "model/Game.h"
#include "model/GameMode.h"
#include "scenes/BaseLayer.h"

namespace engine {
class Label;
class Scene;
}  // namespace engine

// The five save slots of one mode. As the load screen (from the menu) a filled slot opens its
// game on the game screen, an empty one cannot be pressed and a delete button removes a filled
// one. As the save screen (from the pause dialog, which it replaces) a press writes the running
// game into that slot and returns to the game screen.
class LoadLayer : public BaseLayer, public engine::SceneFileCallbackResolver {
  public:
    enum ScreenMode : int32_t {
        LoadScreen = 0,
        SaveScreen = 1,
    };
    static constexpr int kSlots = 5;
    // The date label's place on a slot button and its scale over the content scale.
    static constexpr float kDateX = 87.0f;
    static constexpr float kDateY = 37.0f;
    static constexpr float kDateScale = 0.35f;
    static constexpr const char* kDateLabelName = "labelDate";
    // What the save screen says when a slot could not be written.
    static constexpr const char* kSaveFailedText = "Could not save there. Try again.";

    // The "LoadLayer" scene file's scene; the screen is its child at index 1.
    static engine::Scene* scene();
    static LoadLayer* create();

    ~LoadLayer() override;

    bool init() override;
    bool onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) override;
    engine::MenuItem::Callback onResolveMenuItemCallback(engine::Ref* target,
                                                         const char* name) override;
    engine::Button::Handler onResolveControlCallback(engine::Ref* target,
                                                     const char* name) override;
    // Shows the slots as they are now and lifts the back button over the banner.
    void onEnter() override;

    virtual ScreenMode getScreenMode() const { return screenMode; }
    virtual void setScreenMode(ScreenMode mode) { screenMode = mode; }
    virtual GameMode getLoadMode() const { return loadMode; }
    virtual void setLoadMode(GameMode mode) { loadMode = mode; }
    virtual Game* getSaveGame() const { return saveGame; }
    // The screen keeps the game it is to save until it is gone.
    virtual void setSaveGame(Game* game);

    void setupScreen();
    void setupSlot(int index);
    void setupMode(GameMode mode);
    // Loads the slot, or saves into it (asking first when it holds a game).
    void selectSlot(int index);
    // Removes the slot's game, and says so; askDeleteSlot asks first (the delete button).
    void deleteSlot(int index);
    void askDeleteSlot(int index);

    void onBackClicked(engine::Ref* sender, engine::ControlEvent event);
    void onSlotClicked(engine::Ref* sender, engine::ControlEvent event);
    void onDeleteClicked(engine::Ref* sender, engine::ControlEvent event);

    engine::Sprite* getSpriteTitle() const { return spriteTitle; }
    engine::Sprite* getSpriteMode() const { return spriteMode; }
    engine::Node* getNodeBack() const { return nodeBack; }
    engine::Button* getSlotButton(int index) const;
    engine::Button* getDeleteButton(int index) const;
    // The date label of a filled slot, or null.
    engine::Node* getDateLabel(int index) const;
    // The line that says a save failed, or null while nothing failed.
    engine::Label* getMessage() const { return message; }

    // "h:mm date" of a saved game: whole hours, minutes within the hour, its date text.
    static std::string slotText(int durationSeconds, const std::string& date);

  private:
    using SlotButtons = std::array<engine::RefPtr<engine::Button>, kSlots>;
    int indexOf(engine::Ref* sender, const SlotButtons& buttons) const;
    void showMessage(const char* text);
    void saveIntoSlot(int index);

    ScreenMode screenMode = LoadScreen;
    GameMode loadMode = MoveMode;
    engine::RefPtr<Game> saveGame;
    engine::RefPtr<engine::Sprite> spriteTitle;
    SlotButtons slotButtons;
    SlotButtons deleteButtons;
    engine::RefPtr<engine::Sprite> spriteMode;
    engine::Node* nodeBack = nullptr;  // held without a reference
    engine::Label* message = nullptr;  // a child of the centre panel once shown
};
