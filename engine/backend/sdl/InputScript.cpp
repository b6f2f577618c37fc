/*
 * Reads a text script into steps sorted by frame and replays them through SDL. load reads the file
 * and hands its text to parse, which checks each command and its arguments; play relies on that
 * check and converts and looks up words without testing them again. next_ marks the first step not
 * yet played, so play is to be called with rising frame numbers, and parse starts over from the
 * beginning. The push helpers fill in a zeroed event, leaving the fields they do not set at 0.
 */
#include "sdl/InputScript.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <map>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/io/FileUtils.h"
#include "sdl/SdlBackend.h"

namespace engine::sdl {
namespace {

// Arguments each command takes: numbers, or one word.
const std::map<std::string, int> kNumberArguments = {
    {"down", 2},     {"move", 2},    {"up", 2},         {"click", 2},        {"resize", 2},
    {"minimize", 0}, {"restore", 0}, {"focus-lost", 0}, {"focus-gained", 0}, {"quit", 0},
};

const std::map<std::string, SDL_Keycode> kKeys = {
    {"escape", SDLK_ESCAPE}, {"backspace", SDLK_BACKSPACE},
    {"return", SDLK_RETURN}, {"space", SDLK_SPACE},
    {"tab", SDLK_TAB},       {"left", SDLK_LEFT},
    {"right", SDLK_RIGHT},   {"up", SDLK_UP},
    {"down", SDLK_DOWN},     {"h", SDLK_h},
};

// A game controller's buttons, as "pad NAME".
const std::map<std::string, SDL_GameControllerButton> kPadButtons = {
    {"a", SDL_CONTROLLER_BUTTON_A},
    {"b", SDL_CONTROLLER_BUTTON_B},
    {"start", SDL_CONTROLLER_BUTTON_START},
    {"up", SDL_CONTROLLER_BUTTON_DPAD_UP},
    {"down", SDL_CONTROLLER_BUTTON_DPAD_DOWN},
    {"left", SDL_CONTROLLER_BUTTON_DPAD_LEFT},
    {"right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
    {"y", SDL_CONTROLLER_BUTTON_Y},
};

// Accepts a decimal int that takes up the whole word: "-5" passes, while "12a", "+5" and a value
// too large for int fail. from_chars stops at the first character it cannot use without reporting
// an error, hence the check of end.
bool isNumber(const std::string& word) {
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return error == std::errc() && end == word.data() + word.size();
}

// Meant for words that passed isNumber; for a word that is no number the result is 0.
int number(const std::string& word) {
    int value = 0;
    std::from_chars(word.data(), word.data() + word.size(), value);
    return value;
}

// SDL uses 0 for no window, so events can be built before a window exists.
Uint32 windowId(SdlBackend& backend) {
    return backend.getWindow() != nullptr ? SDL_GetWindowID(backend.getWindow()) : 0;
}

void pushButton(SdlBackend& backend, Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.windowID = windowId(backend);
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
}

void pushMotion(SdlBackend& backend, int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = windowId(backend);
    // The left button counts as held, so the motion reads as a drag even if the script sent no
    // "down" before it.
    event.motion.state = SDL_BUTTON_LMASK;
    event.motion.x = x;
    event.motion.y = y;
    SDL_PushEvent(&event);
}

void pushPadButton(Uint32 type, SDL_GameControllerButton button) {
    SDL_Event event{};
    event.type = type;
    event.cbutton.button = static_cast<Uint8>(button);
    event.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&event);
}

void pushKey(SdlBackend& backend, Uint32 type, SDL_Keycode key) {
    SDL_Event event{};
    event.type = type;
    event.key.windowID = windowId(backend);
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    // Derived from the current keyboard layout, so the key and the scancode in the event agree.
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    SDL_PushEvent(&event);
}

void pushWindowEvent(SdlBackend& backend, SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = windowId(backend);
    event.window.event = static_cast<Uint8>(id);
    SDL_PushEvent(&event);
}

}  // namespace

bool InputScript::load(const std::string& path) {
    const auto data = FileUtils::getInstance()->getDataFromFile(path);
    // An unreadable file leaves the steps of an earlier load in place, whereas a wrong line makes
    // parse empty them.
    if (!data) {
        logError("InputScript: cannot read %s", path.c_str());
        return false;
    }
    return parse(std::string(data->begin(), data->end()));
}

bool InputScript::parse(const std::string& text) {
    steps_.clear();
    next_ = 0;
    std::istringstream lines(text);
    int lineNumber = 0;
    for (std::string line; std::getline(lines, line);) {
        ++lineNumber;
        // Without a '#', find gives npos and substr keeps the whole line. The shortened line is
        // also what the error message shows.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::vector<std::string> parts;
        for (std::string word; words >> word;) {
            parts.push_back(word);
        }
        // Blank and comment-only lines are passed over after being counted, so the line number in
        // an error matches the file.
        if (parts.empty()) {
            continue;
        }
        Step step;
        // The size is tested first, since parts[0] and parts[1] are read on the strength of it.
        // "10 click 5 7" becomes frame 10, command click and arguments 5 and 7; "-1 quit" fails
        // for its negative frame.
        bool valid = parts.size() >= 2 && isNumber(parts[0]) && number(parts[0]) >= 0;
        if (valid) {
            step.frame = static_cast<unsigned long long>(number(parts[0]));
            step.command = parts[1];
            step.arguments.assign(parts.begin() + 2, parts.end());
            // Commands in the table take exactly that many integers: "5 resize 640" fails for
            // having one instead of two, while "5 down -3 20" passes, as coordinates may be
            // negative.
            if (const auto found = kNumberArguments.find(step.command);
                found != kNumberArguments.end()) {
                valid = static_cast<int>(step.arguments.size()) == found->second &&
                        std::all_of(step.arguments.begin(), step.arguments.end(), isNumber);
            } else if (step.command == "key") {
                valid = step.arguments.size() == 1 && kKeys.contains(step.arguments[0]);
            } else if (step.command == "pad") {
                valid = step.arguments.size() == 1 && kPadButtons.contains(step.arguments[0]);
            } else if (step.command == "type") {
                // One word a step; each character is typed as a key would type it.
                valid = step.arguments.size() == 1 &&
                        step.arguments[0].size() < sizeof(SDL_TextInputEvent::text);
            } else if (step.command == "screenshot") {
                valid = step.arguments.size() == 1;
            } else {
                valid = false;
            }
        }
        if (!valid) {
            logError("InputScript: line %d is not a step: %s", lineNumber, line.c_str());
            // One wrong line rejects the whole script, so half of one is never played.
            steps_.clear();
            return false;
        }
        steps_.push_back(std::move(step));
    }
    // Lines may stand in any order in the file. The stable sort keeps steps of the same frame as
    // written, so "5 down 1 1" followed by "5 up 1 1" stays a press and then a release.
    std::stable_sort(steps_.begin(), steps_.end(),
                     [](const Step& a, const Step& b) { return a.frame < b.frame; });
    return true;
}

void InputScript::play(unsigned long long frame, SdlBackend& backend) {
    // Comparing with <= also catches steps whose frame was passed over: with steps at 3 and 5,
    // play(6) after play(2) delivers both, in order. Advancing next_ makes each step go out once.
    for (; next_ < steps_.size() && steps_[next_].frame <= frame; ++next_) {
        const Step& step = steps_[next_];
        const std::vector<std::string>& a = step.arguments;
        const std::string& c = step.command;
        // A click matches here and again at "up" below, giving a press and then a release at one
        // point.
        if (c == "down" || c == "click") {
            pushButton(backend, SDL_MOUSEBUTTONDOWN, number(a[0]), number(a[1]));
        }
        if (c == "move") {
            pushMotion(backend, number(a[0]), number(a[1]));
        }
        if (c == "up" || c == "click") {
            pushButton(backend, SDL_MOUSEBUTTONUP, number(a[0]), number(a[1]));
        }
        if (c == "key") {
            // The lookup cannot throw for parsed steps, as parse admits only names found in the
            // map.
            const SDL_Keycode key = kKeys.at(a[0]);
            pushKey(backend, SDL_KEYDOWN, key);
            pushKey(backend, SDL_KEYUP, key);
        }
        if (c == "type") {
            for (const char32_t character : utf8::decode(a[0])) {
                SDL_Event event{};
                event.type = SDL_TEXTINPUT;
                event.text.windowID = windowId(backend);
                std::string typed;
                utf8::append(typed, character);
                // Each event carries one character and its terminating zero, hence the + 1; a word
                // of three characters gives three events.
                std::memcpy(event.text.text, typed.c_str(), typed.size() + 1);
                SDL_PushEvent(&event);
            }
        }
        if (c == "pad") {
            pushPadButton(SDL_CONTROLLERBUTTONDOWN, kPadButtons.at(a[0]));
            pushPadButton(SDL_CONTROLLERBUTTONUP, kPadButtons.at(a[0]));
        }
        if (c == "resize") {
            // Changes the window itself instead of pushing an event, so the real size and what SDL
            // reports about it agree.
            SDL_SetWindowSize(backend.getWindow(), number(a[0]), number(a[1]));
        }
        if (c == "minimize") {
            pushWindowEvent(backend, SDL_WINDOWEVENT_MINIMIZED);
        }
        if (c == "restore") {
            pushWindowEvent(backend, SDL_WINDOWEVENT_RESTORED);
        }
        if (c == "focus-lost") {
            pushWindowEvent(backend, SDL_WINDOWEVENT_FOCUS_LOST);
        }
        if (c == "focus-gained") {
            pushWindowEvent(backend, SDL_WINDOWEVENT_FOCUS_GAINED);
        }
        if (c == "screenshot") {
            // Handed to the backend at once, so the request does not wait behind events already in
            // the queue.
            backend.requestScreenshot(a[0]);
        }
        if (c == "quit") {
            SDL_Event event{};
            event.type = SDL_QUIT;
            SDL_PushEvent(&event);
        }
    }
}

}  // namespace engine::sdl
