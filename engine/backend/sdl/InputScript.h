#pragma once

#include <string>
#include <vector>

namespace engine::sdl {

class SdlBackend;

// A list of input to replay through SDL's own event queue, so the game sees it exactly as it
// would see a player's. One step a line, "<frame> <command> [arguments]", frames counted from
// 0; '#' starts a comment. Points are window points (SDL's mouse coordinates).
//
//   down X Y | move X Y | up X Y | click X Y      the left mouse button
//   key NAME                                      escape, backspace, return, space, tab,
//                                                 left, right, up, down: pressed and released
//   type WORD                                     each character typed, as SDL's text input
//   pad NAME                                      a game controller's a, b, start, up, down,
//                                                 left, right: pressed and released
//   resize W H                                    the window's new size in points
//   minimize | restore | focus-lost | focus-gained
//   screenshot FILE                               PNG of that frame
//   quit                                          as closing the window
class InputScript {
  public:
    struct Step {
        unsigned long long frame = 0;
        std::string command;
        std::vector<std::string> arguments;
    };

    // False, with a log line naming the line, when the file cannot be read or a line is wrong.
    bool load(const std::string& path);
    bool parse(const std::string& text);

    // Pushes every step of the frame into SDL's event queue (screenshots go to the backend).
    void play(unsigned long long frame, SdlBackend& backend);

    const std::vector<Step>& steps() const { return steps_; }

  private:
    std::vector<Step> steps_;
    std::size_t next_ = 0;
};

}  // namespace engine::sdl
