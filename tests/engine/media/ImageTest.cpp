/*
 * Checks how images are decoded and encoded, how textures are cached and released, and how much
 * memory a damaged or padded PNG may cost. The fixture tests work with files in a temporary
 * resource folder, with the caches emptied after each one. The last two tests assemble PNG files
 * byte by byte from putBigEndian, putChunk and pngHeader. They decode them in a child process
 * under a memory cap, so that an oversized allocation ends the child and not the test run, and the
 * child's exit code carries the verdict.
 */
#include <gtest/gtest.h>

#include <png.h>
#include <sys/stat.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/media/Image.h"
#include "engine/media/Texture.h"
#include "engine/media/TextureCache.h"
#include "headless/TemporaryFolder.h"
#include "support/LogCapture.h"
#include "support/MemoryCap.h"

namespace {

using engine::FileUtils;
using engine::Image;
using engine::TextureCache;

// A 3 x 2 image whose pixels all differ, so flipped rows or swapped channels show.
Image sampleImage() {
    // Pixel i has red 40 * i and alpha 255 - 30 * i. The last one, i = 5, gets red 200 and alpha
    // 105, so no value leaves the range of a byte.
    std::vector<unsigned char> rgba;
    for (int i = 0; i < 6; ++i) {
        rgba.insert(rgba.end(), {static_cast<unsigned char>(40 * i), 10, 200,
                                 static_cast<unsigned char>(255 - 30 * i)});
    }
    Image image;
    EXPECT_TRUE(image.initWithRawData(3, 2, rgba));
    return image;
}

// Makes a PNG of two grey pixels with libpng itself, since Image is given RGBA and another colour
// type is wanted here.
std::vector<unsigned char> grayPng() {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = 2;
    image.height = 1;
    image.format = PNG_FORMAT_GRAY;
    const unsigned char pixels[] = {0, 128};
    png_alloc_size_t size = 0;
    // This libpng macro takes the image itself, not its address, and stores the needed size in its
    // second argument. The real write below then fills a buffer of that size and updates size to
    // the bytes used, to which the vector is trimmed.
    EXPECT_NE(png_image_write_get_memory_size(image, size, 0, pixels, 0, nullptr), 0);
    std::vector<unsigned char> out(size);
    EXPECT_NE(png_image_write_to_memory(&image, out.data(), &size, 0, pixels, 0, nullptr), 0);
    out.resize(size);
    return out;
}

class MediaFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        savedRoot = FileUtils::getInstance()->getResourceRoot();
        FileUtils::getInstance()->setResourceRoot(folder.path());
        // Clears the record of messages logged once, so the count for a missing image does not
        // depend on the tests that ran before.
        engine::resetLogOnce();
    }
    // The cache gives up its textures first and the pool is drained after that, so references held
    // by either are gone before the next test. The resource root is shared and goes back to its
    // old value.
    void TearDown() override {
        TextureCache::getInstance()->removeAll();
        engine::AutoreleasePool::current().drain();
        FileUtils::getInstance()->setResourceRoot(savedRoot);
    }

    engine::headless::TemporaryFolder folder{false};
    std::string savedRoot;
};

TEST_F(MediaFiles, PngRoundTripKeepsEveryPixel) {
    const Image original = sampleImage();
    ASSERT_TRUE(original.saveToFile(folder.file("sample.png")));
    Image decoded;
    ASSERT_TRUE(decoded.initWithImageFile("sample.png"));
    EXPECT_EQ(decoded.getWidth(), 3);
    EXPECT_EQ(decoded.getHeight(), 2);
    EXPECT_EQ(decoded.getData(), original.getData());
    // Pixel (2, 1) is number 1 * 3 + 2 = 5 of the sample. Its red is still 200 at alpha 105, so
    // colours are not multiplied by alpha, which would give about 82.
    EXPECT_EQ(decoded.getPixel(2, 1), (std::array<unsigned char, 4>{200, 10, 200, 105}));
}

