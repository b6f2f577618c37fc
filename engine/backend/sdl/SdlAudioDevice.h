#pragma once

#include <SDL_mixer.h>

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine::sdl {

// Real sound through SDL2_mixer: effects on mixer channels with their gain and pan, one music
// track. The mixer opens on first use; when the machine has no audio device the game runs
// silent and says so once in the log. Pitch is not supported and is ignored.
class SdlAudioDevice : public AudioDevice {
  public:
    SdlAudioDevice() = default;
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Whether the mixer is open now (opening it if it was not).
    bool isOpen();
    // True once opening has failed; cleared by shutdown.
    bool isSilent() const { return silent_; }
    // What plays now: the engine effect id of a playing channel, the track's state.
    std::vector<int> playingEffects() const;
    bool isMusicPlaying() const;
    bool isMusicPaused() const;

    // Call once a frame: a track that does not loop and has ended is reported to the engine.
    void update();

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
    struct Channel {
        int effectId = 0;
        float gain = 1.0f;
    };

    Mix_Chunk* chunkFor(const std::string& path);
    Mix_Music* musicFor(const std::string& path);
    void applyVolume(int channel);

    bool open_ = false;
    bool silent_ = false;
    bool subsystemStarted_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::string, Mix_Music*> tracks_;
    std::vector<Channel> channels_;
    Mix_Music* playingTrack_ = nullptr;
    bool trackLoops_ = false;
    bool trackPaused_ = false;
    float effectsVolume_ = 1.0f;
    float musicVolume_ = 1.0f;
};

}  // namespace engine::sdl
