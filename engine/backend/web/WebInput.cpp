/*
 * Collects the page's pointer, key and Back input as InputEvents until the engine asks for them.
 * Pointer calls arrive through an exported C function and the listening pointer, keys through the
 * browser callbacks with the instance as their data. Both end in pending_, which pollEvents hands
 * over and empties before it adds the gamepads' events.
 */
#include "web/WebInput.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstring>

#include "common/CanvasPoint.h"
#include "common/TextEntryKeys.h"
#include "engine/base/Utf8.h"
#include "engine/scene/Director.h"
#include "engine/scene/View.h"
#include "web/WebLibrary.h"

namespace engine::web {
namespace {

using Kind = InputEvent::Kind;

// The exported pointer function carries no instance, so it finds the most recently constructed one
// here.
WebInput* listening = nullptr;

// EM_TRUE makes Emscripten cancel the browser's own action for the key, so the result of key
// decides whether the page still sees it.
EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* event, void* data) {
    return static_cast<WebInput*>(data)->key(event->key, type == EMSCRIPTEN_EVENT_KEYDOWN,
                                             event->repeat != 0, event->shiftKey != 0,
                                             event->ctrlKey != 0 || event->metaKey != 0)
               ? EM_TRUE
               : EM_FALSE;
}

// Names are compared exactly, case included, which is why the letter is listed twice. An unlisted
// name gives None.
KeyCode keyCodeOf(const char* name) {
    static const struct {
        const char* name;
        KeyCode code;
    } table[] = {
        {"Escape", KeyCode::Back},
        {"Backspace", KeyCode::Back},
        {"ArrowLeft", KeyCode::LeftArrow},
        {"ArrowRight", KeyCode::RightArrow},
        {"ArrowUp", KeyCode::UpArrow},
        {"ArrowDown", KeyCode::DownArrow},
        {"Enter", KeyCode::Enter},
        {" ", KeyCode::Space},
        {"Tab", KeyCode::Tab},
        {"Pause", KeyCode::Pause},
        {"ContextMenu", KeyCode::Menu},
        {"h", KeyCode::Hint},
        {"H", KeyCode::Hint},
    };
    for (const auto& entry : table) {
        if (std::strcmp(entry.name, name) == 0) {
            return entry.code;
        }
    }
    return KeyCode::None;
}

}  // namespace

// The page's pointer path: kind 0 pressed, 1 moved, 2 released, 3 cancelled (the browser took
// the pointer away), 4 the mouse moved with no button down (it hides the keyboard focus); the
// position as the event and the canvas's box on the page give it.
extern "C" EMSCRIPTEN_KEEPALIVE void sorvelWebPointer(int kind, double clientX, double clientY,
                                                      double boxLeft, double boxTop,
                                                      double boxWidth, double boxHeight,
                                                      int pixelsWide, int pixelsHigh) {
    // Indexed by kind, so the order must match the page's numbers; the check below keeps the index
    // in range.
    static constexpr Kind kKinds[] = {Kind::TouchBegan, Kind::TouchMoved, Kind::TouchEnded,
                                      Kind::TouchCancelled, Kind::PointerMoved};
    if (listening == nullptr || kind < 0 || kind > 4) {
        return;
    }
    const Point pixel =
        canvasPixelOf(Point(static_cast<float>(clientX), static_cast<float>(clientY)),
                      Rect(static_cast<float>(boxLeft), static_cast<float>(boxTop),
                           static_cast<float>(boxWidth), static_cast<float>(boxHeight)),
                      Size(static_cast<float>(pixelsWide), static_cast<float>(pixelsHigh)));
    listening->pointer(kKinds[kind], pixel.x, pixel.y);
}

WebInput::WebInput(const char* canvasSelector) {
    listening = this;
    sorvelWebPointerInit(canvasSelector);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
}

WebInput::~WebInput() {
    sorvelWebPointerStop();
    // A newer instance may have taken over the pointer, and must keep it.
    if (listening == this) {
        listening = nullptr;
    }
    emscripten_html5_remove_all_event_listeners();
}

// Positions are converted on arrival, with the view of that moment; without a view the event is
// dropped. Every event has touch id 0, so the page's pointer acts as a single finger.
void WebInput::pointer(InputEvent::Kind kind, float pixelX, float pixelY) {
    const View* view = Director::getInstance()->getView();
    if (view == nullptr) {
        return;
    }
    InputEvent event;
    event.kind = kind;
    event.touchId = 0;
    event.location = view->convertFramePointToDesign(Point(pixelX, pixelY));
    pending_.push_back(event);
}

bool WebInput::key(const char* name, bool pressed, bool repeat, bool shift, bool command) {
    KeyCode code = keyCodeOf(name);
    if (code == KeyCode::Tab && shift) {
        code = KeyCode::BackTab;
    }
    // With Ctrl or Meta down a key is a shortcut, not text: Ctrl+V must not type a v.
    if (Director::getInstance()->isTextEntry() && !command) {
        if (std::strcmp(name, "Backspace") == 0) {
            // Each repeat of a held Backspace erases again. The release is swallowed as well, so
            // no Back event comes out of it during text entry.
            if (pressed) {
                InputEvent erase;
                erase.kind = Kind::TextErased;
                pending_.push_back(erase);
            }
            return true;
        }
        // A key's name is the character it types, or a word ("Shift", "Dead") when it types none.
        if (utf8::decode(name).size() == 1) {
            if (pressed) {
                InputEvent typed;
                typed.kind = Kind::TextTyped;
                typed.text = name;
                pending_.push_back(typed);
            }
            // Plain characters end here, on release too. A key with a code for which
            // typesWhileTextEntry is false goes on, and gives a key event besides its text.
            if (code == KeyCode::None || typesWhileTextEntry(code)) {
                return true;
            }
        }
    }
    if (code == KeyCode::None) {
        // Left to the browser, so its own shortcuts keep working.
        return false;
    }
    // A held back key goes back once.
    if (!(repeat && code == KeyCode::Back)) {
        // Other keys queue a further KeyPressed for each repeat.
        InputEvent event;
        event.kind = pressed ? Kind::KeyPressed : Kind::KeyReleased;
        event.key = code;
        pending_.push_back(event);
    }
    // Swallowed, so Backspace does not leave the page and the arrows do not scroll it.
    return true;
}

// Queues the release along with the press, since this call stands for the whole key stroke.
void WebInput::backKey() {
    InputEvent event;
    event.key = KeyCode::Back;
    event.kind = Kind::KeyPressed;
    pending_.push_back(event);
    event.kind = Kind::KeyReleased;
    pending_.push_back(event);
}

// Appends to the caller's list, in order of arrival, with the gamepads' changes last. Clearing
// pending_ makes each event arrive once.
void WebInput::pollEvents(std::vector<InputEvent>& events) {
    events.insert(events.end(), pending_.begin(), pending_.end());
    pending_.clear();
    gamepads_.poll(events);
}

}  // namespace engine::web
