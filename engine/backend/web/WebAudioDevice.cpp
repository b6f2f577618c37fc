/*
 * Passes the audio engine's requests on to the browser's script functions, turning strings into C
 * strings and flags into 0 or 1. No sound state is kept here. The one way back is
 * sorvelWebMusicFinished(), which the browser side calls when a track has ended.
 */
#include "web/WebAudioDevice.h"

#include <emscripten/emscripten.h>

#include "engine/audio/AudioEngine.h"
#include "web/WebLibrary.h"

// A track that does not loop has ended in the browser.
extern "C" EMSCRIPTEN_KEEPALIVE void sorvelWebMusicFinished() {
    // A C function has no device object at hand, so the news goes through the engine's single
    // instance.
    engine::AudioEngine::getInstance()->notifyMusicFinished();
}

namespace engine::web {

WebAudioDevice::WebAudioDevice() {
    sorvelWebAudioInit();
}

void WebAudioDevice::preloadEffect(const std::string& file, const std::string& path) {
    // An empty path has nothing to load, so the browser is not asked.
    if (!path.empty()) {
        sorvelWebAudioPreload(path.c_str());
    }
}

void WebAudioDevice::playEffect(int id, const std::string& file, const std::string& path, bool loop,
                                float pitch, float pan, float gain) {
    if (!path.empty()) {
        // The caller's id goes along, and stopEffect() names the sound by it later.
        sorvelWebAudioPlayEffect(id, path.c_str(), loop ? 1 : 0, pitch, pan, gain);
    }
}

void WebAudioDevice::stopEffect(int id) {
    sorvelWebAudioStopEffect(id);
}

void WebAudioDevice::stopAllEffects() {
    sorvelWebAudioStopAllEffects();
}

void WebAudioDevice::setEffectsVolume(float volume) {
    sorvelWebAudioSetEffectsVolume(volume);
}

void WebAudioDevice::preloadMusic(const std::string& file, const std::string& path) {
    if (!path.empty()) {
        sorvelWebAudioPreload(path.c_str());
    }
}

void WebAudioDevice::playMusic(const std::string& file, const std::string& path, bool loop) {
    sorvelWebAudioPlayMusic(path.c_str(), loop ? 1 : 0);
}

void WebAudioDevice::stopMusic() {
    sorvelWebAudioStopMusic();
}

void WebAudioDevice::pauseMusic() {
    sorvelWebAudioPauseMusic();
}

void WebAudioDevice::resumeMusic() {
    sorvelWebAudioResumeMusic();
}

void WebAudioDevice::setMusicVolume(float volume) {
    sorvelWebAudioSetMusicVolume(volume);
}

void WebAudioDevice::shutdown() {
    sorvelWebAudioShutdown();
}

}  // namespace engine::web
