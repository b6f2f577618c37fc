#pragma once

#include "engine/audio/AudioDevice.h"

namespace engine::web {

// Sound through Web Audio. Browsers allow sound only after a touch or a key, so nothing plays
// before the first one; music asked for earlier starts then. Files are decoded by the browser
// from the preloaded package, once each.
class WebAudioDevice : public AudioDevice {
  public:
    WebAudioDevice();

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
};

}  // namespace engine::web
