/*
 * Synthesises a placeholder sound from an asset's name, kind and length, and wraps samples as a
 * WAV file. synthesize sizes a Voice buffer, then render hashes the name into a pitch and a noise
 * seed and runs the generator for the kind. Generators needn't agree on a level, since synthesize
 * scales the result to a fixed peak before rounding to 16 bits. Only makeLoopable changes the
 * buffer's length after it is sized. encodeWav is a separate step on finished samples.
 */
#include "tools/SoundSynth.h"

#include <algorithm>
#include <cmath>

namespace artkit {

namespace {

constexpr double kTwoPi = 6.283185307179586;

uint32_t fnv1a(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

// Deterministic noise, so the same manifest always yields the same files.
class Noise {
public:
    // A xorshift state of zero would stay zero for good, so the lowest bit is forced on.
    explicit Noise(uint32_t seed) : state_(seed | 1u) {}
    double next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return (state_ / 4294967295.0) * 2.0 - 1.0;
    }

private:
    uint32_t state_;
};

struct Voice {
    std::vector<double> out;
    double rate = kSampleRate;

    double t(size_t i) const { return i / rate; }
    size_t size() const { return out.size(); }
};

double attackDecay(double t, double attack, double decay) {
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// A sine note with a chime-like decay, added into the buffer from start seconds.
void addNote(Voice& v, double start, double freq, double length, double gain, double decay) {
    const size_t from = size_t(start * v.rate), to = std::min(v.size(), size_t((start + length) * v.rate));
    for (size_t i = from; i < to; ++i) {
        const double t = (i - from) / v.rate;
        // The second factor ramps the last 10 ms of the note down to zero, so that a note still
        // ringing at its end doesn't click.
        const double env = attackDecay(t, 0.004, decay) * std::min(1.0, (length - t) / 0.01);
        v.out[i] += gain * env * (std::sin(kTwoPi * freq * t) + 0.3 * std::sin(kTwoPi * 2.01 * freq * t));
    }
}

void click(Voice& v, double f, Noise& n) {
    for (size_t i = 0; i < v.size(); ++i) {
        const double t = v.t(i);
        v.out[i] = std::exp(-t / 0.012) * (std::sin(kTwoPi * (f * 2.5) * t) + 0.3 * n.next());
    }
}

void pop(Voice& v, double f) {
    double phase = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        const double t = v.t(i);
        // The frequency changes over time, so the phase is summed sample by sample to keep the
        // wave continuous. It falls from 2.5 f towards f: for 440 Hz, from 1100 to about 683 after
        // 20 ms.
        phase += kTwoPi * f * (1.0 + 1.5 * std::exp(-t / 0.02)) / v.rate;
        v.out[i] = std::exp(-t / 0.035) * std::sin(phase);
    }
}

void chime(Voice& v, double f) {
    const double len = v.size() / v.rate;
    addNote(v, 0, f, len, 0.6, len / 3);
    addNote(v, 0, f * 1.5, len, 0.3, len / 4);
}

void sparkle(Voice& v, double f, uint32_t h) {
    const double len = v.size() / v.rate;
    // Gives 4 to 6 notes, and the hash also chooses where in kSteps the run begins. With h = 7
    // there are 5 notes, which use indexes 1 to 5 and so climb from 1.25 to 3.
    const int notes = 4 + int(h % 3);
    static constexpr double kSteps[] = {1.0, 1.25, 1.5, 2.0, 2.5, 3.0};
    for (int k = 0; k < notes; ++k)
        addNote(v, k * len / (notes + 1), f * 2 * kSteps[(k + h) % 6], len / 2, 0.35, 0.08);
}

// Vowel-like syllables: a buzzy tone with vibrato, smoothed, under a syllable envelope.
void voice(Voice& v, double f, uint32_t h, bool laugh) {
    const double len = v.size() / v.rate;
    const int syllables = laugh ? 5 : 2 + int(h % 3);
    double phase = 0, smooth = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        const double t = v.t(i), pos = t / len * syllables, within = pos - std::floor(pos);
        const double pitch = laugh ? f * (1.3 - 0.35 * t / len) : f * (1.0 + 0.12 * std::sin(kTwoPi * 5 * t));
        phase += kTwoPi * pitch / v.rate;
        const double buzz = std::sin(phase) + 0.5 * std::sin(2 * phase) + 0.3 * std::sin(3 * phase);
        smooth += (buzz - smooth) * 0.35;
        // The sine reaches zero at 0.6 or 0.85 of a syllable, and the rest is a pause. A
        // one-second laugh has five syllables of 0.2 s, each sounding for 0.12 s.
        v.out[i] = smooth * std::sin(M_PI * std::min(1.0, within / (laugh ? 0.6 : 0.85)));
    }
}

// Noise through a one-pole low-pass whose cutoff follows `cutoff(t)`, under `env(t)`.
template <class Cutoff, class Env>
void filteredNoise(Voice& v, Noise& n, Cutoff cutoff, Env env) {
    double low = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        // cutoff returns the filter's step per sample, not a frequency in hertz: 1 passes the
        // noise unchanged and small values muffle it. The clamp keeps the filter stable.
        const double t = v.t(i), a = std::clamp(cutoff(t), 0.001, 1.0);
        low += (n.next() - low) * a;
        v.out[i] = low * env(t);
    }
}

