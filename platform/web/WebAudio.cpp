/*
 * Hands each sound command to the recorder first and then, when the speaker is on, to the page's
 * audio functions. The recorder therefore holds what the game asked for even when the speaker is
 * off or the gate refuses an effect. Volume, pan and gain are limited on the way to the page,
 * while the recorder gets them as asked.
 */
#include "platform/web/WebAudio.h"

#include <algorithm>

#include "platform/web/WebPage.h"

namespace host {

void WebAudioBackend::playMusic(const std::string& path, const std::string& name, bool loop) {
    recorder_.playMusic(path, name, loop);
    if (speaker_) zb_audio_music(path.c_str(), loop ? 1 : 0);
}

void WebAudioBackend::stopMusic() {
    recorder_.stopMusic();
    if (speaker_) zb_audio_music_stop();
}

void WebAudioBackend::pauseMusic() {
    recorder_.pauseMusic();
    if (speaker_) zb_audio_music_pause(1);
}

void WebAudioBackend::resumeMusic() {
    recorder_.resumeMusic();
    if (speaker_) zb_audio_music_pause(0);
}

void WebAudioBackend::setMusicVolume(float volume) {
    recorder_.setMusicVolume(volume);
    // The clamp comes before the scaling, so volumes of 1 and 1.5 both reach the page as
    // kMixHeadroom.
    if (speaker_) zb_audio_music_volume(std::clamp(volume, 0.f, 1.f) * engine::kMixHeadroom);
}

bool WebAudioBackend::isMusicPlaying() const {
    // The game's view of the music, which the browser's audio policy must not change.
    return recorder_.isMusicPlaying();
}

void WebAudioBackend::playEffect(unsigned id, const std::string& path, const std::string& name, bool loop,
                                 float pitch, float pan, float gain) {
    recorder_.playEffect(id, path, name, loop, pitch, pan, gain);
    // The page's milliseconds become seconds for the gate. An effect it refuses has been recorded
    // above but does not reach the page.
    if (!speaker_ || !gate_.admit(zb_page_now() / 1000.0, path)) return;
    zb_audio_effect(id, path.c_str(), loop ? 1 : 0, pitch, std::clamp(pan, -1.f, 1.f), std::max(gain, 0.f));
}

void WebAudioBackend::stopEffect(unsigned id) {
    recorder_.stopEffect(id);
    if (speaker_) zb_audio_effect_stop(id);
}

void WebAudioBackend::stopAllEffects() {
    recorder_.stopAllEffects();
    // One page function serves three commands by number: 0 stops, 1 pauses and 2 resumes the
    // effects.
    if (speaker_) zb_audio_effects(0);
}

void WebAudioBackend::pauseAllEffects() {
    recorder_.pauseAllEffects();
    if (speaker_) zb_audio_effects(1);
}

void WebAudioBackend::resumeAllEffects() {
    recorder_.resumeAllEffects();
    if (speaker_) zb_audio_effects(2);
}

void WebAudioBackend::setEffectsVolume(float volume) {
    recorder_.setEffectsVolume(volume);
    if (speaker_) zb_audio_effects_volume(std::clamp(volume, 0.f, 1.f) * engine::kMixHeadroom);
}

void WebAudioBackend::shutdown() {
    recorder_.shutdown();
    if (speaker_) zb_audio_shutdown();
}

}  // namespace host
