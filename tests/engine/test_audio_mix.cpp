/*
 * Tests two parts of the sound mixing by feeding them made-up input. The start gate is asked about
 * a fixed list of sound starts and must refuse repeats and too many at once. The limiter processes
 * generated sound in place, as float or 16-bit samples, and must double quiet sound while holding
 * loud sound under 0.98 of full scale. Both keep state between calls, so the order of the calls
 * matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/AudioMix.h"

namespace {

using engine::EffectStartGate;
using engine::SoftLimiter;

TEST(EffectStartGate, AFewStartsAFrameAndEachFileOnce) {
    struct Start {
        double seconds;
        const char* file;
        bool admitted;
    };
    const double frame = 1.0 / 60;
    // The rows run in order through one gate. At time 0, a and b get in and the second a is
    // refused; c is the third start, so d is refused at 0.002 s and admitted a frame later.
    const Start starts[] = {
        {0, "a", true},           {0, "b", true},
        {0, "a", false},  // the same file again in the frame: one sound twice as loud
        {0.001, "c", true},       {0.002, "d", false},  // the fourth start of the frame
        {frame, "d", true},       {frame, "a", true},   // a new frame starts afresh
        {frame * 0.5, "e", true},                       // a clock that went back is a new window
    };
    EffectStartGate gate;
    for (const Start& s : starts)
        EXPECT_EQ(gate.admit(s.seconds, s.file), s.admitted) << s.file << " at " << s.seconds;
    EXPECT_EQ(gate.dropped(), 2u);
}

// Samples are interleaved. Dividing three sines by 3 keeps the peak within scale, and the phase c
// makes the channels differ.
std::vector<float> loudChord(size_t frames, int channels, double scale) {
    std::vector<float> x(frames * size_t(channels));
    for (size_t i = 0; i < frames; ++i) {
        const double t = i / 44100.0;
        for (int c = 0; c < channels; ++c)
            x[i * size_t(channels) + size_t(c)] = float(
                scale *
                (std::sin(6.2832 * 330 * t) + std::sin(6.2832 * 415 * t + c) + std::sin(6.2832 * 495 * t)) /
                3);
    }
    return x;
}

TEST(SoftLimiter, QuietSoundPassesWithItsMakeUpGainAndLoudSoundStaysUnderTheCeiling) {
    // Quiet: under the knee after make-up, so only the make-up gain applies.
    SoftLimiter quiet(44100, 2);
    std::vector<float> x = loudChord(4410, 2, 0.3), original = x;
    // The length is in frames, not samples: 4410 frames are 8820 values in stereo.
    quiet.process(x.data(), 4410);
    for (size_t i = 0; i < x.size(); ++i) ASSERT_FLOAT_EQ(x[i], original[i] * 2.f) << i;

    // Loud: voices summed to four times full scale after make-up, in float and in 16 bits.
    for (double scale : {0.6, 1.0, 2.0}) {
        SoftLimiter limiter(44100, 2);
        std::vector<float> y = loudChord(44100, 2, scale);
        limiter.process(y.data(), 44100);
        float peak = 0;
        for (float s : y) peak = std::max(peak, std::fabs(s));
        EXPECT_LE(peak, 0.98f + 1e-6f) << scale << ": never over the ceiling";
        EXPECT_GT(peak, 0.75f) << scale << ": a loud sum stays loud";

        SoftLimiter limiter16(44100, 2);
        // Capped below 1 because twice full scale would not fit into 16 bits.
        std::vector<float> z = loudChord(44100, 2, std::min(scale, 0.999));
        std::vector<int16_t> pcm(z.size());
        for (size_t i = 0; i < z.size(); ++i) pcm[i] = int16_t(std::lround(z[i] * 32767));
        limiter16.process(pcm.data(), 44100);
        int peak16 = 0;
        for (int16_t s : pcm) peak16 = std::max(peak16, std::abs(int(s)));
        EXPECT_LE(peak16, 32113) << scale << ": at most the ceiling, 0.98 of full scale";
    }
}

TEST(SoftLimiter, GainComesBackAfterABurst) {
    // At 1000 Hz mono, 100 samples last 0.1 s. The same limiter takes all three blocks, so its
    // gain carries over.
    SoftLimiter limiter(1000, 1);
    std::vector<float> burst(100, 1.f);
    limiter.process(burst.data(), burst.size());
    // Full scale doubled would be 2, so the total gain has to fall below 1 to stay under the
    // ceiling.
    EXPECT_LT(limiter.lastGain(), 1.f);
    std::vector<float> quiet(100, 0.1f);
    limiter.process(quiet.data(), quiet.size());
    EXPECT_LT(limiter.lastGain(), 2.f) << "still releasing 0.1 s later";
    std::vector<float> later(1000, 0.1f);
    limiter.process(later.data(), later.size());
    EXPECT_FLOAT_EQ(limiter.lastGain(), 2.f) << "a second later the make-up gain alone";
}

}  // namespace
