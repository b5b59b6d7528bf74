/*
 * Turns the engine's sound calls into SDL2_mixer calls, keeping for each mixer channel the effect
 * id and gain it was last given. An effect start goes through the decoded-chunk cache, the start
 * gate and the channel search before it sounds; later calls find it again by id. Music takes one
 * of two routes, mixer music or a chunk on channel 0, and the music calls handle whichever is in
 * use. open() must succeed before anything plays, and once shutdown() has cleared open_, playback
 * calls return early. The mixed stream passes through the limiter on the audio thread.
 */
#include "platform/desktop/SdlAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace host {
namespace {

constexpr int kMusicChannel = 0;
constexpr int kInitialChannels = 32;
// Effects beyond this many at once take over the oldest channel rather than grow without bound.
constexpr int kMaxChannels = 256;

// Every voice at the mix headroom; the limiter on the mixed stream makes it up again.
int mixLevel(float volume) {
    // The volume is clamped before the headroom is applied, so 1.5 gives the same level as 1.0,
    // and a negative volume gives 0.
    return static_cast<int>(
        std::lround(std::clamp(volume, 0.f, 1.f) * engine::kMixHeadroom * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::log("Audio: no audio device (%s); playing silently", SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    // On failure the steps already taken are undone in reverse, so a null return leaves neither
    // the mixer nor the audio subsystem started here.
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        engine::log("Audio: cannot open the mixer (%s); playing silently", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    backend->open_ = true;
    backend->channelCount_ = Mix_AllocateChannels(kInitialChannels);
    backend->channels_.assign(static_cast<size_t>(backend->channelCount_), ChannelState{});
    // The music's chunk channel is never handed out to effects.
    Mix_ReserveChannels(1);
    int rate = 44100, channels = 2;
    Uint16 format = AUDIO_S16SYS;
    // The limiter is built from the rate and channel count the mixer reports, which may differ
    // from those asked for. It must exist before the hook is set, because the audio thread may
    // call limitMix at once.
    Mix_QuerySpec(&rate, &format, &channels);
    if (format == AUDIO_S16SYS) {
        backend->mixChannels_ = std::max(1, channels);
        backend->limiter_ = std::make_unique<engine::SoftLimiter>(rate, backend->mixChannels_);
        Mix_SetPostMix(&SdlAudioBackend::limitMix, backend.get());
    } else {
        engine::log("Audio: the device's format is not 16-bit; mixing without the limiter");
    }
    backend->clock_ = [] {
        return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
    };
    return backend;
}

void SdlAudioBackend::limitMix(void* self, Uint8* stream, int bytes) {
    auto* backend = static_cast<SdlAudioBackend*>(self);
    // A frame is one 16-bit sample for each output channel: 4096 bytes of stereo are 4096 / (2 *
    // 2) = 1024 frames.
    const auto frames =
        static_cast<size_t>(bytes) / (sizeof(int16_t) * static_cast<size_t>(backend->mixChannels_));
    backend->limiter_->process(reinterpret_cast<int16_t*>(stream), frames);
}

SdlAudioBackend::~SdlAudioBackend() {
    shutdown();
}

void SdlAudioBackend::logOnce(const std::string& key, const std::string& line) {
    if (logged_.insert(key).second) engine::logLine(line);
}

// The cache owns the returned chunk, which stays valid until forgetSounds or shutdown; callers
// must not free it.
Mix_Chunk* SdlAudioBackend::chunkFor(const std::string& path, const std::string& name) {
    auto it = chunks_.find(path);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) logOnce(path, "Audio: cannot decode " + name + " (" + Mix_GetError() + ")");
    // A file that failed stays failed: no decoding attempt on every play.
    chunks_[path] = chunk;
    return chunk;
}

int SdlAudioBackend::freeChannel() {
    // Starting at 1 keeps effects off the music's chunk channel. A paused channel still counts as
    // playing, so a paused effect keeps its place.
    for (int c = 1; c < channelCount_; ++c) {
        if (!Mix_Playing(c)) return c;
    }
    if (channelCount_ < kMaxChannels) {
        // The pool doubles, 32 to 64 to 128 to 256, and the first added channel is used. If the
        // mixer grants no more, the search falls through to taking over a busy one.
        const int grown = std::min(channelCount_ * 2, kMaxChannels);
        const int first = channelCount_;
        channelCount_ = Mix_AllocateChannels(grown);
        channels_.resize(static_cast<size_t>(channelCount_));
        if (first < channelCount_) return first;
    }
    // Every channel busy: the oldest effect (the lowest id) makes way.
    int oldest = 1;
    for (int c = 2; c < channelCount_; ++c) {
        // Lowest means oldest only while the engine hands out rising ids. Looping effects can be
        // taken over too.
        if (channels_[c].id < channels_[oldest].id) oldest = c;
    }
    Mix_HaltChannel(oldest);
    return oldest;
}

void SdlAudioBackend::applyEffectVolume(int channel) {
    // A gain above 1 can offset a lowered effects volume: 0.5 * 1.5 plays at 0.75, while 1.0 * 1.5
    // is clamped to 1.
    Mix_Volume(channel, mixLevel(effectsVolume_ * channels_[channel].gain));
}

void SdlAudioBackend::playEffect(unsigned id, const std::string& path, const std::string& name, bool loop,
                                 float /*pitch*/, float pan, float gain) {
    if (!open_) return;
    Mix_Chunk* chunk = chunkFor(path, name);
    if (!chunk) return;
    // The gate is asked only once the chunk is known to be good, so a file that cannot be decoded
    // never reaches it.
    if (!gate_.admit(clock_ ? clock_() : 0.0, path)) {
        logOnce("gate", "Audio: more effects started in one frame than are mixed; the rest are left out");
        return;
    }
    const int channel = freeChannel();
    channels_[channel] = ChannelState{id, std::max(gain, 0.f)};
    applyEffectVolume(channel);
    const float p = std::clamp(pan, -1.f, 1.f);
    // Panning only turns down the far side: 0 gives 255 and 255, 0.5 gives 128 and 255, and -1
    // gives 255 and 0.
    const auto left = static_cast<Uint8>(std::lround(255.f * std::min(1.f, 1.f - p)));
    const auto right = static_cast<Uint8>(std::lround(255.f * std::min(1.f, 1.f + p)));
    Mix_SetPanning(channel, left, right);
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        logOnce("play:" + path, "Audio: cannot play " + name + " (" + Mix_GetError() + ")");
        // Back to id 0, so that channelOf doesn't match an effect that never started.
        channels_[channel] = ChannelState{};
    }
}

int SdlAudioBackend::channelOf(unsigned id) const {
    if (!open_ || id == 0) return -1;
    for (int c = 1; c < channelCount_; ++c) {
        // A finished effect leaves its id in the channel's state, so the mixer is asked whether it
        // still sounds. Id 0 marks an unused channel and is refused above.
        if (channels_[c].id == id) return Mix_Playing(c) ? c : -1;
    }
    return -1;
}

bool SdlAudioBackend::isEffectPlaying(unsigned id) const {
    const int c = channelOf(id);
    return c > 0 && !Mix_Paused(c);
}

bool SdlAudioBackend::isEffectPaused(unsigned id) const {
    const int c = channelOf(id);
    return c > 0 && Mix_Paused(c);
}

void SdlAudioBackend::stopEffect(unsigned id) {
    const int c = channelOf(id);
    if (c > 0) Mix_HaltChannel(c);
}

void SdlAudioBackend::stopAllEffects() {
    if (!open_) return;
    // Going channel by channel spares channel 0; passing -1 to the mixer would silence music
    // playing there as well.
    for (int c = 1; c < channelCount_; ++c) Mix_HaltChannel(c);
}

void SdlAudioBackend::pauseAllEffects() {
    if (!open_) return;
    for (int c = 1; c < channelCount_; ++c) Mix_Pause(c);
}

void SdlAudioBackend::resumeAllEffects() {
    if (!open_) return;
    for (int c = 1; c < channelCount_; ++c) Mix_Resume(c);
}

void SdlAudioBackend::setEffectsVolume(float volume) {
    effectsVolume_ = volume;
    if (!open_) return;
    // Each channel's stored gain is applied again, so the relative loudness of sounding effects is
    // kept.
    for (int c = 1; c < channelCount_; ++c) applyEffectVolume(c);
}

void SdlAudioBackend::freeMusic() {
    if (music_) {
        Mix_HaltMusic();
        Mix_FreeMusic(music_);
        music_ = nullptr;
    }
    if (musicChunk_) {
        Mix_HaltChannel(kMusicChannel);
        Mix_FreeChunk(musicChunk_);
        musicChunk_ = nullptr;
    }
    musicPaused_ = false;
}

void SdlAudioBackend::playMusic(const std::string& path, const std::string& name, bool loop) {
    if (!open_) return;
    freeMusic();
    musicLoop_ = loop;
    // Read through a stream so the mixer goes by the data, not by the file's extension.
    SDL_RWops* stream = SDL_RWFromFile(path.c_str(), "rb");
    // The 1 hands the stream to the mixer, which closes it even when loading fails.
    music_ = stream ? Mix_LoadMUS_RW(stream, 1) : nullptr;
    if (music_) {
        Mix_VolumeMusic(mixLevel(musicVolume_));
        // Here the count is of plays, so 1 is once through; for Mix_PlayChannel below it is of
        // extra repeats, so 0 is once.
        if (Mix_PlayMusic(music_, loop ? -1 : 1) == 0) return;
        logOnce("music:" + path, "Audio: cannot play the music " + name + " (" + Mix_GetError() + ")");
        Mix_FreeMusic(music_);
        music_ = nullptr;
        return;
    }
    // Kept now because the chunk attempt can overwrite the mixer's error, and the log should give
    // the music decoder's reason.
    const std::string musicError = Mix_GetError();
    musicChunk_ = Mix_LoadWAV(path.c_str());
    if (!musicChunk_) {
        logOnce("music:" + path, "Audio: cannot decode the music " + name + " (" + musicError + ")");
        return;
    }
    Mix_Volume(kMusicChannel, mixLevel(musicVolume_));
    Mix_SetPanning(kMusicChannel, 255, 255);
    if (Mix_PlayChannel(kMusicChannel, musicChunk_, loop ? -1 : 0) < 0) {
        logOnce("music:" + path, "Audio: cannot play the music " + name + " (" + Mix_GetError() + ")");
        Mix_FreeChunk(musicChunk_);
        musicChunk_ = nullptr;
    }
}

void SdlAudioBackend::stopMusic() {
    if (open_) freeMusic();
}

void SdlAudioBackend::pauseMusic() {
    if (!open_) return;
    musicPaused_ = true;
    if (music_) Mix_PauseMusic();
    if (musicChunk_) Mix_Pause(kMusicChannel);
}

void SdlAudioBackend::resumeMusic() {
    if (!open_) return;
    musicPaused_ = false;
    if (music_) Mix_ResumeMusic();
    if (musicChunk_) Mix_Resume(kMusicChannel);
}

void SdlAudioBackend::setMusicVolume(float volume) {
    musicVolume_ = volume;
    if (!open_) return;
    // Both routes are set, so the level holds whichever one the current track uses.
    Mix_VolumeMusic(mixLevel(volume));
    Mix_Volume(kMusicChannel, mixLevel(volume));
}

int SdlAudioBackend::musicVolumeLevel() const {
    if (!open_) return 0;
    return musicChunk_ ? Mix_Volume(kMusicChannel, -1) : Mix_VolumeMusic(-1);
}

bool SdlAudioBackend::isMusicPlaying() const {
    if (!open_) return false;
    // A paused track still counts: it has not come to its end.
    if (music_) return Mix_PlayingMusic() != 0;
    if (musicChunk_) return Mix_Playing(kMusicChannel) != 0;
    return false;
}

void SdlAudioBackend::forgetSounds() {
    if (!open_) return;
    // Music on the chunk channel plays on, since its chunk is not in the cache. Clearing the cache
    // also drops remembered failures, so those files are tried again and can be logged again.
    for (int channel = 0; channel < channelCount_; ++channel) {
        if (channel != kMusicChannel) Mix_HaltChannel(channel);
    }
    for (auto& entry : chunks_) {
        if (entry.second) Mix_FreeChunk(entry.second);
    }
    chunks_.clear();
    logged_.clear();
}

void SdlAudioBackend::shutdown() {
    if (!open_) return;
    // Cleared first, so a second call, such as the destructor's after an explicit shutdown, does
    // nothing.
    open_ = false;
    // The hook holds a plain pointer to this object, so it is removed before anything is torn
    // down. Chunks and music are then freed while the mixer is still open.
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    freeMusic();
    for (auto& entry : chunks_) {
        if (entry.second) Mix_FreeChunk(entry.second);
    }
    chunks_.clear();
    channels_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace host
