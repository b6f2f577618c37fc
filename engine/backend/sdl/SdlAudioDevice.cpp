/*
 * Turns the engine's effect ids and file paths into SDL_mixer channels and music. Loading goes
 * through chunkFor and musicFor, which open the mixer on demand and cache each result by path, so
 * the other methods either pass through them or check open_ before touching the mixer. channels_
 * runs parallel to the mixer's channels and remembers which effect was last started on each.
 * Volumes set before the mixer opens are stored and take effect later.
 */
#include "sdl/SdlAudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"

namespace engine::sdl {
namespace {

constexpr int kChannels = 16;

// Clamps first, then scales to the mixer's 0 to 128: 0.5 gives 64, and 3.0 gives 128.
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

SdlAudioDevice::~SdlAudioDevice() {
    shutdown();
}

// Opening is tried once: after a failure silent_ makes each later call return false at once, until
// shutdown clears it. Success leaves one Channel slot for each mixer channel.
bool SdlAudioDevice::isOpen() {
    if (open_ || silent_) {
        return open_;
    }
    if (!subsystemStarted_ && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        silent_ = true;
        log("SdlAudioDevice: no audio device (%s); the game runs silent", SDL_GetError());
        return false;
    }
    subsystemStarted_ = true;
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        silent_ = true;
        log("SdlAudioDevice: no audio device (%s); the game runs silent", Mix_GetError());
        Mix_Quit();
        // The audio subsystem was started above, so it is stopped here and the flag cleared;
        // otherwise shutdown would stop it a second time.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemStarted_ = false;
        return false;
    }
    Mix_AllocateChannels(kChannels);
    channels_.assign(kChannels, Channel{});
    open_ = true;
    // setMusicVolume only stores its value while the mixer is closed, so that value is applied
    // now.
    Mix_VolumeMusic(mixerVolume(musicVolume_));
    return true;
}

Mix_Chunk* SdlAudioDevice::chunkFor(const std::string& path) {
    if (path.empty() || !isOpen()) {
        return nullptr;
    }
    if (auto found = chunks_.find(path); found != chunks_.end()) {
        return found->second;
    }
    // Read through a stream of our own: SDL_mixer leaks the one it opens when decoding fails.
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    Mix_Chunk* chunk = file != nullptr ? Mix_LoadWAV_RW(file, 0) : nullptr;
    if (file != nullptr) {
        SDL_RWclose(file);
    }
    if (chunk == nullptr) {
        logOnce("sdl:sound:" + path, "SdlAudioDevice: cannot load %s: %s", path.c_str(),
                Mix_GetError());
    }
    // A file that failed stays failed: it is not read again every time it is asked for.
    chunks_[path] = chunk;
    return chunk;
}

// Works like chunkFor: a null result is cached too, so a bad file is tried once until shutdown
// empties the map.
Mix_Music* SdlAudioDevice::musicFor(const std::string& path) {
    if (path.empty() || !isOpen()) {
        return nullptr;
    }
    if (auto found = tracks_.find(path); found != tracks_.end()) {
        return found->second;
    }
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (music == nullptr) {
        logOnce("sdl:music:" + path, "SdlAudioDevice: cannot load %s: %s", path.c_str(),
                Mix_GetError());
    }
    tracks_[path] = music;
    return music;
}

// The product is clamped, not the gain, so a gain above 1 can make up for a low effects volume:
// gain 2 at volume 0.25 plays at 0.5, which is 64.
void SdlAudioDevice::applyVolume(int channel) {
    Mix_Volume(channel, mixerVolume(channels_[channel].gain * effectsVolume_));
}

void SdlAudioDevice::preloadEffect(const std::string&, const std::string& path) {
    chunkFor(path);
}

void SdlAudioDevice::playEffect(int id, const std::string&, const std::string& path, bool loop,
                                float, float pan, float gain) {
    Mix_Chunk* chunk = chunkFor(path);
    if (chunk == nullptr) {
        return;
    }
    // Channel -1 takes the first free one; with all 16 busy the call returns -1 and the effect is
    // dropped. The loop count is of repeats, so 0 plays once.
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(channels_.size())) {
        logDebug("SdlAudioDevice: no free channel for %s", path.c_str());
        return;
    }
    // The slot is overwritten here and not cleared when the sound ends, which is why stopEffect
    // and playingEffects also ask Mix_Playing.
    channels_[channel] = Channel{id, std::max(gain, 0.0f)};
    applyVolume(channel);
    // Equal-power pan: -1 is all left, 1 all right, 0 both at full.
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * 3.14159265f;
    // Pan 0 gives an angle of 45 degrees, where cosine times root two is 1, so both sides get 255.
    // Pan 0.5 gives 67.5 degrees: left is 138, and right would pass 1 and is held at 255.
    const auto left =
        static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, std::cos(angle) * 1.41421356f)));
    const auto right =
        static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, std::sin(angle) * 1.41421356f)));
    Mix_SetPanning(channel, left, right);
}

