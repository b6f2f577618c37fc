/*
 * Turns each device call into an entry in one ordered list and, beside it, updates a small model
 * of what would be sounding. The device methods go through record first and then adjust the music,
 * loop and volume state where the call affects it. The query methods filter or format copies of
 * the list, so their results stay as they are when more calls arrive. Clearing the list leaves the
 * modelled state alone.
 */
#include "headless/RecordingAudioDevice.h"

#include <algorithm>
#include <memory>

#include "engine/audio/AudioEngine.h"

namespace engine::headless {

// There is no default case, so a compiler that checks enum switches can point out a kind added
// without a name. The return after the switch covers values that match no case.
const char* toString(AudioCall::Kind kind) {
    switch (kind) {
        case AudioCall::Kind::PreloadEffect:
            return "PreloadEffect";
        case AudioCall::Kind::PlayEffect:
            return "PlayEffect";
        case AudioCall::Kind::StopEffect:
            return "StopEffect";
        case AudioCall::Kind::StopAllEffects:
            return "StopAllEffects";
        case AudioCall::Kind::SetEffectsVolume:
            return "SetEffectsVolume";
        case AudioCall::Kind::PreloadMusic:
            return "PreloadMusic";
        case AudioCall::Kind::PlayMusic:
            return "PlayMusic";
        case AudioCall::Kind::StopMusic:
            return "StopMusic";
        case AudioCall::Kind::PauseMusic:
            return "PauseMusic";
        case AudioCall::Kind::ResumeMusic:
            return "ResumeMusic";
        case AudioCall::Kind::SetMusicVolume:
            return "SetMusicVolume";
        case AudioCall::Kind::Shutdown:
            return "Shutdown";
    }
    return "?";
}

RecordingAudioDevice* RecordingAudioDevice::install() {
    auto device = std::make_unique<RecordingAudioDevice>();
    // The plain pointer has to be taken before the move, which leaves device null. It stays usable
    // for as long as the engine keeps the recorder.
    RecordingAudioDevice* recorder = device.get();
    AudioEngine::getInstance()->setDevice(std::move(device));
    // The volume sync of the installation is no call of the game's.
    recorder->clear();
    return recorder;
}

std::vector<AudioCall> RecordingAudioDevice::callsOf(AudioCall::Kind kind) const {
    std::vector<AudioCall> result;
    std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(result),
                 [kind](const AudioCall& call) { return call.kind == kind; });
    return result;
}

std::vector<std::string> RecordingAudioDevice::describe() const {
    std::vector<std::string> lines;
    for (const AudioCall& call : calls_) {
        std::string line = toString(call.kind);
        // Kinds that set no file, such as StopMusic, give the bare name. Ids and volumes are left
        // out, so stopping effect 3 and stopping effect 7 both read "StopEffect".
        if (!call.file.empty()) {
            line += " " + call.file;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<std::string> RecordingAudioDevice::playedEffects() const {
    std::vector<std::string> files;
    for (const AudioCall& call : callsOf(AudioCall::Kind::PlayEffect)) {
        files.push_back(call.file);
    }
    return files;
}

std::vector<std::string> RecordingAudioDevice::playedMusic() const {
    std::vector<std::string> files;
    for (const AudioCall& call : callsOf(AudioCall::Kind::PlayMusic)) {
        files.push_back(call.file);
    }
    return files;
}

// Appends an entry with default fields and hands it back for the caller to fill in. The reference
// points into calls_, so it holds only until the next record or clear.
AudioCall& RecordingAudioDevice::record(AudioCall::Kind kind) {
    calls_.push_back(AudioCall{});
    calls_.back().kind = kind;
    return calls_.back();
}

void RecordingAudioDevice::preloadEffect(const std::string& file, const std::string& path) {
    AudioCall& call = record(AudioCall::Kind::PreloadEffect);
    call.file = file;
    call.path = path;
}

void RecordingAudioDevice::playEffect(int id, const std::string& file, const std::string& path,
                                      bool loop, float pitch, float pan, float gain) {
    AudioCall& call = record(AudioCall::Kind::PlayEffect);
    call.id = id;
    call.file = file;
    call.path = path;
    call.loop = loop;
    call.pitch = pitch;
    call.pan = pan;
    call.gain = gain;
    // Only a loop whose file was found is tracked. A looping request for id 4 with an empty path
    // is in the record but not in loopingEffects_.
    if (loop && !path.empty()) {
        loopingEffects_.push_back(id);
    }
}

void RecordingAudioDevice::stopEffect(int id) {
    record(AudioCall::Kind::StopEffect).id = id;
    // Removes every entry equal to id; an id that is not listed, such as a one-shot's, changes
    // nothing.
    std::erase(loopingEffects_, id);
}

void RecordingAudioDevice::stopAllEffects() {
    record(AudioCall::Kind::StopAllEffects);
    loopingEffects_.clear();
}

void RecordingAudioDevice::setEffectsVolume(float volume) {
    record(AudioCall::Kind::SetEffectsVolume).volume = volume;
    effectsVolume_ = volume;
}

void RecordingAudioDevice::preloadMusic(const std::string& file, const std::string& path) {
    AudioCall& call = record(AudioCall::Kind::PreloadMusic);
    call.file = file;
    call.path = path;
}

void RecordingAudioDevice::playMusic(const std::string& file, const std::string& path, bool loop) {
    AudioCall& call = record(AudioCall::Kind::PlayMusic);
    call.file = file;
    call.path = path;
    call.loop = loop;
    // A request for a missing file also ends the former track: with a.mp3 current, asking for
    // b.mp3 with an empty path leaves no track, though playedMusic lists both.
    currentMusic_ = path.empty() ? std::string() : file;
    musicPaused_ = false;
}

void RecordingAudioDevice::stopMusic() {
    record(AudioCall::Kind::StopMusic);
    currentMusic_.clear();
    musicPaused_ = false;
}

void RecordingAudioDevice::pauseMusic() {
    record(AudioCall::Kind::PauseMusic);
    // Set even when no track is current, which is why isMusicPlaying and isMusicPaused also test
    // for a track.
    musicPaused_ = true;
}

void RecordingAudioDevice::resumeMusic() {
    record(AudioCall::Kind::ResumeMusic);
    musicPaused_ = false;
}

void RecordingAudioDevice::setMusicVolume(float volume) {
    record(AudioCall::Kind::SetMusicVolume).volume = volume;
    musicVolume_ = volume;
}

// Ends music and loops in the model but keeps the last volumes and the record, so earlier calls
// can still be read.
void RecordingAudioDevice::shutdown() {
    record(AudioCall::Kind::Shutdown);
    currentMusic_.clear();
    musicPaused_ = false;
    loopingEffects_.clear();
}

}  // namespace engine::headless