TEST_F(MediaFiles, OtherColourTypesBecomeRgba) {
    const std::vector<unsigned char> png = grayPng();
    Image image;
    ASSERT_TRUE(image.initWithImageData(png.data(), png.size()));
    EXPECT_EQ(image.getPixel(0, 0), (std::array<unsigned char, 4>{0, 0, 0, 255}));
    // The grey value is copied into red, green and blue. The source has no alpha, so the pixel
    // counts as opaque.
    EXPECT_EQ(image.getPixel(1, 0), (std::array<unsigned char, 4>{128, 128, 128, 255}));
}

TEST_F(MediaFiles, BadDataIsRefused) {
    const auto png = sampleImage().encodePng().value();
    // Half of a real PNG still begins with a valid signature and header, so it is the body that
    // must be found incomplete. The garbage fails at the signature, and the empty vector has no
    // bytes at all.
    const std::vector<unsigned char> truncated(png.begin(), png.begin() + png.size() / 2);
    const std::vector<unsigned char> garbage(100, 0x42);
    sorvel::test::LogCapture log;
    for (const auto& bytes : {truncated, garbage, std::vector<unsigned char>{}}) {
        Image image;
        EXPECT_FALSE(image.initWithImageData(bytes.data(), bytes.size()));
        EXPECT_FALSE(image.isValid());
    }
    Image image;
    // 2 x 2 pixels need 2 * 2 * 4 = 16 bytes, so 15 are one too few.
    EXPECT_FALSE(image.initWithRawData(2, 2, std::vector<unsigned char>(15)));
    EXPECT_FALSE(image.initWithImageFile("absent.png"));
}

TEST_F(MediaFiles, TextureCacheLoadsOncePerFileAndLogsAMissingImageOnce) {
    ASSERT_TRUE(FileUtils::getInstance()->isDirectoryExist(folder.path()));
    ::mkdir(folder.file("art").c_str(), 0755);
    ASSERT_TRUE(sampleImage().saveToFile(folder.file("art/ball.png")));
    FileUtils::getInstance()->setSearchPaths({"art"});
    TextureCache* cache = TextureCache::getInstance();

    engine::Texture* texture = cache->addImage("ball.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelWidth(), 3);
    EXPECT_EQ(texture->getPath(), folder.file("art/ball.png"));
    // The short name was found through the search path "art". The full path leads to the same file
    // and must give the same texture, so the cache still counts one entry.
    EXPECT_EQ(cache->addImage(folder.file("art/ball.png")), texture);
    EXPECT_EQ(cache->getTextureForKey("ball.png"), texture);
    EXPECT_EQ(cache->getCount(), 1u);

    sorvel::test::LogCapture log;
    EXPECT_EQ(cache->addImage("missing.png"), nullptr);
    EXPECT_EQ(cache->addImage("missing.png"), nullptr);
    EXPECT_EQ(log.count("TextureCache: image not found: missing.png"), 1);

    ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile("not a png", folder.file("bad.png")));
    // The file exists but is no PNG. That is a different failure from a missing file, with the
    // same null result.
    EXPECT_EQ(cache->addImage("bad.png"), nullptr);

    // The pool is drained and the cache emptied so that neither still holds the ball texture.
    // Exactly one live object fewer means that the texture is gone and that the failed loads left
    // nothing behind in the cache.
    const std::size_t live = engine::Ref::liveObjectCount();
    engine::AutoreleasePool::current().drain();
    cache->removeAll();
    EXPECT_EQ(engine::Ref::liveObjectCount(), live - 1);
    // The fixture restores the resource root but not the search paths, so they are cleared here.
    FileUtils::getInstance()->setSearchPaths({});
}

