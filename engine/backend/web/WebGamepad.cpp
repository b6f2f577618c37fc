/*
 * Turns the state of the browser's controllers into key events by comparing each poll with the one
 * before. poll takes a snapshot, queues the changes of each connected pad with the standard
 * mapping, and keeps what is held in pads_ under the pad's index. Other pads go through forget,
 * which queues the missing releases. The connection callbacks only log.
 */
#include "web/WebGamepad.h"

#include <emscripten/html5.h>

#include <cstring>

#include "engine/base/Log.h"

namespace engine::web {
namespace {

// The standard layout's button numbers, in PadButton order.
constexpr int kStandardButtons[] = {0, 1, 9, 12, 13, 14, 15, 4, 5, 3};

EM_BOOL onConnected(int type, const EmscriptenGamepadEvent* event, void*) {
    log(type == EMSCRIPTEN_EVENT_GAMEPADCONNECTED ? "WebGamepad: \"%s\" connected"
                                                  : "WebGamepad: \"%s\" disconnected",
        event->id);
    return EM_TRUE;
}

}  // namespace

WebGamepad::WebGamepad() {
    // Listening is what makes a browser report its pads at all; the state is polled.
    emscripten_set_gamepadconnected_callback(nullptr, EM_TRUE, onConnected);
    emscripten_set_gamepaddisconnected_callback(nullptr, EM_TRUE, onConnected);
}

WebGamepad::~WebGamepad() {
    emscripten_set_gamepadconnected_callback(nullptr, EM_TRUE, nullptr);
    emscripten_set_gamepaddisconnected_callback(nullptr, EM_TRUE, nullptr);
}

// Does nothing for an index without an entry, so poll can call it every frame for an empty slot.
void WebGamepad::forget(int index, std::vector<InputEvent>& events) {
    const auto found = pads_.find(index);
    if (found == pads_.end()) {
        return;
    }
    Pad& pad = found->second;
    for (std::size_t b = 0; b < pad.held.size(); ++b) {
        if (pad.held[b]) {
            queueKey(events, keyOfPadButton(static_cast<PadButton>(b)), false);
        }
    }
    // Feeds the stick's centre, as if it had been let go, before the entry is erased.
    pad.x.follow(0, events);
    pad.y.follow(0, events);
    pads_.erase(found);
}

void WebGamepad::poll(std::vector<InputEvent>& events) {
    // The count and the states below are read from this snapshot, so it must be taken first.
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) {
        return;
    }
    const int count = emscripten_get_num_gamepads();
    for (int index = 0; index < count; ++index) {
        EmscriptenGamepadEvent state;
        if (emscripten_get_gamepad_status(index, &state) != EMSCRIPTEN_RESULT_SUCCESS ||
            !state.connected || std::strcmp(state.mapping, "standard") != 0) {
            forget(index, events);
            continue;
        }
        Pad& pad = pads_[index];
        for (std::size_t b = 0; b < pad.held.size(); ++b) {
            const int number = kStandardButtons[b];
            // A pad may report fewer buttons than the table names; those count as up.
            const bool down = number < state.numButtons && state.digitalButton[number] != 0;
            if (down != pad.held[b]) {
                pad.held[b] = down;
                queueKey(events, keyOfPadButton(static_cast<PadButton>(b)), down);
            }
        }
        if (state.numAxes >= 2) {
            pad.x.follow(static_cast<float>(state.axis[0]), events);
            pad.y.follow(static_cast<float>(state.axis[1]), events);
        }
    }
    // Pads past the count went away without a word.
    while (!pads_.empty() && pads_.rbegin()->first >= count) {
        // The map is sorted by index, so the last entry is the highest; forget erases it, which
        // ends the loop.
        forget(pads_.rbegin()->first, events);
    }
}

}  // namespace engine::web
