#pragma once

// The functions of library_sorvel_web.js, the browser side of this backend.
extern "C" {
void sorvelWebAudioInit();
void sorvelWebAudioPreload(const char* path);
void sorvelWebAudioPlayEffect(int id, const char* path, int loop, float pitch, float pan,
                              float gain);
void sorvelWebAudioStopEffect(int id);
void sorvelWebAudioStopAllEffects();
void sorvelWebAudioSetEffectsVolume(float volume);
void sorvelWebAudioPlayMusic(const char* path, int loop);
void sorvelWebAudioStopMusic();
void sorvelWebAudioPauseMusic();
void sorvelWebAudioResumeMusic();
void sorvelWebAudioSetMusicVolume(float volume);
void sorvelWebAudioShutdown();

// done gets 1 when loaded, 0 when the browser refused, 2 when another page keeps the folder.
void sorvelWebStorageMount(const char* folder, void (*done)(int ok));
void sorvelWebStorageSync();

int sorvelWebOpenURL(const char* url);
// navigator.languages joined by commas into out (at most size bytes with the final zero).
void sorvelWebLanguages(char* out, int size);
void sorvelWebFitCanvas(const char* selector, int* width, int* height);
float sorvelWebCanvasScale(const char* selector);
void sorvelWebPointerInit(const char* selector);
void sorvelWebPointerStop();
void sorvelWebNotifyPage(const char* what);
}
