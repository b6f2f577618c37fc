/*
 * Opens the game's scene files and a set of sample documents with the real reader and takes the
 * log as the judge: a line with one of the readers' prefixes means a fault. The log is therefore
 * cleared before each document, so that a complaint belongs to the one named in the trace. The
 * game has to be launched first in each test. The last test checks that one screen is built from
 * its file as the expected class.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

#include "engine/io/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/scenefile/NodeLoaderLibrary.h"
#include "engine/scenefile/SceneFileReader.h"
#include "scenes/HighScoresLayer.h"
#include "scenes/SceneFileUtils.h"
#include "support/GameFlowFixture.h"

namespace {

namespace fs = std::filesystem;

class SceneFilesTest : public sorvel::test::GameFlowFixture {};

// Each scene file of the game, opened as its screen's scene() does, reads without one problem.
TEST_F(SceneFilesTest, EveryGameSceneFileReadsCleanly) {
    ASSERT_TRUE(launch());
    int files = 0;
    for (const auto& entry :
         fs::directory_iterator(fs::path(SORVEL_SOURCE_DIR) / "Resources/interfaces")) {
        // Other files may lie in the folder; just the .json ones are scene files, opened by their
        // name without the extension.
        if (entry.path().extension() != ".json") {
            continue;
        }
        ++files;
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        log.clear();
        engine::Scene* scene = SceneFileUtils::sharedUtils()->openScene(name.c_str());
        // Ends the whole test, not just this round, because the checks below use the scene.
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(log.countPrefix("SceneFileReader:"), 0) << testing::PrintToString(log.texts());
        EXPECT_EQ(log.countPrefix("Assert failed"), 0) << testing::PrintToString(log.texts());
        EXPECT_EQ(log.countPrefix("BaseLayer:"), 0) << testing::PrintToString(log.texts());
        // The screen's layer is the second child, which is why index 1 is read below and has to
        // fill the window.
        ASSERT_EQ(scene->getChildrenCount(), 2u);
        EXPECT_EQ(scene->getChildren().at(1)->getContentSize(), director()->getWinSize());
    }
    // Without a lower bound the test would pass on an empty folder, where the loop checks nothing.
    EXPECT_GE(files, 2);
}

// What the schema accepts the reader reads without a complaint, so the schema check of the game's
// files vouches for them (the schema's own test shows it refuses the faulty samples).
TEST_F(SceneFilesTest, WhatTheSchemaAcceptsReadsWithoutAComplaint) {
    ASSERT_TRUE(launch());
    const std::string text = engine::FileUtils::getInstance()->getStringFromFile(
        (fs::path(SORVEL_SOURCE_DIR) / "tests/scenes/scene_file_samples.json").string());
    // With exceptions turned off a syntax error gives a discarded value, which is not an object,
    // so the next line fails instead of the parse throwing.
    const auto samples = nlohmann::json::parse(text, nullptr, false);
    ASSERT_TRUE(samples.is_object() && samples.contains("accepted"));
    ASSERT_GE(samples["accepted"].size(), 2u);
    for (const auto& document : samples["accepted"]) {
        const std::string bytes = document.dump();
        SCOPED_TRACE(bytes);
        log.clear();
        // A new reader for each sample, so nothing is carried over from the one before.
        engine::SceneFileReader* reader =
            engine::SceneFileReader::create(engine::NodeLoaderLibrary::getInstance());
        EXPECT_NE(reader->readNodeGraphFromData(bytes.data(), bytes.size(), "Sample.json"),
                  nullptr);
        for (const std::string& line : log.texts()) {
            // Which handlers exist is the screen's business, not the format's.
            EXPECT_TRUE(!line.starts_with("SceneFileReader:") ||
                        line.find("no handler for callback") != std::string::npos)
                << line;
        }
    }
}

TEST_F(SceneFilesTest, TheHighScoresScreenIsAPlainLayerOfItsFile) {
    ASSERT_TRUE(launch());
    engine::Scene* scene = HighScoresLayer::scene();
    ASSERT_NE(scene, nullptr);
    // The cast fails if the file's root was built as a plain layer and not as this class.
    auto* screen = dynamic_cast<HighScoresLayer*>(scene->getChildren().at(1));
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(find("labelEmpty", scene), nullptr);
    EXPECT_NE(HighScoresLayer::create(), nullptr);
}

}  // namespace
