// The desktop program's --script file, read as the program reads it: through FileUtils from a
// file. A script it accepts has its steps in frame order, and written back one step a line it
// reads as the same steps.

#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "sdl/InputScript.h"

namespace {

using engine::sdl::InputScript;

// Each step becomes one line of frame, command and arguments with single spaces between them:
// frame 30, "down" and the arguments 100 and 200 give "30 down 100 200". No steps give an empty
// text, which the parser must then accept as well.
std::string written(const std::vector<InputScript::Step>& steps) {
    std::string text;
    for (const InputScript::Step& step : steps) {
        text += std::to_string(step.frame) + " " + step.command;
        for (const std::string& argument : step.arguments) {
            text += " " + argument;
        }
        text += "\n";
    }
    return text;
}

bool same(const InputScript::Step& a, const InputScript::Step& b) {
    return a.frame == b.frame && a.command == b.command && a.arguments == b.arguments;
}

}  // namespace

// The first seed holds comments and a spread of commands in frame order. The second puts frame 5
// before two steps at frame 2, which gives the order check something to test, and the third is an
// empty script.
std::vector<std::string> sorvel::fuzz::fuzzSeeds() {
    return {
        "# the menu, then a move\n"
        "0 click 216 400\n"
        "30 down 100 200\n31 move 110 205\n32 up 120 210\n"
        "40 key escape\n41 key return\n42 key left # cursor\n"
        "60 resize 540 960\n70 minimize\n80 restore\n90 focus-lost\n91 focus-gained\n"
        "120 screenshot shot.png\n121 quit\n",
        "5 key space\n2 key tab\n2 click 1 1\n",
        "",
    };
}

std::vector<std::string> sorvel::fuzz::fuzzResourceSeeds() {
    return {};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    sorvel::fuzz::quietLogs();
    // Each input overwrites the same scratch file, so the folder does not grow with the number of
    // runs.
    const std::string path = sorvel::fuzz::scratchFile("fuzzed.input");
    sorvel::fuzz::writeFile(path, data, size);
    InputScript script;
    if (!script.load(path)) {
        // Refusing a script is fine, but it must leave no steps behind from the lines read before
        // the bad one, or a caller that looks at steps() could play half a script.
        if (!script.steps().empty()) {
            sorvel::fuzz::fail("a refused script kept steps");
        }
        return 0;
    }
    const std::vector<InputScript::Step>& steps = script.steps();
    // Starting at 1 lets scripts with no step or one step pass untouched. Equal frames are
    // allowed: 2, 2, 5 passes, while 5, 2 fails.
    for (std::size_t i = 1; i < steps.size(); ++i) {
        if (steps[i].frame < steps[i - 1].frame) {
            sorvel::fuzz::fail("steps out of frame order");
        }
    }
    InputScript again;
    if (!again.parse(written(steps))) {
        sorvel::fuzz::fail("an accepted script written back is refused");
    }
    // The counts must match before the loop below, which uses the indices of the first list on the
    // second.
    if (again.steps().size() != steps.size()) {
        sorvel::fuzz::fail("an accepted script written back has other steps");
    }
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (!same(again.steps()[i], steps[i])) {
            sorvel::fuzz::fail("an accepted script written back has other steps");
        }
    }
    engine::AutoreleasePool::current().drain();
    return 0;
}
