#pragma once
// The engine's audio: one background music track and any number of sound effects with ids. Audio resolves
// file names through Files and hands out the effect ids; a backend installed by the host makes the sound.
// Without a backend nothing is heard but every call still behaves (ids, volumes, state). Main thread only.
#include <memory>
#include <set>
#include <string>

namespace engine {

// What a host must supply to make sound. Audio calls it only with resolved paths of files that exist, and
// with volumes already clamped to [0, 1]. `path` is the file to play; `name` is the name the game asked for,
// for logs and traces. Effect ids come from Audio (never 0, increasing), so every backend reports the same
// ids. Calls about an id the backend does not know (already finished, or never started) must be ignored.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Replaces the current music.
    virtual void playMusic(const std::string& path, const std::string& name, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;
    // False once the music has stopped on its own (a track played without loop came to its end).
    virtual bool isMusicPlaying() const = 0;

    // pitch 1 is the recorded speed; pan -1 is left, 0 centre, 1 right; gain scales the effects volume.
    virtual void playEffect(unsigned id, const std::string& path, const std::string& name, bool loop,
                            float pitch, float pan, float gain) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;

    // Everything stops and the device is released; no call follows.
    virtual void shutdown() = 0;
};

class Audio {
public:
    static Audio* instance();
    // Shuts the backend down and drops the instance (hosts at exit, tests between cases).
    static void destroyInstance();

    // The new backend receives the current volumes at once. Null removes the backend (shutting the old one
    // down).
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend* getBackend() const { return backend_.get(); }

    void playBackgroundMusic(const std::string& file, bool loop = true);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }
    // True from play until stop or pause (or the end of a track that does not loop).
    bool isBackgroundMusicPlaying() const;

    // An id even when the file cannot be found (then nothing plays and the name is logged once), so game code
    // never has to tell the cases apart.
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.f, float pan = 0.f,
                        float gain = 1.f);
    void stopEffect(unsigned id);
    void stopAllEffects();
    // The id the last playEffect handed out (0 before the first), and the looping effects not stopped yet:
    // a scene stops the loops it started when it is left.
    unsigned lastEffectId() const { return lastEffectId_; }
    const std::set<unsigned>& loopingEffects() const { return loops_; }
    void pauseAllEffects();
    void resumeAllEffects();
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }

    // Stops everything and shuts the backend down; later calls behave as without a backend.
    void end();

private:
    Audio() = default;
    std::string resolve(const std::string& file);

    std::unique_ptr<AudioBackend> backend_;
    std::set<std::string> reportedMissing_;
    std::set<unsigned> loops_;
    unsigned lastEffectId_ = 0;
    float musicVolume_ = 1.f;
    float effectsVolume_ = 1.f;
    bool musicStarted_ = false;
    bool musicPaused_ = false;
};

}  // namespace engine
