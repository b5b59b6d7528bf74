#pragma once
// The audio backend of tests and headless runs: silent, it keeps every call as a record and the state the
// calls lead to. Nothing ends on its own here: an effect stays active until it is stopped.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Audio.h"

namespace engine {

enum class AudioRecordKind {
    PlayMusic,
    StopMusic,
    PauseMusic,
    ResumeMusic,
    MusicVolume,
    PlayEffect,
    StopEffect,
    StopAllEffects,
    PauseAllEffects,
    ResumeAllEffects,
    EffectsVolume,
    Shutdown,
};

// "playMusic", "stopEffect", ... for traces.
const char* audioRecordKindName(AudioRecordKind kind);

struct AudioRecord {
    AudioRecordKind kind = AudioRecordKind::PlayEffect;
    std::string file;  // the name the game asked for (for a stopped effect: the one it was started with)
    std::string path;  // the resolved file
    unsigned id = 0;
    bool loop = false;
    float pitch = 1.f;
    float pan = 0.f;
    float gain = 1.f;
    float volume = 0.f;  // for the volume records
};

class RecordingAudioBackend : public AudioBackend {
public:
    struct Effect {
        std::string file;
        std::string path;
        bool loop = false;
        bool paused = false;
    };

    void playMusic(const std::string& path, const std::string& name, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;
    bool isMusicPlaying() const override { return !musicFile_.empty() && !musicPaused_; }
    void playEffect(unsigned id, const std::string& path, const std::string& name, bool loop, float pitch,
                    float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;
    void shutdown() override;

    // Called after each record is kept (the headless host writes its trace from it).
    void setObserver(std::function<void(const AudioRecord&)> observer) { observer_ = std::move(observer); }

    const std::vector<AudioRecord>& records() const { return records_; }
    // Long runs may drop what they have already looked at; the state is kept.
    void clearRecords() { records_.clear(); }

    // Started and not stopped, by id (paused ones included).
    const std::map<unsigned, Effect>& activeEffects() const { return effects_; }
    bool isEffectActive(unsigned id) const { return effects_.count(id) != 0; }
    bool isEffectPaused(unsigned id) const;

    // The name of the current music ("" when none), as the game asked for it.
    const std::string& musicFile() const { return musicFile_; }
    bool isMusicPaused() const { return musicPaused_; }
    bool isMusicLooping() const { return musicLoop_; }
    float musicVolume() const { return musicVolume_; }
    float effectsVolume() const { return effectsVolume_; }
    bool isShutDown() const { return shutDown_; }

private:
    void keep(AudioRecord record);

    std::vector<AudioRecord> records_;
    std::map<unsigned, Effect> effects_;
    std::function<void(const AudioRecord&)> observer_;
    std::string musicFile_;
    bool musicPaused_ = false;
    bool musicLoop_ = false;
    float musicVolume_ = 1.f;
    float effectsVolume_ = 1.f;
    bool shutDown_ = false;
};

}  // namespace engine
