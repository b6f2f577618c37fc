#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"

namespace engine {

// Sound effects and one background music track. The engine keeps the music state (which track,
// playing, paused or stopped) and hands the sound itself to the installed AudioDevice; without a
// device every call is still accepted and the state kept.
//
// A file that FileUtils cannot find is logged once by name and does not play: an effect returns
// 0 and music stays stopped. The device still receives the request with an empty path.
class AudioEngine {
  public:
    enum class MusicState { Stopped, Playing, Paused };

    static AudioEngine* getInstance();
    // Drops the instance with its device and state (tests).
    static void resetInstance();

    void setDevice(std::unique_ptr<AudioDevice> device);
    AudioDevice* getDevice() const { return device_.get(); }

    void preloadEffect(const std::string& file);
    // The id of the started effect; 0 when the file was not found.
    int playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                   float gain = 1.0f);
    void stopEffect(int id);
    void stopAllEffects();
    // Volumes are clamped to 0..1.
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }

    void preloadBackgroundMusic(const std::string& file);
    // Replaces the current track and starts the new one from its beginning.
    void playBackgroundMusic(const std::string& file, bool loop = false);
    // Stopping, pausing or resuming when that makes no sense (nothing playing, nothing paused)
    // does nothing and does not reach the device.
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const { return musicState_ == MusicState::Playing; }
    MusicState getMusicState() const { return musicState_; }
    // The track last asked for, "" before any.
    const std::string& getCurrentMusic() const { return currentMusic_; }
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }

    // A backend calls this (on the main thread) when a track that does not loop has ended.
    void notifyMusicFinished();

    // Stops everything and releases the device's sound system; the engine stays usable.
    void end();

  private:
    AudioEngine() = default;
    std::string resolve(const std::string& file) const;

    std::unique_ptr<AudioDevice> device_;
    MusicState musicState_ = MusicState::Stopped;
    std::string currentMusic_;
    float effectsVolume_ = 1.0f;
    float musicVolume_ = 1.0f;
    int nextEffectId_ = 1;
};

}  // namespace engine