void SdlAudioDevice::stopEffect(int id) {
    if (!open_) {
        return;
    }
    for (int channel = 0; channel < static_cast<int>(channels_.size()); ++channel) {
        if (channels_[channel].effectId == id && Mix_Playing(channel) != 0) {
            Mix_HaltChannel(channel);
        }
    }
}

void SdlAudioDevice::stopAllEffects() {
    if (open_) {
        Mix_HaltChannel(-1);
    }
}

// Sounds already playing change at once, each keeping its own gain. Before the mixer opens
// channels_ is empty, so only the value is stored.
void SdlAudioDevice::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    for (int channel = 0; channel < static_cast<int>(channels_.size()); ++channel) {
        applyVolume(channel);
    }
}

std::vector<int> SdlAudioDevice::playingEffects() const {
    std::vector<int> ids;
    if (!open_) {
        return ids;
    }
    for (int channel = 0; channel < static_cast<int>(channels_.size()); ++channel) {
        if (Mix_Playing(channel) != 0) {
            ids.push_back(channels_[channel].effectId);
        }
    }
    return ids;
}

void SdlAudioDevice::preloadMusic(const std::string&, const std::string& path) {
    musicFor(path);
}

void SdlAudioDevice::playMusic(const std::string&, const std::string& path, bool loop) {
    // The old track stops even if the new one then fails to load, which leaves no music playing.
    stopMusic();
    Mix_Music* music = musicFor(path);
    if (music == nullptr) {
        return;
    }
    // Music counts plays rather than repeats, so 1 plays the track once.
    if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
        logOnce("sdl:play-music:" + path, "SdlAudioDevice: cannot play %s: %s", path.c_str(),
                Mix_GetError());
        return;
    }
    playingTrack_ = music;
    trackLoops_ = loop;
    trackPaused_ = false;
}

// Clearing playingTrack_ keeps update from reporting a track that was stopped on request as
// finished.
void SdlAudioDevice::stopMusic() {
    if (open_ && playingTrack_ != nullptr) {
        Mix_HaltMusic();
    }
    playingTrack_ = nullptr;
    trackPaused_ = false;
}

void SdlAudioDevice::pauseMusic() {
    if (open_ && playingTrack_ != nullptr) {
        Mix_PauseMusic();
        trackPaused_ = true;
    }
}

void SdlAudioDevice::resumeMusic() {
    if (open_ && playingTrack_ != nullptr) {
        Mix_ResumeMusic();
        trackPaused_ = false;
    }
}

void SdlAudioDevice::setMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (open_) {
        Mix_VolumeMusic(mixerVolume(musicVolume_));
    }
}

bool SdlAudioDevice::isMusicPlaying() const {
    return open_ && playingTrack_ != nullptr && !trackPaused_ && Mix_PlayingMusic() != 0;
}

bool SdlAudioDevice::isMusicPaused() const {
    return open_ && playingTrack_ != nullptr && trackPaused_;
}

void SdlAudioDevice::update() {
    if (open_ && playingTrack_ != nullptr && !trackLoops_ && !trackPaused_ &&
        Mix_PlayingMusic() == 0) {
        // Cleared before the engine is told, so the end is reported once and a track started from
        // within the notification is not wiped out afterwards.
        playingTrack_ = nullptr;
        AudioEngine::getInstance()->notifyMusicFinished();
    }
}

// Playback halts first, because the chunks and tracks freed next may be in use; they are freed
// while the mixer is still open. All flags return to their starting state, so a later isOpen can
// open the mixer again.
void SdlAudioDevice::shutdown() {
    if (open_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    for (auto& [path, chunk] : chunks_) {
        if (chunk != nullptr) {
            Mix_FreeChunk(chunk);
        }
    }
    chunks_.clear();
    for (auto& [path, music] : tracks_) {
        if (music != nullptr) {
            Mix_FreeMusic(music);
        }
    }
    tracks_.clear();
    playingTrack_ = nullptr;
    trackPaused_ = false;
    channels_.clear();
    if (open_) {
        Mix_CloseAudio();
        Mix_Quit();
        open_ = false;
    }
    if (subsystemStarted_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemStarted_ = false;
    }
    silent_ = false;
}

}  // namespace engine::sdl