// Loops must join without a click: fade the tail into the head.
void makeLoopable(Voice& v) {
    // The new first sample is the one that used to follow the new last sample, so the wrap from
    // end to start is continuous. Across the fade the mix returns to the head's own samples, and
    // then the tail is cut off. The quarter limit keeps head and tail apart in very short sounds.
    const size_t fade = std::min(v.size() / 4, size_t(0.03 * v.rate));
    for (size_t i = 0; i < fade; ++i) {
        const double k = double(i) / fade;
        const size_t tail = v.size() - fade + i;
        v.out[i] = v.out[i] * k + v.out[tail] * (1 - k);
    }
    v.out.resize(v.size() - fade);
}

void buzz(Voice& v, double f, Noise& n) {
    const double len = v.size() / v.rate;
    const double freq = std::round(f / 4 * len) / len;  // whole periods in the loop
    for (size_t i = 0; i < v.size(); ++i) {
        const double t = v.t(i), saw = 2 * (t * freq - std::floor(t * freq + 0.5));
        v.out[i] = 0.6 * saw + 0.15 * n.next();
    }
}

void zap(Voice& v, double f) {
    const double len = v.size() / v.rate;
    double phase = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        const double t = v.t(i);
        // The pitch slides down from 4 f + 200 Hz: for f = 440, from 1960 to about 288 Hz. Only
        // the sign of the sine is used below, which gives a square wave.
        phase += kTwoPi * (f * 4 * std::exp(-3 * t / len) + 200) / v.rate;
        v.out[i] = (std::sin(phase) > 0 ? 0.6 : -0.6) * std::exp(-t / (len / 2));
    }
}

void drop(Voice& v, double f) {
    const double len = v.size() / v.rate;
    double phase = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        const double t = v.t(i);
        phase += kTwoPi * (f * 0.6 + f * 1.4 * t / len) / v.rate;
        v.out[i] = std::sin(phase) * std::sin(M_PI * t / len);
    }
}

// A gentle pentatonic tune with a soft bass, a whole number of bars so it loops.
void music(Voice& v, double f, uint32_t h) {
    static constexpr double kScale[] = {1.0, 9.0 / 8, 5.0 / 4, 3.0 / 2, 5.0 / 3, 2.0};
    const double len = v.size() / v.rate, beat = 0.5;
    const int beats = int(len / beat);
    uint32_t s = h | 1u;
    const double root = std::clamp(f / 2, 180.0, 330.0);
    for (int b = 0; b < beats; ++b) {
        s = s * 1664525u + 1013904223u;
        // The upper bits are used because the low bits of this kind of generator repeat in short
        // cycles.
        const int degree = int((s >> 16) % 6);
        addNote(v, b * beat, root * kScale[degree], beat * 0.95, 0.25, 0.35);
        if (b % 4 == 0) addNote(v, b * beat, root / 2 * kScale[(b / 4) % 2 ? 3 : 0], beat * 3.9, 0.2, 1.2);
    }
}

