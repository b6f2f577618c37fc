/*
 * Plays effects and music through a replaceable audio device, keeping volumes, music state and
 * effect ids itself so that calls also work with no device set. Requests resolve the file name to
 * a path, update the engine's own state, then pass on to the device. Missing files are still
 * reported to the device, with an empty path, and the device must accept that.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace engine {
namespace {

// The function-local static puts off creation until first use and lets resetInstance destroy the
// engine; pointers obtained before a reset are then dangling.
std::unique_ptr<AudioEngine>& instanceSlot() {
    static std::unique_ptr<AudioEngine> instance;
    return instance;
}

float clampVolume(float volume) {
    return std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace

AudioEngine* AudioEngine::getInstance() {
    std::unique_ptr<AudioEngine>& slot = instanceSlot();
    if (!slot) {
        slot.reset(new AudioEngine());
    }
    return slot.get();
}

void AudioEngine::resetInstance() {
    instanceSlot().reset();
}

void AudioEngine::setDevice(std::unique_ptr<AudioDevice> device) {
    device_ = std::move(device);
    // Volumes may have been set before this device existed, so it is brought up to date at once.
    if (device_) {
        device_->setEffectsVolume(effectsVolume_);
        device_->setMusicVolume(musicVolume_);
    }
}

// Returns an empty path for a missing file and warns once per file name, so a sound triggered
// often doesn't flood the log.
std::string AudioEngine::resolve(const std::string& file) const {
    std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty()) {
        logOnce("audio:" + file, "AudioEngine: sound file not found: %s", file.c_str());
    }
    return path;
}

void AudioEngine::preloadEffect(const std::string& file) {
    const std::string path = resolve(file);
    if (device_) {
        device_->preloadEffect(file, path);
    }
}

int AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan,
                            float gain) {
    const std::string path = resolve(file);
    // Id 0 stands for an effect whose file wasn't found and uses up no number.
    const int id = path.empty() ? 0 : nextEffectId_++;
    if (device_) {
        // A pitch that is zero, negative or NaN becomes 1, pan is held within -1 to 1, and gain
        // has a floor of 0 but no upper limit here.
        device_->playEffect(id, file, path, loop, pitch > 0.0f ? pitch : 1.0f,
                            std::clamp(pan, -1.0f, 1.0f), std::max(gain, 0.0f));
    }
    return id;
}

void AudioEngine::stopEffect(int id) {
    // Ids of 0, as playEffect returns for missing files, are ignored, so callers needn't check
    // them.
    if (device_ && id > 0) {
        device_->stopEffect(id);
    }
}

void AudioEngine::stopAllEffects() {
    if (device_) {
        device_->stopAllEffects();
    }
}

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    if (device_) {
        device_->setEffectsVolume(effectsVolume_);
    }
}

void AudioEngine::preloadBackgroundMusic(const std::string& file) {
    const std::string path = resolve(file);
    if (device_) {
        device_->preloadMusic(file, path);
    }
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    const std::string path = resolve(file);
    currentMusic_ = file;
    // A missing file counts as stopped, although its name is kept as the current music.
    musicState_ = path.empty() ? MusicState::Stopped : MusicState::Playing;
    if (device_) {
        device_->playMusic(file, path, loop);
    }
}

void AudioEngine::stopBackgroundMusic() {
    // Stopping twice reaches the device only once; paused music can be stopped too.
    if (musicState_ == MusicState::Stopped) {
        return;
    }
    musicState_ = MusicState::Stopped;
    if (device_) {
        device_->stopMusic();
    }
}

void AudioEngine::pauseBackgroundMusic() {
    // Pausing works only from Playing and resuming only from Paused, so a resume can't restart
    // stopped music.
    if (musicState_ != MusicState::Playing) {
        return;
    }
    musicState_ = MusicState::Paused;
    if (device_) {
        device_->pauseMusic();
    }
}

void AudioEngine::resumeBackgroundMusic() {
    if (musicState_ != MusicState::Paused) {
        return;
    }
    musicState_ = MusicState::Playing;
    if (device_) {
        device_->resumeMusic();
    }
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    if (device_) {
        device_->setMusicVolume(musicVolume_);
    }
}

void AudioEngine::notifyMusicFinished() {
    // Changes only the state and sends nothing back to the device; a later stop, pause or resume
    // then does nothing until music is played again.
    musicState_ = MusicState::Stopped;
}

void AudioEngine::end() {
    // Playback is stopped while the device still runs, before it is shut down.
    stopBackgroundMusic();
    stopAllEffects();
    if (device_) {
        device_->shutdown();
    }
}

}  // namespace engine
