/*
 * Tracks what the game asked to hear (music started or paused, volumes, looping ids) and forwards
 * each request to the backend if there is one. The state changes first and does not depend on the
 * backend, so queries give sensible answers in a silent run. File names pass through resolve()
 * before a backend sees them.
 */
#include "engine/Audio.h"

#include <algorithm>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/ProcessState.h"

namespace engine {
namespace {

float clampVolume(float v) {
    return v > 0.f ? std::min(v, 1.f) : 0.f;
}  // NaN falls to 0 as well

}  // namespace

Audio* Audio::instance() {
    auto& slot = processState().audio;
    // Built on first use; plain new because the constructor is private.
    if (!slot) slot.reset(new Audio());
    return slot.get();
}

void Audio::destroyInstance() {
    auto& slot = processState().audio;
    if (slot) slot->end();
    slot.reset();
}

void Audio::setBackend(std::unique_ptr<AudioBackend> backend) {
    // The old backend releases its device before the new one is put in place.
    if (backend_) backend_->shutdown();
    backend_ = std::move(backend);
    if (!backend_) return;
    backend_->setMusicVolume(musicVolume_);
    backend_->setEffectsVolume(effectsVolume_);
}

std::string Audio::resolve(const std::string& file) {
    std::string path = Files::instance()->fullPathFor(file);
    // The insert succeeds just the first time a name is missing, which keeps a repeated effect
    // from flooding the log.
    if (path.empty() && reportedMissing_.insert(file).second) log("Audio: cannot find %s", file.c_str());
    return path;
}

void Audio::playBackgroundMusic(const std::string& file, bool loop) {
    const std::string path = resolve(file);
    if (path.empty()) {
        // The old track was asked to make way, so it stops even though the new one cannot play.
        stopBackgroundMusic();
        return;
    }
    musicStarted_ = true;
    musicPaused_ = false;
    if (backend_) backend_->playMusic(path, file, loop);
}

void Audio::stopBackgroundMusic() {
    if (!musicStarted_) return;
    musicStarted_ = false;
    musicPaused_ = false;
    if (backend_) backend_->stopMusic();
}

void Audio::pauseBackgroundMusic() {
    if (!musicStarted_ || musicPaused_) return;
    musicPaused_ = true;
    if (backend_) backend_->pauseMusic();
}

void Audio::resumeBackgroundMusic() {
    if (!musicStarted_ || !musicPaused_) return;
    musicPaused_ = false;
    if (backend_) backend_->resumeMusic();
}

void Audio::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    if (backend_) backend_->setMusicVolume(musicVolume_);
}

bool Audio::isBackgroundMusicPlaying() const {
    // The flags alone decide without a backend; with one, a track that ran out also counts as
    // stopped.
    return musicStarted_ && !musicPaused_ && (!backend_ || backend_->isMusicPlaying());
}

unsigned Audio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    // The counter wraps from the largest unsigned value to 0, which is skipped to 1.
    if (++lastEffectId_ == 0) lastEffectId_ = 1;  // 0 is never an effect
    const std::string path = resolve(file);
    if (!path.empty() && backend_) backend_->playEffect(lastEffectId_, path, file, loop, pitch, pan, gain);
    // Recorded even if the file was missing, so the caller's later stopEffect finds and removes it
    // like any other loop.
    if (loop) loops_.insert(lastEffectId_);
    return lastEffectId_;
}

void Audio::stopEffect(unsigned id) {
    loops_.erase(id);
    if (backend_ && id != 0) backend_->stopEffect(id);
}

void Audio::stopAllEffects() {
    loops_.clear();
    if (backend_) backend_->stopAllEffects();
}

void Audio::pauseAllEffects() {
    if (backend_) backend_->pauseAllEffects();
}

void Audio::resumeAllEffects() {
    if (backend_) backend_->resumeAllEffects();
}

void Audio::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    if (backend_) backend_->setEffectsVolume(effectsVolume_);
}

void Audio::end() {
    // The volumes and the last id stay, so later effects go on counting upward.
    loops_.clear();
    musicStarted_ = false;
    musicPaused_ = false;
    if (backend_) backend_->shutdown();
    backend_.reset();
}

}  // namespace engine
