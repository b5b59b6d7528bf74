#pragma once
// The desktop's sound: SDL2_mixer. Every effect plays on a mixer channel of its own, and the engine's effect
// ids map to channels (a channel reused by a newer effect no longer answers to the old id). The music plays
// as mixer music, its format found from the data (the placeholder ".mp3" files hold WAV data); a file the
// music decoders refuse still plays if the effect decoder takes it, as a chunk on a channel kept apart.
// The engine's mixing policy applies: a few starts a frame, every volume at the mix headroom, and the
// limiter on the mixed stream (the mixer's post-mix hook).
#include <SDL_mixer.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/AudioMix.h"

namespace host {

class SdlAudioBackend final : public engine::AudioBackend {
public:
    // Null (with a log line) when no audio device can be opened; the game then runs silent.
    static std::unique_ptr<SdlAudioBackend> open();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    void playMusic(const std::string& path, const std::string& name, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;
    bool isMusicPlaying() const override;

    // The mixer cannot change pitch: effects play at their recorded speed. A start the start gate leaves out
    // plays nothing, and its id answers nothing.
    void playEffect(unsigned id, const std::string& path, const std::string& name, bool loop, float pitch,
                    float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;
    void shutdown() override;
    // The sound files read so far are read again at their next start (the studio's reload); what sounds now
    // stops, since its samples go.
    void forgetSounds();

    // What is sounding now, for tests and diagnostics.
    bool isEffectPlaying(unsigned id) const;
    bool isEffectPaused(unsigned id) const;
    // The channel an effect plays on, -1 when it has finished or never played.
    int channelOf(unsigned id) const;
    int effectChannelCount() const { return channelCount_ - 1; }
    // True while the music plays as a chunk because the music decoder refused the file.
    bool isMusicOnChunkChannel() const { return musicChunk_ != nullptr; }
    int musicVolumeLevel() const;
    int channelVolumeLevel(int channel) const { return Mix_Volume(channel, -1); }
    // The clock the start gate goes by, in seconds (tests step it; by default SDL's counter).
    void setClock(std::function<double()> clock) { clock_ = std::move(clock); }

private:
    SdlAudioBackend() = default;
    struct ChannelState {
        unsigned id = 0;
        float gain = 1.f;
    };
    Mix_Chunk* chunkFor(const std::string& path, const std::string& name);
    int freeChannel();
    void applyEffectVolume(int channel);
    void freeMusic();
    void logOnce(const std::string& key, const std::string& line);
    static void limitMix(void* self, Uint8* stream, int bytes);

    std::map<std::string, Mix_Chunk*> chunks_;
    std::vector<ChannelState> channels_;  // by channel; index 0 is the music's chunk channel
    int channelCount_ = 0;
    Mix_Music* music_ = nullptr;
    Mix_Chunk* musicChunk_ = nullptr;  // owned, separate from the effect cache
    bool musicLoop_ = true;
    bool musicPaused_ = false;
    float musicVolume_ = 1.f;
    float effectsVolume_ = 1.f;
    bool open_ = false;
    std::set<std::string> logged_;
    std::function<double()> clock_;
    engine::EffectStartGate gate_;
    std::unique_ptr<engine::SoftLimiter> limiter_;  // used on the audio thread only
    int mixChannels_ = 2;
};

}  // namespace host