TEST_F(MediaFiles, TheReleaseHookSeesTexturesABackendUploaded) {
    std::vector<unsigned> released;
    // The hook captures the local vector by reference. It has to be removed before this function
    // returns, or a texture destroyed later would write into a dead object.
    engine::Texture::setReleaseHook(
        [&](engine::Texture& texture) { released.push_back(texture.getId()); });
    engine::Texture* uploaded = engine::Texture::createWithImage(sampleImage());
    engine::Texture* untouched = engine::Texture::createWithImage(sampleImage());
    ASSERT_NE(uploaded, nullptr);
    ASSERT_NE(untouched, nullptr);
    EXPECT_NE(uploaded->getId(), untouched->getId());
    int handle = 0;
    // Any non-null pointer marks the texture as uploaded. The other texture keeps no handle, and
    // the hook must not be called for it.
    uploaded->backendHandle = &handle;
    // The id is copied now because draining the pool destroys the texture.
    const unsigned id = uploaded->getId();
    engine::AutoreleasePool::current().drain();
    engine::Texture::setReleaseHook({});
    EXPECT_EQ(released, std::vector<unsigned>{id});
    EXPECT_EQ(engine::Texture::createWithImage(Image()), nullptr);
}

// PNG stores its integers with the highest byte first: 13 becomes 00 00 00 0D.
void putBigEndian(std::vector<unsigned char>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<unsigned char>(value >> shift));
    }
}

// A chunk with its declared length (which need not match the bytes) and a correct CRC.
void putChunk(std::vector<unsigned char>& out, const char* type,
              const std::vector<unsigned char>& body, std::uint32_t declaredLength) {
    putBigEndian(out, declaredLength);
    // The CRC of a PNG chunk covers the type and the body but not the length. Keeping it correct
    // means a file is judged by its contents or declared length and not turned away for a bad
    // checksum.
    std::vector<unsigned char> typed(type, type + 4);
    typed.insert(typed.end(), body.begin(), body.end());
    out.insert(out.end(), typed.begin(), typed.end());
    putBigEndian(out, static_cast<std::uint32_t>(::crc32(0, typed.data(), typed.size())));
}

// Returns the first 33 bytes of a file: 8 of signature, then an IHDR chunk with 4 for the length,
// 4 for the type, 13 for the body and 4 for the CRC. The size checks below and the cut at byte 33
// build on this.
std::vector<unsigned char> pngHeader(std::uint32_t width, std::uint32_t height) {
    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<unsigned char> header;
    putBigEndian(header, width);
    putBigEndian(header, height);
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
    putChunk(png, "IHDR", header, 13);
    return png;
}

