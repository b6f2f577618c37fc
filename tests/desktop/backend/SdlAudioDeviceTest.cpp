/*
 * Plays small WAV files through the audio engine and then asks the SDL device what is sounding.
 * The fixture writes the files into a temporary folder and makes it the resource root, so the
 * tests can name them without a path. The tests run on SDL's dummy audio driver, except the last,
 * which names a driver that does not exist to see the game carry on without sound.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "SdlFixture.h"
#include "engine/audio/AudioEngine.h"
#include "engine/io/FileUtils.h"
#include "sdl/SdlAudioDevice.h"

namespace sorvel::test {
namespace {

// A short mono WAV of a square wave.
void writeWav(const std::string& path, int milliseconds) {
    const std::uint32_t rate = 22050;
    // Multiplying before dividing keeps fractions of a second: 100 ms gives 2205 samples. The
    // product fits 32 bits up to about 194 seconds.
    const std::uint32_t samples = rate * static_cast<std::uint32_t>(milliseconds) / 1000;
    std::vector<unsigned char> data;
    // WAV stores numbers low byte first; shifting writes them so whatever the byte order of the
    // host.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            data.push_back(static_cast<unsigned char>(v >> (8 * i)));
        }
    };
    auto u16 = [&](std::uint16_t v) {
        data.push_back(static_cast<unsigned char>(v));
        data.push_back(static_cast<unsigned char>(v >> 8));
    };
    data.insert(data.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size counts what follows it: 4 bytes for WAVE, 24 for the format chunk, 8 for the
    // data header, then two bytes a sample.
    u32(36 + samples * 2);
    data.insert(data.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    data.insert(data.end(), {'d', 'a', 't', 'a'});
    u32(samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i) {
        // Fifty samples low and fifty high make a period of 100, about 220 Hz. The cast keeps the
        // two's complement bits of -8000.
        u16((i / 50) % 2 != 0 ? 8000 : static_cast<std::uint16_t>(-8000));
    }
    // A failed ASSERT leaves only this helper; the caller goes on.
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeDataToFile(data, path));
}

class SdlAudioTest : public SdlFixture {
  protected:
    void SetUp() override {
        SdlFixture::SetUp();
        engine::FileUtils::getInstance()->setResourceRoot(folder.path());
        // Seconds long, so that even a sound that does not loop is still playing when a test
        // looks.
        writeWav(folder.file("beep.wav"), 2000);
        writeWav(folder.file("tune.wav"), 3000);
    }
    engine::sdl::SdlAudioDevice* device() { return backend->getAudio(); }
    engine::AudioEngine* audio() { return engine::AudioEngine::getInstance(); }
};

TEST_F(SdlAudioTest, EffectsPlayWithTheirIdsAndStop) {
    const int looped = audio()->playEffect("beep.wav", true, 1.0f, -0.5f, 0.8f);
    const int once = audio()->playEffect("beep.wav", false, 1.0f, 1.0f, 0.2f);
    ASSERT_GT(looped, 0);
    ASSERT_TRUE(device()->isOpen());
    EXPECT_EQ(device()->playingEffects(), (std::vector<int>{looped, once}));
    audio()->stopEffect(looped);
    EXPECT_EQ(device()->playingEffects(), (std::vector<int>{once}));
    audio()->stopAllEffects();
    EXPECT_TRUE(device()->playingEffects().empty());
}

TEST_F(SdlAudioTest, MusicPausesResumesAndStops) {
    audio()->playBackgroundMusic("tune.wav", true);
    EXPECT_TRUE(device()->isMusicPlaying());
    audio()->pauseBackgroundMusic();
    EXPECT_TRUE(device()->isMusicPaused());
    EXPECT_FALSE(device()->isMusicPlaying());
    audio()->resumeBackgroundMusic();
    EXPECT_TRUE(device()->isMusicPlaying());
    audio()->stopBackgroundMusic();
    EXPECT_FALSE(device()->isMusicPlaying());
    EXPECT_FALSE(device()->isMusicPaused());
}

TEST_F(SdlAudioTest, MissingOrBrokenFilesPlayNothing) {
    EXPECT_EQ(audio()->playEffect("nothing.wav"), 0);
    ASSERT_TRUE(
        engine::FileUtils::getInstance()->writeStringToFile("not a sound", folder.file("bad.wav")));
    audio()->playEffect("bad.wav");
    audio()->playEffect("bad.wav");
    audio()->playBackgroundMusic("bad.wav");
    EXPECT_TRUE(device()->playingEffects().empty());
    EXPECT_FALSE(device()->isMusicPlaying());
    // Once as an effect, once as music; not again on the second try.
    EXPECT_EQ(log.countPrefix("SdlAudioDevice: cannot load"), 2);
}

TEST_F(SdlAudioTest, ShutdownReleasesTheMixerAndALaterPlayOpensItAgain) {
    audio()->playEffect("beep.wav", true);
    audio()->end();
    // The effect loops, so it cannot have run out by itself: the list is empty because of end().
    EXPECT_TRUE(device()->playingEffects().empty());
    EXPECT_GT(audio()->playEffect("beep.wav", true), 0);
    EXPECT_EQ(device()->playingEffects().size(), 1u);
}

class SdlWithoutSoundCard : public SdlFixture {
  protected:
    // The driver is the third argument, so the usual window size has to be spelled out before it.
    SdlWithoutSoundCard() : SdlFixture(320, 480, "no-such-driver") {}
};

TEST_F(SdlWithoutSoundCard, RunsSilentAndSaysSoOnce) {
    engine::FileUtils::getInstance()->setResourceRoot(folder.path());
    writeWav(folder.file("beep.wav"), 100);
    auto* audio = engine::AudioEngine::getInstance();
    // Six requests over three frames, and still a single message in the log.
    for (int i = 0; i < 3; ++i) {
        audio->playEffect("beep.wav");
        audio->playBackgroundMusic("beep.wav", true);
        backend->runFrame(1.0f / 60.0f);
    }
    EXPECT_TRUE(backend->getAudio()->isSilent());
    EXPECT_EQ(log.countPrefix("SdlAudioDevice: no audio device"), 1);
}

}  // namespace
}  // namespace sorvel::test
