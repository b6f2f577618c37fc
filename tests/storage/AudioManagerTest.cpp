/*
 * Runs the audio manager on a device that records calls instead of making sound, so that tests can
 * compare call lists, volumes and play states. Requests go from the manager through the shared
 * audio engine to the recorder. The sound and music switches decide which requests get that far.
 * Each test starts with an initialised manager and an empty record, because the calls made by the
 * first init are cleared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "headless/RecordingAudioDevice.h"
#include "headless/TemporaryFolder.h"
#include "storage/AudioManager.h"
#include "storage/Persistence.h"
#include "support/LogCapture.h"

namespace {

using engine::AudioEngine;
using engine::FileUtils;
using engine::headless::AudioCall;
using engine::headless::RecordingAudioDevice;
using Lines = std::vector<std::string>;

// Every sound file in a resource root of its own, a fresh store and a recorder.
class AudioManagerTest : public ::testing::Test {
  protected:
    // The order matters: the files must exist before init preloads them, and the recorder must be
    // installed before init so that it receives those calls.
    void SetUp() override {
        savedRoot = files->getResourceRoot();
        files->setResourceRoot(resources.path());
        // Both tables end with a null pointer, so a sound added before it gets its file here
        // without a count to update.
        for (const char* const* table : {kSfxResources, kAudioResources}) {
            for (const char* const* file = table; *file != nullptr; ++file) {
                ASSERT_TRUE(files->writeStringToFile("sound", resources.file(*file)));
            }
        }
        AudioEngine::resetInstance();
        engine::resetLogOnce();
        recorder = RecordingAudioDevice::install();
        ASSERT_TRUE(manager.init());
        recorder->clear();
    }
    // The resource root belongs to the shared FileUtils and outlives the test, so the saved one is
    // put back for whatever runs next.
    void TearDown() override {
        AudioEngine::resetInstance();
        files->setResourceRoot(savedRoot);
    }

    FileUtils* files = FileUtils::getInstance();
    engine::headless::TemporaryFolder store;
    engine::headless::TemporaryFolder resources{false};
    std::string savedRoot;
    RecordingAudioDevice* recorder = nullptr;
    // Declared after the folders, so it is built once they exist and destroyed before they are.
    AudioManager manager;
};

TEST_F(AudioManagerTest, InitPreloadsEveryFileAndSetsTheEffectsVolume) {
    // SetUp has already cleared the calls of the first init, so a new recorder is installed and
    // init is run again to see the whole sequence.
    recorder = RecordingAudioDevice::install();
    ASSERT_TRUE(manager.init());
    // The comparison is exact and ordered: eight effects, three music tracks, then the volume. A
    // sound that is added or moved in the tables has to be added or moved here too.
    EXPECT_EQ(recorder->describe(),
              (Lines{"PreloadEffect sorvel_hit.mp3", "PreloadEffect sorvel_explode.mp3",
                     "PreloadEffect sorvel_move.mp3", "PreloadEffect sorvel_cantmove.mp3",
                     "PreloadEffect slide_in.mp3", "PreloadEffect button_press.mp3",
                     "PreloadEffect game_end.mp3", "PreloadEffect tick.wav",
                     "PreloadMusic menu.mp3", "PreloadMusic Sorvel.mp3",
                     "PreloadMusic Monkeys Spinning Monkeys.mp3", "SetEffectsVolume"}));
    EXPECT_FLOAT_EQ(recorder->effectsVolume(), 0.4f);
    EXPECT_FLOAT_EQ(recorder->musicVolume(), 1.0f);
    EXPECT_EQ(manager.getCurrentMusic(), MusicMenu);
    EXPECT_TRUE(manager.isSoundEnable());
    EXPECT_TRUE(manager.isMusicEnable());
}

TEST_F(AudioManagerTest, EffectsPlayOnceOnlyWithSoundOn) {
    manager.playEffect(SfxTick);
    ASSERT_EQ(recorder->callsOf(AudioCall::Kind::PlayEffect).size(), 1u);
    const AudioCall played = recorder->callsOf(AudioCall::Kind::PlayEffect)[0];
    EXPECT_EQ(played.file, "tick.wav");
    EXPECT_FALSE(played.loop);
    EXPECT_FLOAT_EQ(played.pitch, 1.0f);
    EXPECT_FLOAT_EQ(played.pan, 0.0f);
    // The effects volume of 0.4 is not mixed into this gain; init sets it separately.
    EXPECT_FLOAT_EQ(played.gain, 1.0f);

    recorder->clear();
    manager.setSoundEnable(false);
    // Switching sound off also stops effects that are already playing, and the next line shows
    // that the setting reaches the store as well.
    EXPECT_EQ(recorder->describe(), Lines{"StopAllEffects"});
    EXPECT_FALSE(Persistence::sharedInstance()->isSoundEnable());
    manager.playEffect(SfxHit);
    manager.playEffect(SfxExplode);
    EXPECT_TRUE(recorder->playedEffects().empty());

    manager.setSoundEnable(true);
    manager.playEffect(SfxGameEnd);
    manager.playEffect(static_cast<SfxResource>(8));  // the terminator is no sound
    // The two effects requested while sound was off must not be played late, so game_end.mp3
    // stands alone.
    EXPECT_EQ(recorder->playedEffects(), Lines{"game_end.mp3"});
}

TEST_F(AudioManagerTest, MusicOffRemembersTheTrackAndOnRestartsIt) {
    manager.setMusicEnable(false);
    sorvel::test::LogCapture log;
    manager.playMusic(MusicGame);
    EXPECT_TRUE(log.contains("void AudioManager::playMusic(AudioResource)"));
    EXPECT_TRUE(recorder->playedMusic().empty());
    // The request is remembered although nothing was played; switching music on below takes its
    // track from here.
    EXPECT_EQ(manager.getCurrentMusic(), MusicGame);

    manager.setMusicEnable(true);
    EXPECT_EQ(recorder->playedMusic(), Lines{"Sorvel.mp3"});
    EXPECT_TRUE(recorder->isMusicPlaying());
    EXPECT_TRUE(recorder->callsOf(AudioCall::Kind::PlayMusic)[0].loop);

    // On again while it plays: the track starts over.
    manager.setMusicEnable(true);
    EXPECT_EQ(recorder->playedMusic(), (Lines{"Sorvel.mp3", "Sorvel.mp3"}));

    recorder->clear();
    manager.setMusicEnable(false);
    EXPECT_EQ(recorder->describe(), Lines{"StopMusic"});
    manager.setMusicEnable(false);
    // The second switch-off finds no music playing and sends nothing, so the record still holds
    // the one StopMusic of the first.
    EXPECT_EQ(recorder->describe(), Lines{"StopMusic"});
}

TEST_F(AudioManagerTest, PauseAndResumeContinueTheTrack) {
    // Without a track, pausing must not reach the device at all. The second stopMusic at the end
    // of this test follows the same rule.
    manager.pauseMusic();
    EXPECT_TRUE(recorder->calls().empty());

    manager.playMusic(MusicResult);
    manager.pauseMusic();
    EXPECT_TRUE(recorder->isMusicPaused());
    manager.resumeMusic();
    EXPECT_TRUE(recorder->isMusicPlaying());
    EXPECT_EQ(recorder->currentMusic(), "Monkeys Spinning Monkeys.mp3");
    EXPECT_EQ(recorder->playedMusic().size(), 1u);  // resumed, not restarted

    manager.stopMusic();
    EXPECT_FALSE(recorder->isMusicPlaying());
    recorder->clear();
    manager.stopMusic();
    EXPECT_TRUE(recorder->calls().empty());
}

TEST_F(AudioManagerTest, TheSharedManagerIsMadeOnceAndEndStopsEverySound) {
    recorder->clear();
    // This is not the fixture's manager, but both work through the same engine, so its preloads
    // land in this recorder too.
    AudioManager* shared = AudioManager::sharedAudioManager();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(AudioManager::sharedAudioManager(), shared);
    // Made on first use (nothing else in this program asks for it): it preloaded every sound
    // then, and not again on the second call.
    EXPECT_EQ(recorder->callsOf(AudioCall::Kind::PreloadEffect).size(), 8u);
    EXPECT_EQ(recorder->callsOf(AudioCall::Kind::PreloadMusic).size(), 3u);
    recorder->clear();
    EXPECT_EQ(AudioManager::sharedAudioManager(), shared);
    EXPECT_TRUE(recorder->calls().empty());

    shared->playMusic(MusicGame);
    shared->playEffect(SfxMove);
    EXPECT_TRUE(recorder->isMusicPlaying());
    recorder->clear();
    shared->end();
    // The order is part of the check: music and effects are stopped before the device is shut
    // down.
    EXPECT_EQ(recorder->describe(), (Lines{"StopMusic", "StopAllEffects", "Shutdown"}));
    EXPECT_FALSE(recorder->isMusicPlaying());
}

}  // namespace
