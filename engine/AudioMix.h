#pragma once
// How every host keeps its mixed sound whole: only a few effects start in one frame, each voice is summed
// with headroom, and whatever still rises towards full scale is limited softly. Plain arithmetic on PCM, no
// device, so a desktop mixer hook and a web audio worklet run the same policy.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

namespace engine {

// At most this many effects start within one frame; the rest of that frame's starts are left out. The
// window is shorter than a frame so that a millisecond clock never puts two frames' starts in one.
constexpr int kMaxEffectStartsPerFrame = 3;
constexpr double kEffectStartWindow = 0.012;
// Every voice is summed at this gain and the limiter makes it up again: a sum of voices up to 1 / headroom
// times full scale reaches the limiter whole instead of being cut off by the sum itself.
constexpr float kMixHeadroom = 0.5f;

// Decides which effect starts go ahead. Within one window at most `maxStarts` start, and a file already
// started in the window does not start again (the two would only make one sound twice as loud). The
// game's own record of what it asked for is not touched: the choice is the mixer's.
class EffectStartGate {
public:
    explicit EffectStartGate(int maxStarts = kMaxEffectStartsPerFrame,
                             double windowSeconds = kEffectStartWindow)
        : maxStarts_(maxStarts), window_(windowSeconds) {}

    // `seconds` is any steady clock; true when the effect may start now.
    bool admit(double seconds, const std::string& file);
    size_t dropped() const { return dropped_; }

private:
    int maxStarts_;
    double window_;
    double windowStart_ = -1e300;
    std::deque<std::string> started_;  // files started in the current window
    size_t dropped_ = 0;
};

// A peak limiter with a soft knee over interleaved frames (channels linked, so the image does not move):
// instant attack, smooth release. Below the knee the sound passes untouched (after the make-up gain); above
// it the gain comes down so that no sample ever reaches the ceiling.
class SoftLimiter {
public:
    SoftLimiter(int sampleRate, int channels, float makeupGain = 1.f / kMixHeadroom, float ceiling = 0.98f,
                float knee = 0.75f, float releaseSeconds = 0.15f);

    void process(float* samples, size_t frames);
    // 16-bit samples in place, full scale 32768.
    void process(int16_t* samples, size_t frames);
    // The gain the last frame got (make-up included).
    float lastGain() const { return lastGain_; }

private:
    float gainFor(float peak);

    int channels_;
    float makeup_, ceiling_, knee_, release_;
    float envelope_ = 0.f;
    float lastGain_ = 1.f;
};

}  // namespace engine
