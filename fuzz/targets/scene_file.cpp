// Scene files (JSON node trees) read into nodes on the headless backend, the pictures the seeds
// name drawn into the scratch folder. The game's own classes (named "...Layer" and "...Sprite", as
// the format asks) stand in as plain layers and sprites, so its scene files are read whole.

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "SceneStandIns.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scenefile/NodeLoaderLibrary.h"
#include "engine/scenefile/SceneFileReader.h"
#include "headless/HeadlessBackend.h"

namespace {

using json = nlohmann::json;

// These are the image names the seeds use, so a seed naming another image needs it added here. The
// menu's ball_1.png is given as a frame, not an image, and has no picture in this list.
constexpr const char* kPictures[] = {"splash_background.png", "button_play.png", "switch_on.png",
                                     "switch_off.png",        "button.png",      "panel.png"};

// Both the seed maker and the fuzz entry call this first, as either may be the first to run. The
// static's initialiser runs once in the process, so later calls cost nothing and each input shares
// the same backend and pictures. The backend is not deleted here and lives until the process ends.
void setUp() {
    static engine::headless::HeadlessBackend* backend = [] {
        sorvel::fuzz::quietLogs();
        auto* made = new engine::headless::HeadlessBackend();
        sorvel::fuzz::useScratchFolderForResources();
        for (const char* name : kPictures) {
            sorvel::fuzz::writeScratchPicture(name, 24, 16, 180);
        }
        return made;
    }();
    (void)backend;
}

// In nlohmann's brace lists, a list made up entirely of pairs that start with a string becomes an
// object, and any other list becomes an array. So the outer braces give an object with three keys,
// while {"50%", "50%"} stays an array of two strings.
json picture(const char* image) {
    return {{"class", "Sprite"}, {"image", image}, {"position", {"50%", "50%"}}};
}

}  // namespace

std::vector<std::string> sorvel::fuzz::fuzzSeeds() {
    setUp();
    const json label = {{"class", "Label"},     {"text", "Sorvel"},    {"font", "arial.ttf"},
                        {"fontSize", 30},       {"corner", "topLeft"}, {"position", {"50%", 80}},
                        {"alignment", "center"}};
    const json bitmap = {{"class", "BitmapFontLabel"},
                         {"text", "1250"},
                         {"font", "score.fnt"},
                         {"width", 120},
                         {"alignment", "right"}};
    // The menu covers both forms of item picture: "normal" is a plain file name, "selected" an
    // object naming a frame. The toggle's "items" is an array of two one-key objects, so
    // selectedIndex 1 is the second of them, switch_off.png.
    const json menu = {
        {"class", "Menu"},
        {"size", {"100%", "100%"}},
        {"children",
         {{{"class", "MenuItemImage"},
           {"member", "itemPlay"},
           {"normal", "button_play.png"},
           {"selected", {{"frame", "ball_1.png"}}},
           {"callback", "onPlayClicked"}},
          {{"class", "MenuItemToggle"},
           {"items", {{{"normal", "switch_on.png"}}, {{"normal", "switch_off.png"}}}},
           {"selectedIndex", 1}}}}};
    const json button = {{"class", "Button"},
                         {"title", "Undo"},
                         {"font", "arial.ttf"},
                         {"fontSize", 14},
                         {"backgrounds", {{"normal", "button.png"}}},
                         {"insets", {4, 4, 8, 8}},
                         {"size", {90, 30}},
                         {"events", {"touchUpInside", "touchDown"}}};
    const json nine = {{"class", "Scale9Sprite"},
                       {"image", "panel.png"},
                       {"insets", {2, 2, 4, 4}},
                       {"size", {"80%", 40}}};
    // The root nests the other samples two levels deep, under a node with a scale, rotation,
    // opacity, colour, negative z and tag, so that one seed carries those properties along with
    // the node classes built above.
    const json root = {{"class", "Layer"},
                       {"children",
                        {picture("splash_background.png"),
                         {{"class", "Node"},
                          {"member", "nodeContent"},
                          {"size", {"100%", "100%"}},
                          {"scale", {1, 0.5}},
                          {"rotation", 90},
                          {"opacity", 128},
                          {"color", {255, 0, 0}},
                          {"z", -1},
                          {"tag", 7},
                          {"children", {label, bitmap, menu, button, nine}}}}}};
    // The same tree is given compact and indented by two spaces, so the fuzzer has both layouts to
    // mutate, and a lone node gives it a very short valid start.
    return {root.dump(), root.dump(2), json{{"class", "Node"}}.dump()};
}

std::vector<std::string> sorvel::fuzz::fuzzResourceSeeds() {
    return {"interfaces/*.json"};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    setUp();
    // A library of its own each time, so the stand-ins of one input do not pile up.
    engine::NodeLoaderLibrary* library = engine::NodeLoaderLibrary::create();
    sorvel::fuzz::addSceneStandIns(json::parse(data, data + size, nullptr, false), library);
    engine::SceneFileReader* reader = engine::SceneFileReader::create(library);
    // The reader gets the raw bytes, malformed or not, and does its own parsing. Its result is not
    // checked, so this target finds crashes and failed checks inside the reader, not wrong trees.
    reader->readNodeGraphFromData(data, size, "Fuzzed.json");
    engine::resetLogOnce();
    // Draining comes last, after the final use of the library and the reader, so that autoreleased
    // objects of one input do not pile up over a long run.
    engine::AutoreleasePool::current().drain();
    return 0;
}
