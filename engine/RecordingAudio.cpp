/*
 * An audio backend that plays nothing itself: it keeps a small model of the current music, effects
 * and volumes, and logs each request as a record. Every call updates the model first and then
 * passes its record to keep(), so an observer that queries the backend sees the state after the
 * call. Requests that change nothing are logged too, which makes the log a full account of what
 * was asked.
 */
#include "engine/RecordingAudio.h"

namespace engine {

const char* audioRecordKindName(AudioRecordKind kind) {
    switch (kind) {
        case AudioRecordKind::PlayMusic:
            return "playMusic";
        case AudioRecordKind::StopMusic:
            return "stopMusic";
        case AudioRecordKind::PauseMusic:
            return "pauseMusic";
        case AudioRecordKind::ResumeMusic:
            return "resumeMusic";
        case AudioRecordKind::MusicVolume:
            return "musicVolume";
        case AudioRecordKind::PlayEffect:
            return "playEffect";
        case AudioRecordKind::StopEffect:
            return "stopEffect";
        case AudioRecordKind::StopAllEffects:
            return "stopAllEffects";
        case AudioRecordKind::PauseAllEffects:
            return "pauseAllEffects";
        case AudioRecordKind::ResumeAllEffects:
            return "resumeAllEffects";
        case AudioRecordKind::EffectsVolume:
            return "effectsVolume";
        case AudioRecordKind::Shutdown:
            return "shutdown";
    }
    // Reached only by a value that has no case above.
    return "unknown";
}

void RecordingAudioBackend::keep(AudioRecord record) {
    // Stored before the observer runs, so the new record is already the last one in the log by
    // then.
    records_.push_back(std::move(record));
    if (observer_) observer_(records_.back());
}

void RecordingAudioBackend::playMusic(const std::string& path, const std::string& name, bool loop) {
    // A new track replaces the current one without a StopMusic record.
    musicFile_ = name;
    musicPaused_ = false;
    musicLoop_ = loop;
    AudioRecord r;
    r.kind = AudioRecordKind::PlayMusic;
    r.file = name;
    r.path = path;
    r.loop = loop;
    r.volume = musicVolume_;
    keep(std::move(r));
}

void RecordingAudioBackend::stopMusic() {
    AudioRecord r;
    r.kind = AudioRecordKind::StopMusic;
    // The name is copied before it is cleared, so the record tells which track stopped; it is
    // empty when none was current.
    r.file = musicFile_;
    musicFile_.clear();
    musicPaused_ = false;
    keep(std::move(r));
}

void RecordingAudioBackend::pauseMusic() {
    // Pausing with no current track leaves the flag false, but the call is still recorded.
    musicPaused_ = !musicFile_.empty();
    AudioRecord r;
    r.kind = AudioRecordKind::PauseMusic;
    r.file = musicFile_;
    keep(std::move(r));
}

void RecordingAudioBackend::resumeMusic() {
    musicPaused_ = false;
    AudioRecord r;
    r.kind = AudioRecordKind::ResumeMusic;
    r.file = musicFile_;
    keep(std::move(r));
}

void RecordingAudioBackend::setMusicVolume(float volume) {
    // Remembered for later tracks: after a call with 0.5, the next PlayMusic record carries volume
    // 0.5.
    musicVolume_ = volume;
    AudioRecord r;
    r.kind = AudioRecordKind::MusicVolume;
    r.volume = volume;
    keep(std::move(r));
}

void RecordingAudioBackend::playEffect(unsigned id, const std::string& path, const std::string& name,
                                       bool loop, float pitch, float pan, float gain) {
    // Reusing an id overwrites its entry, and the effect starts unpaused.
    effects_[id] = Effect{name, path, loop, false};
    AudioRecord r;
    r.kind = AudioRecordKind::PlayEffect;
    r.file = name;
    r.path = path;
    r.id = id;
    r.loop = loop;
    r.pitch = pitch;
    r.pan = pan;
    r.gain = gain;
    // The shared effects level is kept apart from the effect's own gain; the two are not
    // multiplied.
    r.volume = effectsVolume_;
    keep(std::move(r));
}

void RecordingAudioBackend::stopEffect(unsigned id) {
    AudioRecord r;
    r.kind = AudioRecordKind::StopEffect;
    r.id = id;
    // An unknown id is recorded with the id alone. The details are copied out before the erase,
    // which invalidates the iterator.
    if (const auto it = effects_.find(id); it != effects_.end()) {
        r.file = it->second.file;
        r.path = it->second.path;
        r.loop = it->second.loop;
        effects_.erase(it);
    }
    keep(std::move(r));
}

void RecordingAudioBackend::stopAllEffects() {
    // Gives one record for the whole group, with no StopEffect for each id.
    effects_.clear();
    AudioRecord r;
    r.kind = AudioRecordKind::StopAllEffects;
    keep(std::move(r));
}

void RecordingAudioBackend::pauseAllEffects() {
    // Marks only the effects present now; one started afterwards is not paused.
    for (auto& [id, effect] : effects_) effect.paused = true;
    AudioRecord r;
    r.kind = AudioRecordKind::PauseAllEffects;
    keep(std::move(r));
}

void RecordingAudioBackend::resumeAllEffects() {
    for (auto& [id, effect] : effects_) effect.paused = false;
    AudioRecord r;
    r.kind = AudioRecordKind::ResumeAllEffects;
    keep(std::move(r));
}

void RecordingAudioBackend::setEffectsVolume(float volume) {
    effectsVolume_ = volume;
    AudioRecord r;
    r.kind = AudioRecordKind::EffectsVolume;
    r.volume = volume;
    keep(std::move(r));
}

void RecordingAudioBackend::shutdown() {
    // The records and both volumes stay, so the log can still be read after shutdown.
    effects_.clear();
    musicFile_.clear();
    musicPaused_ = false;
    shutDown_ = true;
    AudioRecord r;
    r.kind = AudioRecordKind::Shutdown;
    keep(std::move(r));
}

bool RecordingAudioBackend::isEffectPaused(unsigned id) const {
    // Uses find() because operator[] would insert an entry; an unknown or stopped id counts as not
    // paused.
    const auto it = effects_.find(id);
    return it != effects_.end() && it->second.paused;
}

}  // namespace engine
