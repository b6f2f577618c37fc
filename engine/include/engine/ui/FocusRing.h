#pragma once

#include <string>
#include <vector>

#include "engine/events/KeyCode.h"
#include "engine/ui/Scale9Sprite.h"

namespace engine {

class EventListenerCustom;
class EventListenerKeyboard;
class EventListenerTouchOneByOne;

// Keyboard and controller focus for one screen: put one in a scene file (class "FocusRing", its
// picture and insets as a Scale9Sprite's) and every pressable control under the ring's parent can
// take the focus: menu items of an enabled menu (a disabled item too, as the chosen card of a
// row is drawn disabled), enabled buttons, and FocusTarget nodes, all visible and on the window.
//
// Keys: the first key shows the ring where the focus is (the first control in reading order on a
// new screen) without moving it; then the arrows move it to the nearest control that way, Tab and
// BackTab step through reading order (top to bottom, left to right; focus targets first), Enter
// or Space press the control and the focus stays on it. The back key is left to the screen. A
// touch or a mouse move hides the ring until the next key. While the player keeps to the keys, a
// newly entered screen shows its ring on its first control at once. A dialog laid over the
// screen with a ring of its own (a FocusRing child of the dialog's node) takes the keys and its
// controls while it is up.
class FocusRing : public Scale9Sprite {
  public:
    // How far the ring picture reaches outside the control's face, in points (its band is 3 thick).
    static constexpr float kMargin = 6.0f;
    // A step from one control to the next glides over this many seconds.
    static constexpr float kGlideSeconds = 0.08f;

    static FocusRing* create();
    ~FocusRing() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    // The controls the focus can go to now, in reading order.
    std::vector<Node*> getFocusableControls() const;
    // The control with the focus (shown or not), or null.
    Node* getFocused() const { return focused_; }
    bool isShowing() const { return showing_; }

    // A key press as the ring hears it; true when the key was used.
    bool handleKey(KeyCode key);
    // Hides the ring (a touch or the mouse); the focus stays where it was.
    void hideFocus();

    // The control (by name) the screen's focus starts on, when it is not the first in reading
    // order: the scene file's "focusStart", so a screen can start on its main button rather
    // than, say, a destructive one in the title bar.
    void setStartName(const std::string& name) { startName_ = name; }
    const std::string& getStartName() const { return startName_; }

    // Whether the player is using keys or a controller rather than a pointer, for every screen.
    static bool isKeyboardMode();

  private:
    std::vector<Node*> controlsInReadingOrder(bool onWindowOnly) const;
    bool coveredByInnerRing() const;
    Node* startOf(const std::vector<Node*>& controls) const;
    void setFocused(Node* node);
    void showAt(Node* node);
    Node* nextInReadingOrder(int step) const;
    Node* nearestToward(KeyCode arrow) const;
    void press(Node* node);
    void placeRing(bool glide, float dt);

    EventListenerKeyboard* keys_ = nullptr;
    EventListenerTouchOneByOne* touches_ = nullptr;
    EventListenerCustom* pointer_ = nullptr;
    RefPtr<Node> focused_;
    bool showing_ = false;
    bool showOnFirstFrame_ = false;
    std::string startName_;
    Rect glideFrom_;  // where a step started: centre and size
    float glideLeft_ = 0.0f;
};

}  // namespace engine
