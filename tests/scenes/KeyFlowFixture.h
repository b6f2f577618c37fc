#pragma once

#include <string>

#include "engine/events/ControllerKeys.h"
#include "engine/events/KeyCode.h"
#include "engine/ui/FocusRing.h"
#include "scenes/ScreenFlowFixture.h"

namespace sorvel::test {

// Flow tests that drive the screens by keys: each screen's focus ring, found by its name.
class KeyFlowFixture : public ScreenFlowFixture {
  protected:
    using KeyCode = engine::KeyCode;

    engine::FocusRing* ring() const {
        engine::Node* shown = screen();
        return shown != nullptr ? findAs<engine::FocusRing>("focusRing", shown) : nullptr;
    }
    // The name of the control with the shown focus, "" when the ring is hidden.
    std::string focused() const {
        engine::FocusRing* r = ring();
        if (r == nullptr || !r->isShowing() || r->getFocused() == nullptr) {
            return "";
        }
        return r->getFocused()->getName();
    }
    // Only the keys a game controller makes (D-pad, A, B, Y, Start, the shoulders): a flow that
    // passes so is one a player with a controller can go through.
    void useControllerKeysOnly() { controllerOnly = true; }
    static bool isControllerKey(KeyCode code) {
        using engine::PadButton;
        for (PadButton button : {PadButton::A, PadButton::B, PadButton::Start, PadButton::Up,
                                 PadButton::Down, PadButton::Left, PadButton::Right,
                                 PadButton::LeftShoulder, PadButton::RightShoulder, PadButton::Y}) {
            if (engine::keyOfPadButton(button) == code) {
                return true;
            }
        }
        return false;
    }

    void key(KeyCode code, int times = 1) {
        if (controllerOnly && !isControllerKey(code)) {
            ADD_FAILURE() << "key " << static_cast<int>(code) << " is not a controller's";
            return;
        }
        for (int i = 0; i < times; ++i) {
            headless().pressKey(code);
            runFrames(1);
        }
    }
    // Tabs through the screen until the named control has the focus; false after a full round.
    bool focusOn(const std::string& name) {
        if (focused().empty()) {
            key(KeyCode::Tab);  // only shows the ring
        }
        for (int i = 0; i < 40 && focused() != name; ++i) {
            key(KeyCode::Tab);
        }
        return focused() == name;
    }
    // Focus, Enter, and the slide that follows.
    void pressControl(const std::string& name) {
        ASSERT_TRUE(focusOn(name)) << name;
        key(KeyCode::Enter);
        advance(kSlide);
    }

    // The question a destructive press opened, confirmed from the keys: the first arrow shows
    // the dialog's ring on the safe answer, the second moves it to the verb, Enter presses it.
    void confirmByKeys() {
        key(KeyCode::RightArrow, 2);
        key(KeyCode::Enter);
        advance(kSlide);
    }

    bool controllerOnly = false;
};

}  // namespace sorvel::test
