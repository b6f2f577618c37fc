#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Scene.h"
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
        if (entry.path().extension() != ".json") {
            continue;
        }
        ++files;
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        log.clear();
        engine::Scene* scene = SceneFileUtils::sharedUtils()->openScene(name.c_str());
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(log.countPrefix("SceneFileReader:"), 0) << testing::PrintToString(log.texts());
        EXPECT_EQ(log.countPrefix("Assert failed"), 0) << testing::PrintToString(log.texts());
        EXPECT_EQ(log.countPrefix("BaseLayer:"), 0) << testing::PrintToString(log.texts());
        ASSERT_EQ(scene->getChildrenCount(), 2u);
        EXPECT_EQ(scene->getChildren().at(1)->getContentSize(), director()->getWinSize());
    }
    EXPECT_GE(files, 2);
}

TEST_F(SceneFilesTest, TheHighScoresScreenIsAPlainLayerOfItsFile) {
    ASSERT_TRUE(launch());
    engine::Scene* scene = HighScoresLayer::scene();
    ASSERT_NE(scene, nullptr);
    auto* screen = dynamic_cast<HighScoresLayer*>(scene->getChildren().at(1));
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(find("labelEmpty", scene), nullptr);
    EXPECT_NE(HighScoresLayer::create(), nullptr);
}

}  // namespace
