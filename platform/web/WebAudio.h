#pragma once
// Sound in the browser: every call goes to the page's Web Audio graph (decoded once per file, each voice at
// the mix headroom, a limiter on the sum). The engine's start gate decides which effect starts go ahead, as
// on the desktop. In test mode a recorder notes every call for the trace, as the headless host's does, so
// what the game asked for is traced whether or not the browser lets the page sound yet.
#include <functional>
#include <memory>
#include <string>

#include "engine/Audio.h"
#include "engine/AudioMix.h"
#include "engine/RecordingAudio.h"

namespace host {

class WebAudioBackend final : public engine::AudioBackend {
public:
    // speaker: off, nothing reaches the page (the recorder still notes the calls).
    explicit WebAudioBackend(bool speaker) : speaker_(speaker) {}

    void playMusic(const std::string& path, const std::string& name, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;
    bool isMusicPlaying() const override;
    void playEffect(unsigned id, const std::string& path, const std::string& name, bool loop, float pitch,
                    float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;
    void shutdown() override;

    engine::RecordingAudioBackend& recorder() { return recorder_; }

private:
    bool speaker_;
    engine::RecordingAudioBackend recorder_;
    engine::EffectStartGate gate_;
};

}  // namespace host
