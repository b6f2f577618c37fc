#pragma once

#include <cstdint>

// Sound effects, indexing kSfxResources.
enum SfxResource : int32_t {
    SfxHit = 0,
    SfxExplode,
    SfxMove,
    SfxCantMove,
    SfxSlideIn,
    SfxButtonPress,
    SfxGameEnd,
    SfxTick,
};

// Music tracks, indexing kAudioResources.
enum AudioResource : int32_t {
    MusicMenu = 0,
    MusicGame,
    MusicResult,
};

// File names, each table closed by a null entry.
extern const char* const kSfxResources[9];
extern const char* const kAudioResources[4];

// Every sound of the game goes through here, so the player's two switches (kept in Persistence)
// apply everywhere.
class AudioManager {
  public:
    // Made on first use, which preloads every sound; kept for the rest of the process.
    static AudioManager* sharedAudioManager();

    AudioManager() = default;
    virtual ~AudioManager() = default;
    virtual bool init();

    void playEffect(SfxResource effect);
    // Remembers the track even with music off, so switching music on plays it.
    void playMusic(AudioResource music);
    void stopMusic();
    void pauseMusic();
    void resumeMusic();
    void stopAllEffects();
    void end();

    // Switching sound off stops what plays.
    void setSoundEnable(bool enable);
    bool isSoundEnable();
    // Switching music on restarts the current track from its beginning; off stops it.
    void setMusicEnable(bool enable);
    bool isMusicEnable();

    AudioResource getCurrentMusic() const { return currentMusic; }

  private:
    AudioResource currentMusic = MusicMenu;
};
