/*
 * Queues engine input events in the order SDL delivers them and hands them over in bulk when
 * polled. handle() sorts an event by type: mouse positions pass through queueTouch(), keys through
 * keyOf(), and what is left goes to the controllers, which append to the same queue. The
 * touchDown_ flag ties press, move, release and cancelTouch() together, so a touch that began gets
 * at most one ending.
 */
#include "sdl/SdlInput.h"

#include "common/TextEntryKeys.h"
#include "engine/scene/Director.h"

namespace engine::sdl {

// Works on the keycode alone, which follows the keyboard layout. Modifiers are left to handle(),
// so Shift+Tab leaves here as Tab.
KeyCode SdlInput::keyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK:
            return KeyCode::Back;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Enter;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_MENU:
        case SDLK_APPLICATION:
            return KeyCode::Menu;
        case SDLK_PAUSE:
            return KeyCode::Pause;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_h:
            return KeyCode::Hint;
        default:
            return KeyCode::None;
    }
}

void SdlInput::queueTouch(InputEvent::Kind kind, float x, float y) {
    InputEvent event;
    event.kind = kind;
    event.touchId = 0;
    event.location = toDesign_(x, y);
    // Remembered because cancelTouch() has no mouse position of its own to report.
    lastTouch_ = event.location;
    pending_.push_back(event);
}

bool SdlInput::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            // A second press during a touch would begin touch 0 twice; it is swallowed, as are the
            // other buttons.
            if (event.button.button != SDL_BUTTON_LEFT || touchDown_) {
                return true;
            }
            touchDown_ = true;
            // Keeps the release coming when the drag leaves the window.
            SDL_CaptureMouse(SDL_TRUE);
            queueTouch(InputEvent::Kind::TouchBegan, static_cast<float>(event.button.x),
                       static_cast<float>(event.button.y));
            return true;
        case SDL_MOUSEMOTION:
            queueTouch(touchDown_ ? InputEvent::Kind::TouchMoved : InputEvent::Kind::PointerMoved,
                       static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            return true;
        case SDL_MOUSEBUTTONUP:
            // After cancelTouch() the real release may still arrive; touchDown_ is false by then,
            // so no TouchEnded follows the TouchCancelled.
            if (event.button.button != SDL_BUTTON_LEFT || !touchDown_) {
                return true;
            }
            touchDown_ = false;
            SDL_CaptureMouse(SDL_FALSE);
            queueTouch(InputEvent::Kind::TouchEnded, static_cast<float>(event.button.x),
                       static_cast<float>(event.button.y));
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key repeats; the game wants one press per press.
            if (event.key.repeat != 0) {
                return true;
            }
            KeyCode key = keyOf(event.key.keysym.sym);
            if (key == KeyCode::Tab && (event.key.keysym.mod & KMOD_SHIFT) != 0) {
                key = KeyCode::BackTab;
            }
            if (Director::getInstance()->isTextEntry()) {
                // Asks for the SDL keycode, since keyOf() gives Back for Escape too. The release
                // is swallowed as well, so no lone KeyReleased is queued for it.
                if (event.key.keysym.sym == SDLK_BACKSPACE) {
                    if (event.type == SDL_KEYDOWN) {
                        InputEvent erase;
                        erase.kind = InputEvent::Kind::TextErased;
                        pending_.push_back(erase);
                    }
                    return true;
                }
                // A key picked out here queues nothing; the characters themselves come as
                // SDL_TEXTINPUT.
                if (typesWhileTextEntry(key)) {
                    return true;
                }
            }
            if (key != KeyCode::None) {
                InputEvent input;
                input.kind = event.type == SDL_KEYDOWN ? InputEvent::Kind::KeyPressed
                                                       : InputEvent::Kind::KeyReleased;
                input.key = key;
                pending_.push_back(input);
            }
            return true;
        }
        case SDL_TEXTINPUT:
            if (Director::getInstance()->isTextEntry()) {
                InputEvent typed;
                typed.kind = InputEvent::Kind::TextTyped;
                // The text is UTF-8, and one event can carry several characters.
                typed.text = event.text.text;
                pending_.push_back(typed);
            }
            return true;
        default:
            return controllers_.handle(event, pending_);
    }
}

void SdlInput::cancelTouch() {
    if (!touchDown_) {
        return;
    }
    touchDown_ = false;
    SDL_CaptureMouse(SDL_FALSE);
    // Built here and not by queueTouch(): lastTouch_ is already a design point and would be mapped
    // a second time.
    InputEvent event;
    event.kind = InputEvent::Kind::TouchCancelled;
    event.location = lastTouch_;
    pending_.push_back(event);
}

void SdlInput::pollEvents(std::vector<InputEvent>& events) {
    // Appends, so events the caller already holds stay in front; clearing the queue then keeps
    // them from being delivered twice.
    events.insert(events.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

}  // namespace engine::sdl