// A few dozen bytes must not make the decoder allocate what they cannot fill.
TEST(ImageData, TinyFilesDeclaringHugeContentsAreRefusedCheaply) {
    // 41 bytes: a chunk that declares 1 GiB with nothing behind it.
    std::vector<unsigned char> hugeChunk = pngHeader(16, 16);
    putBigEndian(hugeChunk, 1u << 30);
    hugeChunk.insert(hugeChunk.end(), {'I', 'D', 'A', 'T'});
    // 33 bytes of signature and header, 4 of length and 4 of type. The size is asserted so that a
    // change to the helpers cannot quietly alter what is tested.
    ASSERT_EQ(hugeChunk.size(), 41u);

    // 68 bytes: 16384 x 16384 pixels declared, a scrap of image data.
    std::vector<unsigned char> hugeImage = pngHeader(16384, 16384);
    putChunk(hugeImage, "IDAT", {0x78, 0x9C, 0x63, 0x60, 0x00, 0x00, 0x00, 0x02, 0x00, 0x01, 0x00},
             11);
    putChunk(hugeImage, "IEND", {}, 0);
    // 33 for the header, 12 + 11 for IDAT and 12 for the empty IEND. Decoded to RGBA, the declared
    // picture would take 16384 * 16384 * 4 bytes, which is 1 GiB.
    ASSERT_EQ(hugeImage.size(), 68u);

    // Larger than a texture can be, even with the data to fill it.
    std::vector<unsigned char> tooWide = pngHeader(Image::kMaxFileSide + 1, 1);
    putChunk(tooWide, "IDAT", std::vector<unsigned char>(64, 0), 64);
    putChunk(tooWide, "IEND", {}, 0);

    // 41 bytes: a text chunk cut after its type, declaring 1 GiB, as the file's last chunk.
    std::vector<std::vector<unsigned char>> cutText;
    for (const char* type : {"zTXt", "tEXt", "iTXt", "iCCP"}) {
        std::vector<unsigned char> png = pngHeader(1, 1);
        putBigEndian(png, 1u << 30);
        png.insert(png.end(), type, type + 4);
        cutText.push_back(png);
    }
    ASSERT_EQ(cutText.front().size(), 41u);

    // These are pointers into the vectors above, so cutText must not grow once its elements have
    // been added to the list.
    std::vector<const std::vector<unsigned char>*> files = {&hugeChunk, &hugeImage, &tooWide};
    for (const auto& png : cutText) {
        files.push_back(&png);
    }
    for (const auto* png : files) {
        // The statement runs in a child process, which keeps the cap away from the other tests.
        // Exit code 0 means the file was refused, 1 that it was accepted and 2 that the cap could
        // not be set. The cap is 256 MiB, well below the 1 GiB that some of these files declare,
        // so trying to reserve that much fails.
        EXPECT_EXIT(
            {
                if (!sorvel::test::capMemoryGrowth(std::size_t{256} << 20)) {
                    std::_Exit(2);
                }
                Image image;
                std::_Exit(image.initWithImageData(png->data(), png->size()) ? 1 : 0);
            },
            ::testing::ExitedWithCode(0), "")
            << png->size() << " bytes";
    }
}

// Whole chunks that say nothing about the pixels (texts, a colour profile, a chunk of some
// other program) are no reason to allocate: a picture with 40 MiB of comments still shows
// within 24 MiB.
TEST(ImageData, AncillaryChunksCannotMakeTheDecoderAllocate) {
    Image pixel;
    ASSERT_TRUE(pixel.initWithRawData(1, 1, {10, 20, 30, 255}));
    const std::vector<unsigned char> plain = *pixel.encodePng();

    std::vector<std::vector<unsigned char>> files;
    for (const char* type : {"tEXt", "iCCP", "prVt"}) {
        // A keyword ended by a zero byte is how both tEXt and iCCP bodies begin. Filling up with
        // 'x' brings the body to exactly 40 MiB, and the length declared below is the true one, so
        // unlike the files above these are complete.
        std::vector<unsigned char> body = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0};
        body.resize(std::size_t{40} << 20, 'x');
        std::vector<unsigned char> png(plain.begin(), plain.begin() + 33);  // signature, IHDR
        putChunk(png, type, body, static_cast<std::uint32_t>(body.size()));
        // The large chunk sits between IHDR and the rest of the plain file, so the decoder has to
        // get past it before it reaches the pixels.
        png.insert(png.end(), plain.begin() + 33, plain.end());
        files.push_back(png);
    }
    for (const auto& png : files) {
        // Here the file must be accepted: exit code 0 needs a successful decode and the blue value
        // 30 of the original pixel. The 24 MiB cap is smaller than the 40 MiB body, so the chunk
        // has to be skipped without being held in memory. A failure message names the chunk type,
        // found at bytes 37 to 40, after the 33 header bytes and the 4 of length.
        EXPECT_EXIT(
            {
                if (!sorvel::test::capMemoryGrowth(std::size_t{24} << 20)) {
                    std::_Exit(2);
                }
                Image image;
                const bool shown = image.initWithImageData(png.data(), png.size()) &&
                                   image.getPixel(0, 0)[2] == 30;
                std::_Exit(shown ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "")
            << std::string(png.begin() + 37, png.begin() + 41);
    }
}

}  // namespace
