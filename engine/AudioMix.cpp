/*
 * Thins out effect starts and limits the mixed sound. The gate keeps the names admitted in the
 * current time window. The limiter works in place, frame by frame: the loudest channel after
 * make-up drives one envelope, whose gain scales the whole frame. The envelope carries over
 * between calls, so one stream's blocks must arrive in order.
 */
#include "engine/AudioMix.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool EffectStartGate::admit(double seconds, const std::string& file) {
    // The window runs from its first request and does not slide: at 0.012 s, requests at 0 and
    // 0.011 share one, and 0.012 opens the next. A clock that steps back opens a new one too.
    if (seconds - windowStart_ >= window_ || seconds < windowStart_) {
        windowStart_ = seconds;
        started_.clear();
    }
    const bool again = std::find(started_.begin(), started_.end(), file) != started_.end();
    if (again || int(started_.size()) >= maxStarts_) {
        ++dropped_;
        return false;
    }
    started_.push_back(file);
    return true;
}

// release_ is a per-frame factor: after releaseSeconds of steady quieter sound the envelope's
// excess over the peak has shrunk to 1/e.
SoftLimiter::SoftLimiter(int sampleRate, int channels, float makeupGain, float ceiling, float knee,
                         float releaseSeconds)
    : channels_(std::max(1, channels)),
      makeup_(makeupGain),
      ceiling_(ceiling),
      knee_(std::min(knee, ceiling)),
      release_(std::exp(-1.f / (std::max(1e-3f, releaseSeconds) * float(std::max(1, sampleRate))))) {}

// The envelope never falls below the frame's own peak, and the curve stays under the ceiling, so
// |sample × gain| <= curve(envelope) < ceiling.
float SoftLimiter::gainFor(float peak) {
    envelope_ = peak >= envelope_ ? peak : peak + (envelope_ - peak) * release_;
    if (envelope_ <= knee_) return makeup_;
    const float room = ceiling_ - knee_;
    // With knee 0.75 and ceiling 0.98, a peak of 1.0 is shaped to about 0.933. Without room
    // between them the division is skipped and the ceiling itself is used.
    const float shaped = room > 0 ? knee_ + room * std::tanh((envelope_ - knee_) / room) : ceiling_;
    return makeup_ * shaped / envelope_;
}

void SoftLimiter::process(float* samples, size_t frames) {
    for (size_t f = 0; f < frames; ++f) {
        float* frame = samples + f * size_t(channels_);
        float peak = 0.f;
        for (int c = 0; c < channels_; ++c) peak = std::max(peak, std::fabs(frame[c] * makeup_));
        lastGain_ = gainFor(peak);
        for (int c = 0; c < channels_; ++c) frame[c] *= lastGain_;
    }
}

void SoftLimiter::process(int16_t* samples, size_t frames) {
    constexpr float kScale = 32768.f;
    float frame[8];
    const int channels = std::min(channels_, 8);
    for (size_t f = 0; f < frames; ++f) {
        int16_t* at = samples + f * size_t(channels_);
        float peak = 0.f;
        for (int c = 0; c < channels; ++c) {
            frame[c] = at[c] / kScale;
            peak = std::max(peak, std::fabs(frame[c] * makeup_));
        }
        lastGain_ = gainFor(peak);
        for (int c = 0; c < channels; ++c)
            at[c] = int16_t(std::clamp(std::lround(frame[c] * lastGain_ * kScale), -32768L, 32767L));
    }
}

}  // namespace engine
