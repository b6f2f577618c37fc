/*
 * Drives the shared AudioEngine against a recording device and checks three views of each request:
 * the engine's own state, the ordered list of calls the device received, and the log. Before each
 * test the fixture builds a temporary resource root, recreates the engine and then attaches a
 * recorder, so recorded calls and state start empty. Tests act through the engine and read back
 * through the recorder, which shows both what was forwarded and what the engine swallowed. The
 * resource root and the log-once memory outlive a single test, so the fixture has to reset or
 * restore them.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "headless/RecordingAudioDevice.h"
#include "headless/TemporaryFolder.h"
#include "support/LogCapture.h"

namespace {

using engine::AudioEngine;
using engine::FileUtils;
using engine::headless::AudioCall;
using engine::headless::RecordingAudioDevice;
using State = AudioEngine::MusicState;
using Lines = std::vector<std::string>;

// A resource root with two sounds and a fresh engine with a recorder.
class AudioEngineTest : public ::testing::Test {
  protected:
    // The order matters: the root must be set and the files written before any sound is looked up,
    // and the engine must be reset before its pointer is fetched, or the pointer would refer to
    // the old instance. The recorder comes last so that it is attached to the new engine.
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        savedRoot = files->getResourceRoot();
        files->setResourceRoot(root.path());
        // The files hold plain words, not audio: the tests need them to be found, not decoded.
        ASSERT_TRUE(files->writeStringToFile("sound", root.file("hit.mp3")));
        ASSERT_TRUE(files->writeStringToFile("music", root.file("menu.mp3")));
        ASSERT_TRUE(files->writeStringToFile("music", root.file("game.mp3")));
        AudioEngine::resetInstance();
        // Missing files are reported once per name, so without this reset a name already reported
        // in the same process would stay silent and break the count of one.
        engine::resetLogOnce();
        audio = AudioEngine::getInstance();
        recorder = RecordingAudioDevice::install();
    }
    // Runs before the fixture's members are destroyed, so the shared FileUtils no longer points at
    // the temporary folder when that object goes.
    void TearDown() override {
        AudioEngine::resetInstance();
        files->setResourceRoot(savedRoot);
    }

    FileUtils* files = FileUtils::getInstance();
    engine::headless::TemporaryFolder root{false};
    std::string savedRoot;
    AudioEngine* audio = nullptr;
    // A plain pointer that the fixture never deletes. Tests that replace or remove the device do
    // not read it afterwards.
    RecordingAudioDevice* recorder = nullptr;
};

TEST_F(AudioEngineTest, MusicGoesThroughPlayPauseResumeStop) {
    audio->playBackgroundMusic("menu.mp3", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(recorder->currentMusic(), "menu.mp3");
    audio->pauseBackgroundMusic();
    EXPECT_EQ(audio->getMusicState(), State::Paused);
    EXPECT_TRUE(recorder->isMusicPaused());
    audio->pauseBackgroundMusic();  // already paused
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(recorder->isMusicPlaying());
    audio->resumeBackgroundMusic();  // already playing
    // A new track starts straight over the playing one: the expected list has no StopMusic between
    // ResumeMusic and this PlayMusic.
    audio->playBackgroundMusic("game.mp3", true);
    audio->stopBackgroundMusic();
    EXPECT_EQ(audio->getMusicState(), State::Stopped);
    // The engine remembers the last requested track after a stop, while the recorder's current
    // music becomes empty.
    EXPECT_EQ(audio->getCurrentMusic(), "game.mp3");
    EXPECT_EQ(recorder->currentMusic(), "");

    // Seven engine calls give five device calls, because the second pause and the second resume
    // change nothing and are dropped.
    EXPECT_EQ(recorder->describe(), (Lines{"PlayMusic menu.mp3", "PauseMusic", "ResumeMusic",
                                           "PlayMusic game.mp3", "StopMusic"}));
    EXPECT_TRUE(recorder->calls()[0].loop);
    // The recorder keeps the requested name for its description and the full path under the
    // resource root separately.
    EXPECT_EQ(recorder->calls()[0].path, root.file("menu.mp3"));
}

TEST_F(AudioEngineTest, RequestsThatMakeNoSenseDoNotReachTheDevice) {
    audio->pauseBackgroundMusic();
    audio->resumeBackgroundMusic();
    audio->stopBackgroundMusic();
    EXPECT_EQ(audio->getMusicState(), State::Stopped);

    audio->playBackgroundMusic("menu.mp3", false);
    // Called by hand in place of a real end of track. It leaves the engine not playing, so the
    // pause and stop that follow have nothing to act on and the list still holds one entry.
    audio->notifyMusicFinished();  // a track that does not loop has ended
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    audio->stopBackgroundMusic();
    EXPECT_EQ(recorder->describe(), Lines{"PlayMusic menu.mp3"});

    audio->playBackgroundMusic("menu.mp3", true);
    audio->pauseBackgroundMusic();
    audio->stopBackgroundMusic();  // a paused track can be stopped
    // Stopping discards the pause, so this resume is ignored and the state stays Stopped.
    audio->resumeBackgroundMusic();
    EXPECT_EQ(audio->getMusicState(), State::Stopped);
    // The recording runs from the start of the test, which is why the first PlayMusic from above
    // is still at the front.
    EXPECT_EQ(recorder->describe(),
              (Lines{"PlayMusic menu.mp3", "PlayMusic menu.mp3", "PauseMusic", "StopMusic"}));
}

TEST_F(AudioEngineTest, EffectsAreRecordedWithTheirParameters) {
    audio->preloadEffect("hit.mp3");
    const int first = audio->playEffect("hit.mp3", false, 1.0f, 0.0f, 1.0f);
    // The arguments after the name are loop, pitch, pan and gain. The pan of -3 is outside the
    // range and reaches the device as -1, while 0.5 and 0.25 pass unchanged.
    const int looping = audio->playEffect("hit.mp3", true, 0.5f, -3.0f, 0.25f);
    EXPECT_GT(first, 0);
    // Each play gets its own id even for the same file, so one looping effect can be told from
    // another play of it.
    EXPECT_NE(first, looping);
    EXPECT_EQ(recorder->loopingEffects(), std::vector<int>{looping});
    audio->stopAllEffects();
    EXPECT_TRUE(recorder->loopingEffects().empty());

    const auto plays = recorder->callsOf(AudioCall::Kind::PlayEffect);
    // Fatal on a wrong count, since the checks below index both entries.
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_FALSE(plays[0].loop);
    EXPECT_TRUE(plays[1].loop);
    EXPECT_FLOAT_EQ(plays[1].pitch, 0.5f);
    EXPECT_FLOAT_EQ(plays[1].pan, -1.0f);  // clamped
    EXPECT_FLOAT_EQ(plays[1].gain, 0.25f);
    EXPECT_EQ(recorder->describe(), (Lines{"PreloadEffect hit.mp3", "PlayEffect hit.mp3",
                                           "PlayEffect hit.mp3", "StopAllEffects"}));
}

TEST_F(AudioEngineTest, AMissingFileIsLoggedOnceAndDoesNotPlay) {
    sorvel::test::LogCapture log;
    audio->preloadEffect("nothere.mp3");
    // Zero is the id for an effect that did not start; started effects get positive ids.
    EXPECT_EQ(audio->playEffect("nothere.mp3"), 0);
    audio->playBackgroundMusic("gone.mp3", true);
    audio->playBackgroundMusic("gone.mp3", true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // The name is stored even though the track was not found, so the current music alone does not
    // mean that something plays.
    EXPECT_EQ(audio->getCurrentMusic(), "gone.mp3");

    // The preload and the play both fail on this name, yet share one log line.
    EXPECT_EQ(log.count("AudioEngine: sound file not found: nothere.mp3"), 1);
    EXPECT_EQ(log.count("AudioEngine: sound file not found: gone.mp3"), 1);
    // The requests are still seen, with no path.
    EXPECT_EQ(recorder->playedEffects(), Lines{"nothere.mp3"});
    EXPECT_EQ(recorder->calls()[1].path, "");
    EXPECT_EQ(recorder->currentMusic(), "");
}

TEST_F(AudioEngineTest, VolumesAreClampedAndPassedToANewDevice) {
    audio->setEffectsVolume(0.4f);
    // Music volume is held within 0 to 1: 3.0 becomes 1.0, and -1.0 below becomes 0.0.
    audio->setBackgroundMusicVolume(3.0f);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.4f);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 1.0f);
    audio->setBackgroundMusicVolume(-1.0f);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.0f);

    // No setter is called after this, so the new device can only get 0.4 and the clamped 0.0 from
    // the values the engine kept.
    RecordingAudioDevice* second = RecordingAudioDevice::install();
    EXPECT_FLOAT_EQ(second->effectsVolume(), 0.4f);
    EXPECT_FLOAT_EQ(second->musicVolume(), 0.0f);
}

TEST_F(AudioEngineTest, WithoutADeviceCallsAreAcceptedAndStateIsKept) {
    audio->setDevice(nullptr);
    // A positive id without a device shows that zero stands for a missing file, not for missing
    // output.
    EXPECT_GT(audio->playEffect("hit.mp3"), 0);
    audio->playBackgroundMusic("menu.mp3", true);
    audio->pauseBackgroundMusic();
    EXPECT_EQ(audio->getMusicState(), State::Paused);
    audio->end();
    EXPECT_EQ(audio->getMusicState(), State::Stopped);
}

TEST_F(AudioEngineTest, EndStopsEverythingAndShutsTheDeviceDown) {
    audio->playBackgroundMusic("menu.mp3", true);
    audio->end();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // Both stops come before Shutdown, and StopAllEffects is sent even though no effect was
    // played.
    EXPECT_EQ(recorder->describe(),
              (Lines{"PlayMusic menu.mp3", "StopMusic", "StopAllEffects", "Shutdown"}));
}

}  // namespace
