#pragma once

#include <string>

namespace engine {

// Where sound actually comes out; a backend implements it and AudioEngine drives it. The engine
// keeps the music state itself, so a device only has to act on what it is told.
//
// `file` is the name the game asked for, `path` its full path through FileUtils, or "" when no
// such file was found: then nothing should play, but the request is still passed on so that a
// recording device sees what the game asked for. All calls come from the main thread.
class AudioDevice {
  public:
    virtual ~AudioDevice() = default;

    virtual void preloadEffect(const std::string& file, const std::string& path) = 0;
    virtual void playEffect(int id, const std::string& file, const std::string& path, bool loop,
                            float pitch, float pan, float gain) = 0;
    virtual void stopEffect(int id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;

    virtual void preloadMusic(const std::string& file, const std::string& path) = 0;
    // Replaces whatever music plays, starting the track from its beginning; with an empty path
    // it only stops the old track.
    virtual void playMusic(const std::string& file, const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;

    // Releases the sound system; a later play may open it again.
    virtual void shutdown() = 0;
};

}  // namespace engine
