/*
 * Turns the command line into a DesktopOptions value or an error message. parse() walks the
 * arguments once from left to right, handling plain flags first and then options that take the
 * next argument as their value, which small helpers check strictly. It stops at the first error.
 * The rule that ties two options together is checked after the loop, so they may come in either
 * order, and a repeated option overwrites its earlier value.
 */
#include "desktop/system/DesktopOptions.h"

#include <charconv>
#include <limits>

namespace desktop {
namespace {

constexpr int kMaxSide = 16384;

// from_chars stops at the first character that does not fit, so the end check is what demands a
// whole number: "12" passes, while "12a", " 12" and "+12" fail, as does a number too large for the
// type.
template <class Number>
bool readNumber(const std::string& text, Number& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// Splits at the first 'x': "800x600" gives 800 and 600, while "800x600x2" fails because "600x2" is
// not wholly a number. The outputs may be changed even on failure; parse() then discards the
// options.
bool readSize(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    return x != std::string::npos && readNumber(text.substr(0, x), width) &&
           readNumber(text.substr(x + 1), height) && width > 0 && height > 0 && width <= kMaxSide &&
           height <= kMaxSide;
}

}  // namespace

const char* DesktopOptions::usage() {
    return "usage: sorvel [options]\n"
           "  --size WxH          window size in points (default 432x768)\n"
           "  --seed N            seed the balls with N instead of the time\n"
           "  --frames N          run N frames of 1/60 s, then exit\n"
           "  --screenshot FILE   with --frames: write the last frame as a PNG\n"
           "  --resources DIR     the generated resource folder (default: beside the program)\n"
           "  --script FILE       replay input (mouse, keys, window) from FILE\n"
           "  --verify FILE       play the replay FILE headlessly and say whether it holds\n"
           "  --verbose           print every diagnostic here, not only warnings and errors\n"
           "  --help              this text\n"
           "Mouse: click or tap. Keys: Escape or Backspace goes back, arrows and Enter or Space\n"
           "play on the board. Saves and the log file sorvel.log live in $XDG_DATA_HOME/sorvel\n"
           "(~/.local/share/sorvel).\n";
}

std::optional<DesktopOptions> DesktopOptions::parse(int argc, const char* const* argv,
                                                    std::string& error) {
    DesktopOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help" || option == "-h") {
            options.help = true;
            continue;
        }
        if (option == "--verbose") {
            options.verbose = true;
            continue;
        }
        // A new option with a value needs an entry here and its own branch below, because the
        // final else stores whatever is left as the script.
        const bool takesValue = option == "--size" || option == "--seed" || option == "--frames" ||
                                option == "--screenshot" || option == "--resources" ||
                                option == "--script" || option == "--verify";
        if (!takesValue) {
            error = "unknown option " + option;
            return std::nullopt;
        }
        if (i + 1 >= argc) {
            error = option + " needs a value";
            return std::nullopt;
        }
        // The next argument is taken whatever it looks like, so "--seed --verbose" fails as a bad
        // seed.
        const std::string value = argv[++i];
        bool valid = !value.empty();
        if (option == "--size") {
            valid = readSize(value, options.width, options.height);
        } else if (option == "--seed") {
            long seed = 0;
            valid = readNumber(value, seed);
            options.seed = seed;
        } else if (option == "--frames") {
            valid = readNumber(value, options.frames) && options.frames > 0;
        } else if (option == "--screenshot") {
            options.screenshot = value;
        } else if (option == "--resources") {
            options.resources = value;
        } else if (option == "--verify") {
            options.verify = value;
        } else {
            options.script = value;
        }
        if (!valid) {
            error = "bad value for " + option + ": " + value;
            return std::nullopt;
        }
    }
    // A count of 0 here means --frames was not given, since the loop refuses zero and negative
    // counts.
    if (!options.screenshot.empty() && options.frames == 0) {
        error = "--screenshot needs --frames";
        return std::nullopt;
    }
    return options;
}

}  // namespace desktop
