#pragma once

#include <array>
#include <map>
#include <vector>

#include "engine/events/ControllerKeys.h"
#include "engine/events/InputSource.h"

namespace engine::web {

// Game controllers through the browser's Gamepad API, in its standard layout, as the same keys
// as the desktop's controllers. The API is polled: every frame the pads' buttons and left stick
// are read and their changes queued. A pad that goes away lets go of what it held.
class WebGamepad {
  public:
    WebGamepad();
    ~WebGamepad();
    WebGamepad(const WebGamepad&) = delete;
    WebGamepad& operator=(const WebGamepad&) = delete;

    void poll(std::vector<InputEvent>& events);

  private:
    struct Pad {
        std::array<bool, 10> held{};  // by PadButton
        StickAxis x{KeyCode::LeftArrow, KeyCode::RightArrow};
        StickAxis y{KeyCode::UpArrow, KeyCode::DownArrow};  // the API's y grows downwards
    };
    void forget(int index, std::vector<InputEvent>& events);

    std::map<int, Pad> pads_;
};

}  // namespace engine::web