// When h % 24 is 12, f is 440 Hz; the range runs from 220 to about 831 Hz. The voice and laugh
// kinds derive their own base pitch from the hash instead. A kind without a branch here leaves the
// buffer silent.
void render(Voice& v, const AssetSpec& assetSpec) {
    const uint32_t h = fnv1a(assetSpec.name);
    // Pitch from the name: two octaves in semitone steps, so neighbours sound apart.
    const double f = 220.0 * std::pow(2.0, (h % 24) / 12.0);
    Noise n(h);
    const double len = v.size() / v.rate;
    const std::string& k = assetSpec.kind;
    if (k == "click")
        click(v, f, n);
    else if (k == "pop")
        pop(v, f);
    else if (k == "chime")
        chime(v, f);
    else if (k == "sparkle")
        sparkle(v, f, h);
    else if (k == "voice")
        voice(v, 140 + (h % 180), h, false);
    else if (k == "laugh")
        voice(v, 200 + (h % 120), h, true);
    else if (k == "whoosh")
        filteredNoise(
            v, n, [&](double t) { return 0.02 + 0.3 * t / len; },
            [&](double t) { return std::sin(M_PI * t / len); });
    else if (k == "swish")
        filteredNoise(
            v, n, [&](double) { return 0.25; },
            [&](double t) { return std::pow(std::sin(2 * M_PI * t / len), 2); });
    else if (k == "pour")
        filteredNoise(
            v, n, [&](double t) { return 0.06 + 0.04 * std::sin(kTwoPi * 11 * t); },
            [&](double t) { return std::min(1.0, std::min(t, len - t) / 0.05); });
    else if (k == "noise")
        filteredNoise(
            v, n, [&](double) { return 0.35; },
            [&](double t) { return 0.8 + 0.2 * std::sin(kTwoPi * t / len); });
    else if (k == "buzz")
        buzz(v, f, n);
    else if (k == "zap")
        zap(v, f);
    else if (k == "drop")
        drop(v, f);
    else if (k == "music")
        music(v, f, h);
    // These kinds must match the loops test in synthesize, which adds the 0.03 s that the fade
    // removes. For one second, 22711 samples come in, 661 are cut and 22050 remain.
    if (k == "noise" || k == "buzz") makeLoopable(v);
}

}  // namespace

std::vector<int16_t> synthesize(const AssetSpec& assetSpec) {
    Voice v;
    const bool loops = assetSpec.kind == "noise" || assetSpec.kind == "buzz";
    v.out.assign(size_t((assetSpec.seconds + (loops ? 0.03 : 0)) * kSampleRate), 0.0);
    render(v, assetSpec);
    // The tiny start value avoids a division by zero when the buffer is silent or empty.
    double peak = 1e-9;
    for (double s : v.out) peak = std::max(peak, std::fabs(s));
    const double target = (assetSpec.kind == "music" ? 0.35 : 0.7) * 32767 / peak;
    std::vector<int16_t> pcm(v.size());
    for (size_t i = 0; i < v.size(); ++i)
        pcm[i] = int16_t(std::lround(std::clamp(v.out[i] * target, -32767.0, 32767.0)));
    return pcm;
}

// Writes a 44-byte header and then the samples, with shifts that give little-endian order on any
// host. Two samples make 48 bytes: the RIFF size field holds 40, as it leaves out the first 8
// bytes, and the data size holds 4.
std::vector<uint8_t> encodeWav(const std::vector<int16_t>& samples, int sampleRate) {
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    std::vector<uint8_t> out(44 + dataBytes);
    size_t at = 0;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out[at++] = uint8_t(v >> (8 * i));
    };
    auto u16 = [&](uint16_t v) {
        out[at++] = uint8_t(v);
        out[at++] = uint8_t(v >> 8);
    };
    auto tag = [&](const char* s) {
        for (int i = 0; i < 4; ++i) out[at++] = uint8_t(s[i]);
    };
    tag("RIFF");
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(uint32_t(sampleRate));
    u32(uint32_t(sampleRate * 2));
    u16(2);
    u16(16);
    tag("data");
    u32(dataBytes);
    for (int16_t s : samples) u16(uint16_t(s));
    return out;
}

}  // namespace artkit
