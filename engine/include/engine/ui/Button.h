#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class Event;
class EventListenerTouchOneByOne;
class Label;
class Scale9Sprite;

enum class ControlState { Normal, Highlighted, Disabled };

// What a button reports to its handlers; values combine as a mask.
enum class ControlEvent : unsigned {
    TouchDown = 1u << 0,
    TouchUpInside = 1u << 1,
    TouchUpOutside = 1u << 2,
    TouchCancel = 1u << 3,
};

constexpr ControlEvent operator|(ControlEvent a, ControlEvent b) {
    return static_cast<ControlEvent>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool hasControlEvent(ControlEvent mask, ControlEvent event) {
    return (static_cast<unsigned>(mask) & static_cast<unsigned>(event)) != 0;
}

// A push button: an optional title label over a scale-9 background per state (normal,
// highlighted while pressed, disabled; a state without one shows the normal background).
//
// Size: the preferred size when one is set, otherwise large enough for the title with margins
// and for the normal background's own size. Backgrounds stretch to it, the title sits centred.
// Backgrounds are drawn below other children and the title above them.
//
// Touch: a press inside an enabled button that is running and visible (with all its ancestors)
// claims the touch and highlights the button; the highlight follows the finger in and out; a
// release inside sends TouchUpInside once, a release outside TouchUpOutside.
class Button : public Node {
  public:
    using Handler = std::function<void(Ref* sender, ControlEvent event)>;

    static Button* create();
    // A text button; null when the font cannot be had.
    static Button* create(const std::string& title, const std::string& fontFile, float fontSize);
    // Either may be null.
    static Button* create(Label* title, Scale9Sprite* background);

    ~Button() override;

    bool init() override;
    bool initWithLabelAndBackground(Label* title, Scale9Sprite* background);

    void setTitleLabel(Label* title);
    Label* getTitleLabel() const { return title_; }
    // Ignored without a title label.
    void setTitle(const std::string& title);
    // "" without a title label.
    std::string getTitle() const;

    // Null removes the state's background. A sprite that already has another parent is refused.
    void setBackgroundSpriteForState(Scale9Sprite* sprite, ControlState state);
    Scale9Sprite* getBackgroundSpriteForState(ControlState state) const;
    // The background shown now, or null.
    Scale9Sprite* getBackgroundSprite() const;

    // A zero size goes back to fitting the title and the background.
    void setPreferredSize(const Size& size);
    const Size& getPreferredSize() const { return preferredSize_; }

    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    bool isHighlighted() const { return highlighted_; }
    ControlState getState() const;

    // The handler hears the events in the mask. The target only names the handler for removal;
    // it is not retained and may be null.
    void addTargetWithActionForControlEvents(Ref* target, Handler action, ControlEvent events);
    // Drops the target's handlers for those events.
    void removeTargetWithActionForControlEvents(Ref* target, ControlEvent events);
    // Calls the handlers of each event in the mask, in the order they were added.
    void sendActionsForControlEvents(ControlEvent events);

    void onEnter() override;
    void onExit() override;

  private:
    struct Entry {
        Ref* target;
        Handler action;
        ControlEvent events;
    };

    bool onTouchBegan(Touch* touch, Event* event);
    void onTouchMoved(Touch* touch, Event* event);
    void onTouchEnded(Touch* touch, Event* event);
    void onTouchCancelled(Touch* touch, Event* event);
    void setHighlighted(bool highlighted);
    void layout();

    EventListenerTouchOneByOne* listener_ = nullptr;
    Label* title_ = nullptr;                      // a child
    std::array<Scale9Sprite*, 3> backgrounds_{};  // children
    std::vector<Entry> handlers_;
    Size preferredSize_;
    bool enabled_ = true;
    bool highlighted_ = false;
    bool pressed_ = false;
};

}  // namespace engine
