#pragma once

#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "engine/io/FileUtils.h"
#include "engine/media/Image.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/ui/Sprite.h"

namespace sorvel::test {

// The frame names of the ball sprite sheet for one colour, in the order the game uses them.
inline std::string ballFrame(int color) {
    return "ball_" + std::to_string(color) + ".png";
}
inline std::string selectedFrame(int color, int j) {
    return "sel_" + std::to_string(color) + "_" + std::to_string(j) + ".png";
}
inline std::string explodeFrame(int color, int i) {
    return "exp_" + std::to_string(color) + std::to_string(i) + ".png";
}

// Every frame the balls use, colour by colour.
inline std::vector<std::string> ballSheetFrames() {
    std::vector<std::string> names;
    for (int color = 1; color <= 7; ++color) {
        names.push_back(ballFrame(color));
        for (int j = 1; j <= 8; ++j) {
            names.push_back(selectedFrame(color, j));
        }
        for (int i = 2; i <= 8; ++i) {
            names.push_back(explodeFrame(color, i));
        }
    }
    return names;
}

// A small stand-in for the ball sprite sheet: every frame a square of its own in one image,
// written into `folder` and loaded into the frame cache.
inline bool loadBallSheet(const std::string& folder, int framePixels = 8) {
    const std::vector<std::string> names = ballSheetFrames();
    const int columns = 16;
    const int rows = static_cast<int>(names.size() + columns - 1) / columns;
    const int width = columns * framePixels;
    const int height = rows * framePixels;
    engine::Image image;
    if (!image.initWithRawData(width, height,
                               std::vector<unsigned char>(std::size_t(width * height * 4), 200)) ||
        !image.saveToFile(folder + "/test-balls.png")) {
        return false;
    }
    engine::ValueMap frames;
    for (std::size_t k = 0; k < names.size(); ++k) {
        engine::ValueMap frame;
        frame.set("x", static_cast<int>(k % columns) * framePixels);
        frame.set("y", static_cast<int>(k / columns) * framePixels);
        frame.set("w", framePixels);
        frame.set("h", framePixels);
        frames.set(names[k], engine::Value(frame));
    }
    engine::ValueMap sheet;
    sheet.set("texture", "test-balls.png");
    sheet.set("frames", engine::Value(frames));
    const std::string path = folder + "/test-balls.plist";
    return engine::FileUtils::getInstance()->writeValueMapToFile(sheet, path) &&
           engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(path);
}

// The name of the frame a sprite shows: "" for none, "?" for one not of the sheet.
inline std::string shownFrame(const engine::Sprite* sprite) {
    if (sprite == nullptr || sprite->getSpriteFrame() == nullptr) {
        return "";
    }
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    for (const std::string& name : ballSheetFrames()) {
        if (cache->getSpriteFrameByName(name) == sprite->getSpriteFrame()) {
            return name;
        }
    }
    return "?";
}

}  // namespace sorvel::test
