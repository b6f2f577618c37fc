/*
 * Plays the game's effects and music through the engine, subject to the two switches kept in
 * Persistence. The shared instance preloads both file tables once; after that an enum value is
 * range-checked and used as an index into its table. The current track is remembered apart from
 * whether it plays, which lets the music switch start it again.
 */
#include "storage/AudioManager.h"

#include <iterator>
#include <new>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "storage/Persistence.h"

// The order must match SfxResource, as the enum value is the index. The closing null ends the
// preload loop in init, so a new sound goes before it and the array size in the header grows too.
const char* const kSfxResources[9] = {
    "sorvel_hit.mp3",      "sorvel_explode.mp3", "sorvel_move.mp3",
    "sorvel_cantmove.mp3", "slide_in.mp3",       "button_press.mp3",
    "game_end.mp3",        "tick.wav",           nullptr,
};

const char* const kAudioResources[4] = {
    "menu.mp3",
    "Sorvel.mp3",
    "Monkeys Spinning Monkeys.mp3",
    nullptr,
};

namespace {

constexpr float kEffectsVolume = 0.4f;

engine::AudioEngine* audio() {
    return engine::AudioEngine::getInstance();
}

// A value outside the tables (a cast int) plays nothing rather than reading past them.
bool isEffect(SfxResource effect) {
    // The closing null is not counted: with 9 entries, 0 to 7 pass and 8 is refused.
    return effect >= 0 && effect < static_cast<int>(std::size(kSfxResources)) - 1;
}

bool isTrack(AudioResource music) {
    return music >= 0 && music < static_cast<int>(std::size(kAudioResources)) - 1;
}

}  // namespace

AudioManager* AudioManager::sharedAudioManager() {
    // The static is set once, so a failed start leaves null for good and is not tried again.
    static AudioManager* instance = [] {
        AudioManager* made = new (std::nothrow) AudioManager();
        if (made != nullptr && !made->init()) {
            delete made;
            made = nullptr;
        }
        return made;
    }();
    return instance;
}

bool AudioManager::init() {
    for (const char* const* file = kSfxResources; *file != nullptr; ++file) {
        audio()->preloadEffect(*file);
    }
    for (const char* const* file = kAudioResources; *file != nullptr; ++file) {
        audio()->preloadBackgroundMusic(*file);
    }
    audio()->setEffectsVolume(kEffectsVolume);
    // Switching music on before any track was asked for therefore starts the menu music.
    currentMusic = MusicMenu;
    return true;
}

void AudioManager::playEffect(SfxResource effect) {
    if (isEffect(effect) && Persistence::sharedInstance()->isSoundEnable()) {
        audio()->playEffect(kSfxResources[effect], false, 1.0f, 0.0f, 1.0f);
    }
}

void AudioManager::playMusic(AudioResource music) {
    engine::log("%s", "void AudioManager::playMusic(AudioResource)");
    if (!isTrack(music)) {
        return;
    }
    // Stored before the switch is looked at, so a track asked for in silence is the one that
    // starts later.
    currentMusic = music;
    if (Persistence::sharedInstance()->isMusicEnable()) {
        audio()->playBackgroundMusic(kAudioResources[music], true);
    }
}

void AudioManager::stopMusic() {
    if (audio()->isBackgroundMusicPlaying()) {
        audio()->stopBackgroundMusic();
    }
}

void AudioManager::pauseMusic() {
    if (audio()->isBackgroundMusicPlaying()) {
        audio()->pauseBackgroundMusic();
    }
}

void AudioManager::resumeMusic() {
    audio()->resumeBackgroundMusic();
}

void AudioManager::stopAllEffects() {
    audio()->stopAllEffects();
}

void AudioManager::end() {
    audio()->end();
}

// Only effects are cut off here; music has its own switch.
void AudioManager::setSoundEnable(bool enable) {
    Persistence::sharedInstance()->setSoundEnable(enable);
    if (!enable) {
        stopAllEffects();
    }
}

bool AudioManager::isSoundEnable() {
    return Persistence::sharedInstance()->isSoundEnable();
}

void AudioManager::setMusicEnable(bool enable) {
    // The switch is saved first because playMusic reads it back; in the other order, switching on
    // would stay silent.
    Persistence::sharedInstance()->setMusicEnable(enable);
    if (enable) {
        playMusic(currentMusic);
    } else {
        stopMusic();
    }
}

bool AudioManager::isMusicEnable() {
    return Persistence::sharedInstance()->isMusicEnable();
}
