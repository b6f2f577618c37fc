/*
 * Checks when picture memory is given back: whole textures dropped from the cache, and pixels let
 * go by a texture that can decode them again from its file. The fixture writes its pictures to a
 * temporary folder and makes that the resource root, so tests load them by bare name through the
 * shared cache. Whether a picture is unused depends on who holds a reference, so the order of
 * retain, release and pool drain matters. TearDown empties the cache and restores the root, since
 * both singletons outlive a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/io/FileUtils.h"
#include "engine/media/Image.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Sprite.h"
#include "headless/HeadlessBackend.h"
#include "headless/TemporaryFolder.h"
#include "support/LogCapture.h"

namespace {

using engine::TextureCache;

// Pictures in a resource folder of their own: a.png, b.png, c.png of 4 x 2 pixels, each a
// different grey.
class TextureMemoryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        savedRoot = files->getResourceRoot();
        files->setResourceRoot(folder.path());
        unsigned char grey = 40;
        for (const char* name : {"a.png", "b.png", "c.png"}) {
            engine::Image image;
            // 4 x 2 pixels of four bytes make the 32. The greys are 40, 120 and 200; the last
            // addition wraps around and is not read.
            ASSERT_TRUE(image.initWithRawData(4, 2, std::vector<unsigned char>(32, grey)));
            ASSERT_TRUE(image.saveToFile(folder.file(name)));
            grey += 80;
        }
    }
    void TearDown() override {
        // The tests share the same file names, so a texture left in the cache could be found by
        // the next test in place of its own picture.
        cache->removeAll();
        engine::AutoreleasePool::current().drain();
        files->setResourceRoot(savedRoot);
    }

    engine::FileUtils* files = engine::FileUtils::getInstance();
    TextureCache* cache = TextureCache::getInstance();
    engine::headless::TemporaryFolder folder{false};
    std::string savedRoot;
    sorvel::test::LogCapture log;
};

TEST_F(TextureMemoryTest, OnlyPicturesNothingElseHoldsAreDropped) {
    engine::Texture* held = cache->addImage("a.png");
    held->retain();
    cache->addImage("b.png");
    engine::Sprite* sprite = engine::Sprite::create("c.png");
    // Keeps the sprite, and through it c.png, past the drain, which drops the pool's reference.
    sprite->retain();
    engine::AutoreleasePool::current().drain();

    EXPECT_EQ(cache->removeUnusedTextures(), 1u);
    EXPECT_NE(cache->getTextureForKey("a.png"), nullptr);
    EXPECT_EQ(cache->getTextureForKey("b.png"), nullptr);
    EXPECT_NE(cache->getTextureForKey("c.png"), nullptr);
    sprite->release();
    held->release();
    // The sprite was the last to hold c.png and the test the last to hold a.png, so now both go.
    EXPECT_EQ(cache->removeUnusedTextures(), 2u);
    EXPECT_EQ(cache->getCount(), 0u);
}

// A switch of scenes lets the pictures only the old scene showed go, once it has settled; the
// pictures of a scene kept below the running one stay.
TEST_F(TextureMemoryTest, ASettledSceneSwitchDropsThePicturesOfTheSceneThatWent) {
    engine::headless::HeadlessBackend backend;
    engine::Director* director = engine::Director::getInstance();
    auto sceneShowing = [](const char* picture) {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::Sprite::create(picture));
        return scene;
    };
    director->runWithScene(sceneShowing("a.png"));
    director->runFrame(1.0f / 60.0f);
    director->pushScene(sceneShowing("b.png"));
    director->runFrame(1.0f / 60.0f);
    // Takes the place of the top scene only, so the one showing a.png stays below it. The frame
    // that follows lets the switch settle.
    director->replaceScene(sceneShowing("c.png"));
    director->runFrame(1.0f / 60.0f);

    EXPECT_NE(cache->getTextureForKey("a.png"), nullptr) << "the scene below is still there";
    EXPECT_EQ(cache->getTextureForKey("b.png"), nullptr) << "the replaced scene is gone";
    EXPECT_NE(cache->getTextureForKey("c.png"), nullptr);
    director->reset();
}

TEST_F(TextureMemoryTest, PixelsLetGoAreDecodedAgainFromTheFile) {
    engine::Texture* texture = cache->addImage("b.png");
    ASSERT_NE(texture, nullptr);
    // A copy of its own, to compare with after the texture has let its pixels go.
    const std::vector<unsigned char> before = texture->getPixels();
    EXPECT_TRUE(texture->releasePixels());
    EXPECT_FALSE(texture->holdsPixels());
    // The size is asked for while the pixels are gone, so it cannot depend on them; getPixels then
    // brings them back.
    EXPECT_EQ(texture->getPixelWidth(), 4);
    EXPECT_EQ(texture->getPixelHeight(), 2);
    EXPECT_EQ(texture->getPixels(), before);
    EXPECT_TRUE(texture->holdsPixels());
}

TEST_F(TextureMemoryTest, PixelsWithoutAFileAreKept) {
    engine::Image image;
    ASSERT_TRUE(image.initWithRawData(2, 2, std::vector<unsigned char>(16, 7)));
    engine::Texture* texture = engine::Texture::createWithImage(std::move(image));
    // This texture was made from memory, so pixels let go could not be decoded again, and the call
    // refuses with false.
    EXPECT_FALSE(texture->releasePixels());
    EXPECT_EQ(texture->getPixels(), std::vector<unsigned char>(16, 7));
}

TEST_F(TextureMemoryTest, AFileGoneMeanwhileGivesAnEmptyPictureAndOneLogLine) {
    engine::Texture* texture = cache->addImage("a.png");
    ASSERT_NE(texture, nullptr);
    // The pixels have to go first, or getPixels would have no need of the file.
    texture->releasePixels();
    ASSERT_TRUE(files->removeFile(folder.file("a.png")));
    EXPECT_TRUE(texture->getPixels().empty());
    // Asked twice, so that the single log line shows a failed decode is not reported on each call.
    EXPECT_TRUE(texture->getPixels().empty());
    EXPECT_EQ(log.countPrefix("Texture: cannot decode"), 1);
}

}  // namespace
