// Scene files read as the game reads them: rooted in the generated resource tree with the game's
// search paths and its ball sheet loaded, so the fonts, frames and pictures a file names are the
// real ones, decoded and measured. The game's classes stand in as plain layers and sprites.

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "SceneStandIns.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/media/BitmapFont.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TrueTypeFont.h"
#include "engine/scenefile/NodeLoaderLibrary.h"
#include "engine/scenefile/SceneFileReader.h"
#include "headless/HeadlessBackend.h"

namespace {

using json = nlohmann::json;

void setUp() {
    static engine::headless::HeadlessBackend* backend = [] {
        sorvel::fuzz::quietLogs();
        const std::string& tree = sorvel::fuzz::resourceTree();
        if (tree.empty()) {
            sorvel::fuzz::fail(
                "no generated resource tree: give --resources DIR or set SORVEL_FUZZ_RESOURCES");
        }
        auto* made = new engine::headless::HeadlessBackend();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(tree);
        files->setSearchPaths({"interfaces", "sounds", "fonts", "texture-packer"});
        files->addSearchPath("resources-ipad");
        if (!engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ball-hd.plist") ||
            files->fullPathForFilename("arial.ttf").empty() ||
            files->fullPathForFilename("score-font.fnt").empty()) {
            sorvel::fuzz::fail(("no generated resources in " + tree).c_str());
        }
        // The frames are the cache's now, not the pool's.
        engine::AutoreleasePool::current().drain();
        return made;
    }();
    (void)backend;
}

}  // namespace

std::vector<std::string> sorvel::fuzz::fuzzSeeds() {
    setUp();
    const json root = {
        {"class", "GameLayer"},
        {"children",
         {{{"class", "Sprite"}, {"image", "background_game.png"}, {"position", {"50%", "50%"}}},
          {{"class", "Sprite"}, {"frame", "ball_3.png"}, {"position", {40, 40}}},
          {{"class", "Scale9Sprite"},
           {"image", "ads_background.png"},
           {"size", {"100%", 12}},
           {"insets", {1, 1, 2, 2}}},
          {{"class", "Label"}, {"text", "Sorvel"}, {"font", "arial_bold.ttf"}, {"fontSize", 24}},
          {{"class", "BitmapFontLabel"},
           {"text", "1250"},
           {"font", "score-font.fnt"},
           {"width", 120},
           {"alignment", "right"}},
          {{"class", "Menu"},
           {"children",
            {{{"class", "MenuItemImage"},
              {"normal", "button_play.png"},
              {"selected", "button_play_pressed.png"},
              {"callback", "onPlayClicked"}}}}},
          {{"class", "Button"},
           {"title", "Undo"},
           {"font", "arial.ttf"},
           {"fontSize", 14},
           {"backgrounds", {{"normal", "button_primary.png"}}},
           {"size", {90, 30}}}}}};
    return {root.dump(), root.dump(2)};
}

std::vector<std::string> sorvel::fuzz::fuzzResourceSeeds() {
    return {"interfaces/*.json"};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    setUp();
    engine::NodeLoaderLibrary* library = engine::NodeLoaderLibrary::create();
    sorvel::fuzz::addSceneStandIns(json::parse(data, data + size, nullptr, false), library);
    engine::SceneFileReader::create(library)->readNodeGraphFromData(data, size, "Fuzzed.json");
    engine::resetLogOnce();
    engine::AutoreleasePool::current().drain();
    // Every (font, size) pair a file asks for is made anew next time, so memory stays flat.
    engine::TrueTypeFont::purgeCache();
    engine::BitmapFont::purgeCache();
    return 0;
}
