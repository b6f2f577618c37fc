#include "web/WebInput.h"

#include <emscripten/html5.h>

#include <cstring>

#include "engine/Director.h"
#include "engine/View.h"
#include "web/WebLibrary.h"

namespace engine::web {
namespace {

using Kind = InputEvent::Kind;

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void* data) {
    auto* input = static_cast<WebInput*>(data);
    if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) {
        return EM_FALSE;
    }
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            input->mouseDown = true;
            input->pointer(Kind::TouchBegan, event->targetX, event->targetY);
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            input->pointer(input->mouseDown ? Kind::TouchMoved : Kind::PointerMoved, event->targetX,
                           event->targetY);
            return EM_FALSE;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            if (input->mouseDown) {
                input->mouseDown = false;
                input->pointer(Kind::TouchEnded, event->targetX, event->targetY);
            }
            return EM_FALSE;
        default:
            return EM_FALSE;
    }
}

// One finger plays: the first that touches the canvas, until it lifts.
EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void* data) {
    auto* input = static_cast<WebInput*>(data);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& point = event->touches[i];
        if (!point.isChanged) {
            continue;
        }
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART && input->finger < 0) {
            input->finger = point.identifier;
            input->pointer(Kind::TouchBegan, point.targetX, point.targetY);
        } else if (point.identifier == input->finger) {
            if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                input->pointer(Kind::TouchMoved, point.targetX, point.targetY);
            } else if (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
                input->pointer(
                    type == EMSCRIPTEN_EVENT_TOUCHEND ? Kind::TouchEnded : Kind::TouchCancelled,
                    point.targetX, point.targetY);
                input->finger = -1;
            }
        }
    }
    // Handled here, so the browser makes no mouse events of them and does not scroll.
    return EM_TRUE;
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* event, void* data) {
    return static_cast<WebInput*>(data)->key(event->key, type == EMSCRIPTEN_EVENT_KEYDOWN,
                                             event->repeat != 0, event->shiftKey != 0)
               ? EM_TRUE
               : EM_FALSE;
}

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
    };
    for (const auto& entry : table) {
        if (std::strcmp(entry.name, name) == 0) {
            return entry.code;
        }
    }
    return KeyCode::None;
}

}  // namespace

WebInput::WebInput(const char* canvasSelector) : canvas_(canvasSelector) {
    emscripten_set_mousedown_callback(canvas_, this, EM_TRUE, onMouse);
    // Moves and releases are heard on the whole page, so a drag that leaves the canvas ends.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, onMouse);
    emscripten_set_touchstart_callback(canvas_, this, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(canvas_, this, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(canvas_, this, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(canvas_, this, EM_TRUE, onTouch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
}

WebInput::~WebInput() {
    emscripten_html5_remove_all_event_listeners();
}

void WebInput::pointer(InputEvent::Kind kind, double cssX, double cssY) {
    const View* view = Director::getInstance()->getView();
    if (view == nullptr) {
        return;
    }
    // Event coordinates are CSS pixels of the canvas; the view counts its backing pixels.
    const double scale = sorvelWebCanvasScale(canvas_);
    InputEvent event;
    event.kind = kind;
    event.touchId = 0;
    event.location = view->convertFramePointToDesign(
        Point(static_cast<float>(cssX * scale), static_cast<float>(cssY * scale)));
    pending_.push_back(event);
}

bool WebInput::key(const char* name, bool pressed, bool repeat, bool shift) {
    KeyCode code = keyCodeOf(name);
    if (code == KeyCode::Tab && shift) {
        code = KeyCode::BackTab;
    }
    if (code == KeyCode::None) {
        return false;
    }
    // A held back key goes back once.
    if (!(repeat && code == KeyCode::Back)) {
        InputEvent event;
        event.kind = pressed ? Kind::KeyPressed : Kind::KeyReleased;
        event.key = code;
        pending_.push_back(event);
    }
    // Swallowed, so Backspace does not leave the page and the arrows do not scroll it.
    return true;
}

void WebInput::backKey() {
    InputEvent event;
    event.key = KeyCode::Back;
    event.kind = Kind::KeyPressed;
    pending_.push_back(event);
    event.kind = Kind::KeyReleased;
    pending_.push_back(event);
}

void WebInput::pollEvents(std::vector<InputEvent>& events) {
    events.insert(events.end(), pending_.begin(), pending_.end());
    pending_.clear();
    gamepads_.poll(events);
}

}  // namespace engine::web
