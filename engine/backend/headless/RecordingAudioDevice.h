#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine::headless {

// One call the audio engine made on the device.
struct AudioCall {
    enum class Kind {
        PreloadEffect,
        PlayEffect,
        StopEffect,
        StopAllEffects,
        SetEffectsVolume,
        PreloadMusic,
        PlayMusic,
        StopMusic,
        PauseMusic,
        ResumeMusic,
        SetMusicVolume,
        Shutdown,
    };

    Kind kind = Kind::PlayEffect;
    std::string file;  // the name asked for
    std::string path;  // its full path; "" when the file was not found
    bool loop = false;
    float pitch = 1.0f;
    float pan = 0.0f;
    float gain = 1.0f;
    float volume = 0.0f;
    int id = 0;
};

const char* toString(AudioCall::Kind kind);

// A device that plays nothing and remembers everything, so tests can assert what was played and
// that stop, pause and resume happened. Requests for missing files are recorded too (with an
// empty path): the game asked for them.
class RecordingAudioDevice : public AudioDevice {
  public:
    // Installs a new recorder into the AudioEngine, which owns it, and returns it with an empty
    // record (it has taken over the engine's volumes).
    static RecordingAudioDevice* install();

    const std::vector<AudioCall>& calls() const { return calls_; }
    std::vector<AudioCall> callsOf(AudioCall::Kind kind) const;
    // The calls as short lines ("PlayEffect hit.mp3"), handy in assertions.
    std::vector<std::string> describe() const;
    // File names of the effects / music tracks started, in order.
    std::vector<std::string> playedEffects() const;
    std::vector<std::string> playedMusic() const;
    void clear() { calls_.clear(); }

    // What plays now: the track ("" for none, also after a request for a missing file) and
    // whether it is paused; looping effects not stopped yet, by id.
    const std::string& currentMusic() const { return currentMusic_; }
    bool isMusicPlaying() const { return !currentMusic_.empty() && !musicPaused_; }
    bool isMusicPaused() const { return !currentMusic_.empty() && musicPaused_; }
    const std::vector<int>& loopingEffects() const { return loopingEffects_; }
    float effectsVolume() const { return effectsVolume_; }
    float musicVolume() const { return musicVolume_; }

    void preloadEffect(const std::string& file, const std::string& path) override;
    void playEffect(int id, const std::string& file, const std::string& path, bool loop,
                    float pitch, float pan, float gain) override;
    void stopEffect(int id) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    void preloadMusic(const std::string& file, const std::string& path) override;
    void playMusic(const std::string& file, const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;
    void shutdown() override;

  private:
    AudioCall& record(AudioCall::Kind kind);

    std::vector<AudioCall> calls_;
    std::string currentMusic_;
    bool musicPaused_ = false;
    std::vector<int> loopingEffects_;
    float effectsVolume_ = 1.0f;
    float musicVolume_ = 1.0f;
};

}  // namespace engine::headless
