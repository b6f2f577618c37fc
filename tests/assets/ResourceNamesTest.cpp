/*
 * Proves that resource names resolve against the built tree, drawing them from a hand-kept list,
 * from the strings of the scene JSON files and from quoted literals in the game's sources. The
 * list must resolve through the search paths alone, while the two scans also accept frames of the
 * ball sheet. The scene scan reads the source files, not their copies in the tree, and also checks
 * that bitmap-font labels have a glyph for each character.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "GeneratedTree.h"
#include "engine/base/Utf8.h"
#include "engine/media/BitmapFont.h"
#include "engine/media/SpriteFrameCache.h"
#include "storage/AudioManager.h"

namespace {

namespace fs = std::filesystem;
using sorvel::test::GeneratedTree;

// The whole string has to be a bare file name: "board.png" counts, while "ui/board.png" and a
// sentence that merely contains a name do not.
bool isResourceName(const std::string& text) {
    static const std::regex kResource(R"(^[^/\\]+\.(png|fnt|plist|ttf|mp3|wav)$)");
    return std::regex_match(text, kResource);
}

class ResourceNames : public GeneratedTree {
  protected:
    // A file through the search paths, or a frame of the ball sheet as the game loads it.
    bool found(const std::string& name) {
        if (!files->fullPathForFilename(name).empty()) {
            return true;
        }
        auto* frames = engine::SpriteFrameCache::getInstance();
        // Reached only when the search paths miss. The load result is not checked here, as the
        // frame lookup below decides the answer.
        frames->addSpriteFramesWithFile("ball-hd.plist");
        return frames->getSpriteFrameByName(name) != nullptr;
    }

    // A bitmap-font label's text from a scene file, every character in its font.
    void expectGlyphs(const std::string& font, const std::string& text, const std::string& scene) {
        const engine::BitmapFont* parsed = engine::BitmapFont::get(font);
        // A failed ASSERT leaves just this helper, so the calling test goes on with the next node.
        // ASSERT also needs the helper to return void.
        ASSERT_NE(parsed, nullptr) << font << " in " << scene;
        // Decoding first makes a character of several UTF-8 bytes one lookup, not one per byte.
        for (char32_t c : engine::utf8::decode(text)) {
            EXPECT_NE(parsed->getGlyph(c), nullptr)
                << "U+" << std::hex << static_cast<unsigned>(c) << " of \"" << text << "\" in "
                << scene << " is not in " << font;
        }
    }
};

// The files the screens, the board, the start-up and the audio name.
TEST_F(ResourceNames, EveryFileTheGameNamesExists) {
    std::vector<std::string> names = {
        "ball-hd.plist",
        "bg_board.png",
        "board.png",
        "arial.ttf",
        "load-time-font.fnt",
        "button_play.png",
        "button_play_pressed.png",
        "button_load.png",
        "button_load_pressed.png",
        "button_daily.png",
        "button_daily_pressed.png",
        "button_slot.png",
        "button_empty.png",
        "save_title.png",
        "settings_on_1.png",
        "settings_on_2.png",
        "settings_off_1.png",
        "settings_off_2.png",
        "settings_connect_1.png",
        "settings_connect_2.png",
        "settings_connect_3.png",
        "settings_disconnect_1.png",
        "settings_disconnect_2.png",
        "settings_google_play.png",
    };
    // Each mode needs two pictures, for example mode_move.png and mode_move_2.png.
    for (const char* mode : {"move", "time", "action", "endless"}) {
        names.push_back(std::string("mode_") + mode + ".png");
        names.push_back(std::string("mode_") + mode + "_2.png");
    }
    for (int i = 1; i <= 10; ++i) {
        names.push_back("logo_" + std::to_string(i) + ".png");
    }
    // The audio arrays end with a null pointer, which is all that stops these loops.
    for (const char* const* file = kSfxResources; *file != nullptr; ++file) {
        names.push_back(*file);
    }
    for (const char* const* file = kAudioResources; *file != nullptr; ++file) {
        names.push_back(*file);
    }
    for (const std::string& name : names) {
        // Asks the search paths directly instead of found(), so a sheet frame of the same name
        // would not satisfy the list.
        EXPECT_FALSE(files->fullPathForFilename(name).empty()) << name;
    }
}

// Every file name a scene file mentions, wherever in the file it stands.
TEST_F(ResourceNames, EveryFileTheSceneFilesNameExists) {
    const fs::path scenes = fs::path(SORVEL_SOURCE_DIR) / "Resources" / "interfaces";
    if (!fs::is_directory(scenes)) {
        GTEST_SKIP() << "no scene files yet";
    }
    for (const auto& entry : fs::directory_iterator(scenes)) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        const std::string copy = "interfaces/" + entry.path().filename().string();
        EXPECT_TRUE(files->isFileExist(copy)) << copy << " was not copied into the tree";
        std::ifstream in(entry.path());
        // With exceptions turned off, malformed JSON comes back as a discarded value, which the
        // next line turns into a failure naming the file.
        const nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(scene.is_discarded()) << entry.path();
        // Depth-first walk with its own stack. The pointers refer into scene, which must stay
        // alive and unchanged until the stack is empty.
        std::vector<const nlohmann::json*> pending = {&scene};
        while (!pending.empty()) {
            const nlohmann::json* node = pending.back();
            pending.pop_back();
            // value() throws on anything but an object, so is_object() has to be tested first.
            if (node->is_object() && node->value("class", "") == "BitmapFontLabel") {
                expectGlyphs(node->value("font", ""), node->value("text", ""),
                             entry.path().filename().string());
            }
            if (node->is_string() && isResourceName(node->get<std::string>())) {
                EXPECT_TRUE(found(node->get<std::string>()))
                    << node->get<std::string>() << " named in " << entry.path().filename();
            }
            if (node->is_structured()) {
                // Iterating an object yields its values, so a file name used as a key is not
                // checked.
                for (const nlohmann::json& child : *node) {
                    pending.push_back(&child);
                }
            }
        }
    }
}

// Resource names written in the game's sources, so a screen added later cannot forget one. A
// name with printf fields must match at least one generated file; the ball frames are checked
// one by one elsewhere.
TEST_F(ResourceNames, EveryFileTheGameSourcesNameExists) {
    // The custom delimiter is needed because the pattern itself contains a parenthesis followed by
    // a quote. Group 1 is the name without its quotes; literals with a slash do not match.
    static const std::regex kQuoted(R"re("([A-Za-z0-9_ %.-]+\.(png|fnt|plist|ttf|mp3|wav))")re");
    std::set<std::string> names;
    const fs::path classes = fs::path(SORVEL_SOURCE_DIR) / "Classes";
    for (const auto& entry : fs::recursive_directory_iterator(classes)) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".cpp" && extension != ".h") {
            continue;
        }
        std::ifstream in(entry.path());
        // The match iterators point into this string, so it has to be a named object that outlives
        // the loop. Quoted names in source comments are collected too.
        const std::string text{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
        for (auto it = std::sregex_iterator(text.begin(), text.end(), kQuoted);
             it != std::sregex_iterator(); ++it) {
            names.insert((*it)[1].str());
        }
    }
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        if (name.find('%') == std::string::npos) {
            EXPECT_TRUE(found(name)) << name;
            continue;
        }
        // The name is about to serve as a format string with int arguments, so each % must be
        // followed directly by d; "%s" and "%02d" both stop the test.
        const std::regex kOnlyNumbers(R"(([^%]|%d)*)");
        ASSERT_TRUE(std::regex_match(name, kOnlyNumbers)) << name << ": only %d fields expand";
        bool any = false;
        // Tries up to 121 pairs and stops at the first hit. With a single %d, snprintf ignores b,
        // so the same name is tried eleven times before a moves on.
        for (int a = 0; a <= 10 && !any; ++a) {
            for (int b = 0; b <= 10 && !any; ++b) {
                char expanded[256];
                std::snprintf(expanded, sizeof expanded, name.c_str(), a, b);
                any = found(expanded);
            }
        }
        EXPECT_TRUE(any) << name << " matches no generated file";
    }
}

}  // namespace
