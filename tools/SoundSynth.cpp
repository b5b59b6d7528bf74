/*
 * Makes the mono 16-bit samples of a sound asset and converts samples to and from WAV bytes.
 * synthesize first asks an external speech program to say the text listed for the asset's name; if
 * there is no text, no program or no usable output, render picks a generator by the asset's kind
 * instead. Pitch, note choices and noise come from a hash of the name, so renaming an asset can
 * change its sound. The generators fill a buffer of doubles that is already sized and zeroed, at
 * whatever level suits them. synthesize then scales either result to the loudness wanted for its
 * kind and rounds it to PCM.
 */
#include "tools/SoundSynth.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

// POSIX leaves it to the program to declare this; it passes our environment on to the speaker.
extern char** environ;

namespace artkit {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// The 32-bit FNV-1a hash, relying on unsigned arithmetic wrapping. It is spelled out because
// std::hash may differ between libraries. Reading unsigned chars keeps non-ASCII names from
// hashing differently where char is signed.
uint32_t fnv1a(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

// Deterministic noise, so the same manifest always yields the same files.
class Noise {
public:
    // A xorshift generator stuck at zero would return zero for ever; setting the lowest bit rules
    // that out. Seeds 6 and 7 therefore give the same sequence.
    explicit Noise(uint32_t seed) : state_(seed | 1u) {}
    double next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // Maps the 32-bit state onto -1 to 1.
        return (state_ / 4294967295.0) * 2.0 - 1.0;
    }

private:
    uint32_t state_;
};

struct Voice {
    std::vector<double> out;
    // A double, so that dividing a sample index by it gives fractional seconds rather than a whole
    // number.
    double rate = kSampleRate;

    double t(size_t i) const { return i / rate; }
    size_t size() const { return out.size(); }
};

// Rises in a straight line to 1 over attack, then falls to 1/e of that every decay seconds. With
// 0.01 and 0.4, the value at 0.41 s is about 0.37.
double attackDecay(double t, double attack, double decay) {
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// A sine note with a chime-like decay, added into the buffer from start seconds.
void addNote(Voice& v, double start, double freq, double length, double gain, double decay) {
    // The end is held to the buffer, so a note running past it is cut off, and one starting beyond
    // it adds nothing.
    const size_t from = size_t(start * v.rate), to = std::min(v.size(), size_t((start + length) * v.rate));
    for (size_t i = from; i < to; ++i) {
        const double t = (i - from) / v.rate;
        // The second factor brings the last 10 ms down to zero; stopping at full level would be
        // heard as a click.
        const double env = attackDecay(t, 0.004, decay) * std::min(1.0, (length - t) / 0.01);
        // Adds rather than assigns, so notes can overlap. The overtone sits just off the octave,
        // which gives a bell-like, slightly inharmonic ring.
        v.out[i] += gain * env * (std::sin(kTwoPi * freq * t) + 0.3 * std::sin(kTwoPi * 2.01 * freq * t));
    }
}

void click(Voice& v, double f, Noise& n) {
    for (size_t i = 0; i < v.size(); ++i) {
        const double t = v.t(i);
        // Falls to 1/e every 12 ms, so after 60 ms less than 1% is left, however long the buffer.
        v.out[i] = std::exp(-t / 0.012) * (std::sin(kTwoPi * (f * 2.5) * t) + 0.3 * n.next());
    }
}

void pop(Voice& v, double f) {
    double phase = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        const double t = v.t(i);
        // The frequency glides from 2.5 f down to f. The phase is summed sample by sample because
        // putting a changing frequency into sin(2*pi*f*t) would give the wrong pitch; voice, zap
        // and drop do the same for this reason.
        phase += kTwoPi * f * (1.0 + 1.5 * std::exp(-t / 0.02)) / v.rate;
        v.out[i] = std::exp(-t / 0.035) * std::sin(phase);
    }
}

void chime(Voice& v, double f) {
    const double len = v.size() / v.rate;
    // The decay scales with the length, leaving about 5% of this note at its end. The second note
    // is a fifth higher and fades sooner.
    addNote(v, 0, f, len, 0.6, len / 3);
    addNote(v, 0, f * 1.5, len, 0.3, len / 4);
}

void sparkle(Voice& v, double f, uint32_t h) {
    const double len = v.size() / v.rate;
    // Four to six notes. The hash also picks where in the six steps they begin, and as there are
    // never more notes than steps, none is repeated.
    const int notes = 4 + int(h % 3);
    static constexpr double kSteps[] = {1.0, 1.25, 1.5, 2.0, 2.5, 3.0};
    // With four notes in one second, they start at 0, 0.2, 0.4 and 0.6 s and last half a second
    // each; the final one would reach 1.1 s and is cut by addNote.
    for (int k = 0; k < notes; ++k)
        addNote(v, k * len / (notes + 1), f * 2 * kSteps[(k + h) % 6], len / 2, 0.35, 0.08);
}

// Vowel-like syllables: a buzzy tone with vibrato, smoothed, under a syllable envelope.
void voice(Voice& v, double f, uint32_t h, bool laugh) {
    const double len = v.size() / v.rate;
    const int syllables = laugh ? 5 : 2 + int(h % 3);
    double phase = 0, smooth = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        // pos counts syllables and within is the place inside the current one: with four syllables
        // in one second, 0.6 s gives pos 2.4 and within 0.4.
        const double t = v.t(i), pos = t / len * syllables, within = pos - std::floor(pos);
        // A laugh slides from 1.3 f down to 0.95 f; speech wavers by 12% around f five times a
        // second.
        const double pitch = laugh ? f * (1.3 - 0.35 * t / len) : f * (1.0 + 0.12 * std::sin(kTwoPi * 5 * t));
        phase += kTwoPi * pitch / v.rate;
        const double buzz = std::sin(phase) + 0.5 * std::sin(2 * phase) + 0.3 * std::sin(3 * phase);
        // A one-pole low-pass that moves 35% of the way to the new value on each sample, taking
        // the edge off the harmonics.
        smooth += (buzz - smooth) * 0.35;
        // Half a sine spans the first 60% or 85% of the syllable. After that min holds the
        // argument at pi, where the sine is zero, and this makes the gaps between syllables.
        v.out[i] = smooth * std::sin(M_PI * std::min(1.0, within / (laugh ? 0.6 : 0.85)));
    }
}

// Noise through a one-pole low-pass whose cutoff follows `cutoff(t)`, under `env(t)`.
template <class Cutoff, class Env>
void filteredNoise(Voice& v, Noise& n, Cutoff cutoff, Env env) {
    double low = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        // The cutoff isn't in hertz but is the share of the distance covered per sample: 1 passes
        // the noise unchanged, small values muffle it. The clamp keeps the filter moving and
        // stable whatever the callback returns.
        const double t = v.t(i), a = std::clamp(cutoff(t), 0.001, 1.0);
        low += (n.next() - low) * a;
        v.out[i] = low * env(t);
    }
}

// Loops must join without a click: fade the tail into the head.
void makeLoopable(Voice& v) {
    // At most a quarter of the buffer, so the head and the tail being blended never overlap.
    const size_t fade = std::min(v.size() / 4, size_t(0.03 * v.rate));
    for (size_t i = 0; i < fade; ++i) {
        const double k = double(i) / fade;
        const size_t tail = v.size() - fade + i;
        // The first sample becomes the one that followed the last sample kept, so going round the
        // loop continues the waveform. By the end of the fade the head is nearly all its own
        // again.
        v.out[i] = v.out[i] * k + v.out[tail] * (1 - k);
    }
    // The tail now lives in the head and must go. This shortens the sound, which synthesize makes
    // up for beforehand.
    v.out.resize(v.size() - fade);
}

void buzz(Voice& v, double f, Noise& n) {
    const double len = v.size() / v.rate;
    const double freq = std::round(f / 4 * len) / len;  // whole periods in the loop
    for (size_t i = 0; i < v.size(); ++i) {
        // Subtracting the nearest whole number leaves -0.5 to 0.5, doubled to a sawtooth between
        // -1 and 1.
        const double t = v.t(i), saw = 2 * (t * freq - std::floor(t * freq + 0.5));
        v.out[i] = 0.6 * saw + 0.15 * n.next();
    }
}

void zap(Voice& v, double f) {
    const double len = v.size() / v.rate;
    double phase = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        const double t = v.t(i);
        // For f = 220 the pitch drops from 1080 Hz to about 244 Hz; the constant 200 keeps it from
        // sinking into inaudible lows.
        phase += kTwoPi * (f * 4 * std::exp(-3 * t / len) + 200) / v.rate;
        // Taking only the sign of the sine turns it into a harsh square wave.
        v.out[i] = (std::sin(phase) > 0 ? 0.6 : -0.6) * std::exp(-t / (len / 2));
    }
}

void drop(Voice& v, double f) {
    const double len = v.size() / v.rate;
    double phase = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        const double t = v.t(i);
        // Rises steadily from 0.6 f to 2 f, so 132 to 440 Hz for f = 220.
        phase += kTwoPi * (f * 0.6 + f * 1.4 * t / len) / v.rate;
        // Half a sine over the whole length, so the sound starts and ends at zero without a click.
        v.out[i] = std::sin(phase) * std::sin(M_PI * t / len);
    }
}

// A note added at `start` seconds that wraps round the buffer's end, so a tune whose tails ring past the
// end still joins its head without a seam.
void addLoopedNote(Voice& v, double start, double freq, double length, double gain, double attack,
                   double decay, double bright) {
    // The count isn't held to the buffer's size, since the index below wraps. The buffer must not
    // be empty, as its size is the divisor there.
    const size_t from = size_t(start * v.rate), count = size_t(length * v.rate);
    for (size_t j = 0; j < count; ++j) {
        const double t = j / v.rate;
        const double env = attackDecay(t, attack, decay) * std::min(1.0, (length - t) / 0.05);
        const double w = kTwoPi * freq * t;
        v.out[(from + j) % v.size()] +=
            gain * env * (std::sin(w) + bright * std::sin(2 * w) + 0.1 * std::sin(3 * w));
    }
}

// A gentle tune in a major key: four-bar phrases over I-vi-IV-V (A A' B A''), a soft pad and bass, and a
// whole number of bars, looping without a seam.
void music(Voice& v, double f, uint32_t h) {
    // Semitones above the tune's root; 9 is the minor chord among them.
    static constexpr int kChordRoots[] = {0, 9, 5, 7};
    // Two octaves of a five-note scale in semitones. Melody notes are indexes into these ten
    // entries, so the limits 9 and 10 further down depend on its length.
    static constexpr int kPentatonic[] = {0, 2, 4, 7, 9, 12, 14, 16, 19, 21};
    // Lengths in beats, one row per bar, with 0 ending a row early. Each row adds up to four
    // beats; one that didn't would leave a gap or run into the next bar.
    static constexpr double kRhythms[][5] = {
        {1, 1, 1, 1, 0}, {0.5, 0.5, 1, 1, 1}, {1, 0.5, 0.5, 2, 0}, {2, 1, 1, 0, 0}, {1.5, 0.5, 1, 1, 0}};
    const double beat = 0.5, bar = 4 * beat;
    // A bar lasts 2 s, so 16 s holds 8 bars. A very short buffer still gets one, whose notes wrap
    // round.
    const int bars = std::max(1, int(std::round(v.size() / v.rate / bar)));
    // Holds the root to a singable middle range: f = 220 would give 110 Hz and is raised to 180.
    const double root = std::clamp(f / 2, 180.0, 330.0);
    auto hz = [&](double semitones) { return root * std::pow(2.0, semitones / 12.0); };
    // A small linear congruential generator private to the tune. All choices draw on this one
    // sequence, so adding or moving a draw changes every later note.
    uint32_t s = h | 1u;
    auto rnd = [&](uint32_t n) {
        s = s * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after short periods, so the upper half is used.
        return (s >> 16) % n;
    };
    // One phrase of four bars: per bar a rhythm and a walk over the scale that starts on a chord tone.
    struct Note {
        double at, length;
        int degree;
    };
    auto makePhrase = [&](int seedBar) {
        std::vector<Note> notes;
        int at = 4;
        for (int b = 0; b < 4; ++b) {
            const double* rhythm = kRhythms[rnd(5)];
            const int chord = kChordRoots[(seedBar + b) % 4];
            double t = b * bar;
            for (int k = 0; k < 5 && rhythm[k] > 0; ++k) {
                if (k == 0) {
                    // the chord's root or third on the bar's first beat
                    const int tone = (chord + (rnd(2) ? 0 : 4)) % 12;
                    // Finds the scale degree nearest to the wanted tone, ignoring octaves. The
                    // scale has no 5, for example, so that tone goes to degree 2 (4 semitones).
                    // The strict comparison keeps the lower octave when two are equally near.
                    int best = 0;
                    for (int d = 0; d < 10; ++d)
                        if (std::abs(kPentatonic[d] % 12 - tone) < std::abs(kPentatonic[best] % 12 - tone))
                            best = d;
                    at = best;
                } else {
                    // Later notes move by at most two degrees up or down and stay within the
                    // table.
                    at = std::clamp(at + int(rnd(5)) - 2, 0, 9);
                }
                notes.push_back({t, rhythm[k] * beat, at});
                t += rhythm[k] * beat;
            }
        }
        return notes;
    };
    // The same chords both times, but the generator has moved on in between, so b gets a tune of
    // its own.
    const std::vector<Note> a = makePhrase(0), b = makePhrase(0);
    for (int phrase = 0; phrase * 4 < bars; ++phrase) {
        // A copy, because the next lines may change its last note, and a must stay as it was for
        // later phrases.
        std::vector<Note> notes = (phrase % 4 == 2) ? b : a;
        if (phrase % 4 == 1 && !notes.empty()) notes.back().degree = 4;  // a half close on the fifth
        if (phrase % 4 == 3 && !notes.empty()) notes.back().degree = 5;  // home
        for (const Note& n : notes)
            addLoopedNote(v, phrase * 4 * bar + n.at, hz(12 + kPentatonic[n.degree]), n.length * 0.95 + 0.25,
                          0.3, 0.01, 0.4, 0.3);
    }
    for (int b = 0; b < bars; ++b) {
        const int chord = kChordRoots[b % 4];
        const bool minor = chord == 9;
        // The chord's root, third and fifth; the third is a semitone lower in the minor chord.
        // Each lasts 0.3 s longer than the bar so that neighbouring chords blend.
        for (int tone : {0, minor ? 3 : 4, 7})
            addLoopedNote(v, b * bar, hz(chord + tone), bar + 0.3, 0.07, 0.25, 3.0, 0.1);
        // Two bass notes an octave below the chord, on the first and third beats.
        for (int k = 0; k < 2; ++k)
            addLoopedNote(v, b * bar + k * 2 * beat, hz(chord - 12), 2 * beat, 0.22, 0.01, 0.5, 0.2);
    }
}

void render(Voice& v, const AssetSpec& assetSpec) {
    const uint32_t h = fnv1a(assetSpec.name);
    // Pitch from the name: two octaves in semitone steps, so neighbours sound apart.
    const double f = 220.0 * std::pow(2.0, (h % 24) / 12.0);
    // Seeded from the name as well, so two clicks differ in their noise and not just in pitch.
    Noise n(h);
    const double len = v.size() / v.rate;
    const std::string& k = assetSpec.kind;
    // Voice and laugh get their pitch in plain hertz, 140 to 319 and 200 to 319, since f can climb
    // to about 831, too high for speech. A kind without a branch leaves the buffer silent.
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
    // Must follow the generator, as it blends finished samples. Music isn't included because its
    // notes already wrap round the end.
    if (k == "noise" || k == "buzz") makeLoopable(v);
}

// The words of the spoken lines; the praise words are short, bright and unlike each other.
struct SpokenLine {
    const char* name;
    const char* text;
};
// Names are compared whole and with case, including the blanks inside some of them.
constexpr SpokenLine kSpokenLines[] = {
    {"appriciation_0.mp3", "Great job!"},
    {"appriciation_1.mp3", "Wow!"},
    {"appriciation_2.mp3", "Awesome!"},
    {"appriciation_3.mp3", "Well done!"},
    {"appriciation_4.mp3", "Super!"},
    {"appriciation_5.mp3", "Beautiful!"},
    {"appriciation_6.mp3", "Amazing!"},
    {"appriciation_7.mp3", "Fantastic!"},
    {"appriciation_8.mp3", "Perfect!"},
    {"laugh.mp3", "hee hee hee hee!"},
    {"Aauch.mp3", "Ouch!"},
    {"Ex_Pain.mp3", "Ow ow!"},
    {"BE CAREFUL .mp3", "Be careful!"},
    {"COOL SHOWER.mp3", "Cool shower!"},
};

// The speaker runs without a shell: an argument vector of our own constants, its output to a file of ours.
std::vector<uint8_t> runSpeaker(const std::string& program, const std::string& text) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string path = (fs::temp_directory_path(ec) / "zb-speech-XXXXXX.wav").string();
    // Creates the file and replaces the X's inside path; the 4 is the length of ".wav", which must
    // stay in place. The descriptor isn't needed, since the speaker opens the file by name.
    const int fd = ::mkstemps(path.data(), 4);
    if (fd < 0) return {};
    ::close(fd);
    // A girl's voice, pitched up; our own resampling afterwards raises it further towards a child's.
    std::vector<std::string> args = {program, "-v", "en-us+f4", "-p", "72", "-s",
                                     "135",   "-a", "120",      "-w", path, text};
    // These point into the strings of args, so args must not change or go away before the spawn.
    // The list has to end with a null pointer.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The speaker can neither wait for input nor mix its messages into the generator's output.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // Looks the program up in PATH when its name has no slash. Failure comes back as a non-zero
    // return value.
    const int spawned = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    std::vector<uint8_t> bytes;
    // Waiting ends the child properly and makes sure the file is complete before it is read. A
    // speaker that crashes or exits with an error leaves the bytes empty.
    if (spawned == 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Reached whether or not the speaker ran, so the temporary file doesn't pile up; with ec, a
    // failed removal doesn't throw.
    fs::remove(path, ec);
    return bytes;
}

// A small room: four combs into two all-passes, mixed in lightly.
void addReverb(std::vector<double>& x, double rate, double wet) {
    // Room for the echoes to ring out after the last word instead of being cut off.
    x.resize(x.size() + size_t(0.35 * rate), 0.0);
    std::vector<double> room(x.size(), 0.0);
    for (double ms : {29.7, 37.1, 41.1, 43.7}) {
        const size_t d = size_t(ms / 1000 * rate);
        std::vector<double> y(x.size(), 0.0);
        // Each sample also gets 72% of the output one delay earlier. Being below 1, that dies
        // away: ten rounds leave about 4%. The four unequal delays keep the echoes from falling
        // together.
        for (size_t i = 0; i < x.size(); ++i) y[i] = x[i] + (i >= d ? 0.72 * y[i - d] : 0.0);
        for (size_t i = 0; i < x.size(); ++i) room[i] += y[i] / 4;
    }
    for (double ms : {5.0, 1.7}) {
        const size_t d = size_t(ms / 1000 * rate);
        std::vector<double> y(room.size(), 0.0);
        // An all-pass filter, which multiplies the echoes without favouring any pitch. It needs
        // the old input from d samples back, so it writes to y and swaps afterwards; working in
        // place would destroy that input.
        for (size_t i = 0; i < room.size(); ++i) {
            const double delayed = i >= d ? room[i - d] : 0.0, fed = i >= d ? y[i - d] : 0.0;
            y[i] = -0.7 * room[i] + delayed + 0.7 * fed;
        }
        room.swap(y);
    }
    // The original stays at full strength and the room is only added to it.
    for (size_t i = 0; i < x.size(); ++i) x[i] += wet * room[i];
}

// Leading and trailing near-silence cut (with a little margin), the ends faded.
void trimSilence(std::vector<double>& x, double rate) {
    // Starts just above zero so that the threshold is positive even for complete silence, which
    // then shrinks to little more than the margin.
    double peak = 1e-9;
    for (double s : x) peak = std::max(peak, std::fabs(s));
    // About 50 dB below the loudest sample, so the cut adapts to how loud the speaker was.
    const double floor = peak * 0.003;
    size_t first = 0, last = x.size();
    while (first < x.size() && std::fabs(x[first]) < floor) ++first;
    while (last > first && std::fabs(x[last - 1]) < floor) --last;
    const size_t margin = size_t(0.01 * rate);
    // Checked first because size_t can't go negative and would wrap to a huge value.
    first = first > margin ? first - margin : 0;
    last = std::min(x.size(), last + margin);
    x = std::vector<double>(x.begin() + long(first), x.begin() + long(last));
    // At most half the sound, so the fade-in and fade-out don't overlap.
    const size_t fade = std::min(x.size() / 2, size_t(0.02 * rate));
    for (size_t i = 0; i < fade; ++i) {
        x[i] *= double(i) / fade;
        x[x.size() - 1 - i] *= double(i) / fade;
    }
}

// The line spoken, or empty when no speaker could say it.
std::vector<double> speak(const std::string& program, const std::string& text) {
    // An empty result is the signal for synthesize to use a generator instead.
    if (program.empty() || text.empty()) return {};
    std::string error;
    // A failed run gives no bytes, which decodeWav refuses, so both failures meet in the one test
    // below. The error text is dropped because there is a fallback.
    const std::vector<int16_t> pcm = decodeWav(runSpeaker(program, text), error);
    if (pcm.empty()) return {};
    std::vector<double> x(pcm.begin(), pcm.end());
    for (double& s : x) s /= 32768.0;
    // Played 12% faster: pitch and formants both rise, which is what makes a voice sound younger.
    x = resample(x, kSampleRate * 1.12, kSampleRate);
    // Trimmed before the reverb to remove the speaker's own pauses, and again after it because the
    // added tail fades to near silence before it ends.
    trimSilence(x, kSampleRate);
    addReverb(x, kSampleRate, 0.18);
    trimSilence(x, kSampleRate);
    return x;
}

// Loudness each kind of sound is brought to (RMS of its loudest 100 ms): speech a little over the effects,
// the steady loops under them, the music under all.
double loudnessTarget(const std::string& kind) {
    // Amplitudes relative to full scale: 0.126 is about -18 dB. The kind from the manifest decides
    // even when the sound was spoken.
    if (kind == "music") return 0.08;
    if (kind == "voice" || kind == "laugh") return 0.16;
    if (kind == "noise" || kind == "buzz") return 0.09;
    return 0.126;
}

// About 1 dB under full scale.
constexpr double kPeakCeiling = 0.89;

double loudestWindowRms(const double* x, size_t n, double rate) {
    if (n == 0) return 0;
    // A sound shorter than 100 ms is measured as a single window. The window moves in steps of 10
    // ms.
    const size_t window = std::min(n, size_t(0.1 * rate)), hop = std::max<size_t>(1, size_t(0.01 * rate));
    std::vector<double> prefix(n + 1, 0.0);
    // prefix[i] is the sum of the first i squares, so any window costs one subtraction: for
    // samples 1, 2, 2 it holds 0, 1, 5, 9, and the last two give 9 - 1 = 8.
    for (size_t i = 0; i < n; ++i) prefix[i + 1] = prefix[i] + x[i] * x[i];
    double best = 0;
    for (size_t at = 0; at + window <= n; at += hop) best = std::max(best, prefix[at + window] - prefix[at]);
    // The steps may not land exactly on the end, so the final window is tested on its own.
    best = std::max(best, prefix[n] - prefix[n - window]);
    return std::sqrt(best / window);
}

}  // namespace

std::string spokenText(const std::string& assetName) {
    for (const auto& line : kSpokenLines)
        if (assetName == line.name) return line.text;
    return "";
}

std::vector<int16_t> synthesize(const AssetSpec& assetSpec, const SynthOptions& options) {
    Voice v;
    // Spoken lines last as long as the speech does; the manifest's seconds count only for
    // generated sounds.
    v.out = speak(options.speechProgram, spokenText(assetSpec.name));
    if (v.out.empty()) {
        const bool loops = assetSpec.kind == "noise" || assetSpec.kind == "buzz";
        // The extra 0.03 s is what makeLoopable takes off again, so a loop comes out at about the
        // requested length.
        v.out.assign(size_t((assetSpec.seconds + (loops ? 0.03 : 0)) * kSampleRate), 0.0);
        render(v, assetSpec);
    }
    // Balanced by loudness, not by peak: a long hiss normalised to the peak of a click is far louder.
    double peak = 1e-9;
    for (double s : v.out) peak = std::max(peak, std::fabs(s));
    // The lower bound avoids dividing by zero for a silent buffer, which simply stays silent.
    const double level = std::max(1e-9, loudestWindowRms(v.out.data(), v.size(), v.rate));
    // The smaller gain wins, so the loudness target is missed rather than the peak limit broken. A
    // click with level 0.1 and peak 0.9 would want 1.26 but gets 0.99.
    const double gain = std::min(loudnessTarget(assetSpec.kind) / level, kPeakCeiling / peak);
    std::vector<int16_t> pcm(v.size());
    for (size_t i = 0; i < v.size(); ++i)
        pcm[i] = int16_t(std::lround(std::clamp(v.out[i] * gain * 32767, -32767.0, 32767.0)));
    return pcm;
}

double loudness(const std::vector<int16_t>& samples, int sampleRate) {
    std::vector<double> x(samples.begin(), samples.end());
    // The same scale synthesize writes with, so results compare directly with loudnessTarget.
    for (double& s : x) s /= 32767.0;
    return loudestWindowRms(x.data(), x.size(), sampleRate);
}

// Windowed-sinc interpolation: each output sample is a weighted mean of the input samples around
// its position.
std::vector<double> resample(const std::vector<double>& in, double from, double to) {
    if (in.empty() || from <= 0 || to <= 0) return {};
    if (from == to) return in;
    // step is the distance in input samples between outputs. When the rate goes down, the cutoff
    // falls with it to remove pitches the new rate can't hold, which would otherwise fold back as
    // false tones.
    const double step = from / to, cutoff = std::min(1.0, to / from);
    const int half = 16;
    // Counts the positions that fall within the input: 1000 samples at step 1.12 give floor(999 /
    // 1.12) + 1 = 892.
    const size_t n = size_t(std::floor((in.size() - 1) / step)) + 1;
    std::vector<double> out(n);
    for (size_t k = 0; k < n; ++k) {
        const double centre = k * step;
        // Signed, because near the start the 32 input positions begin before zero.
        const long first = long(std::floor(centre)) - half + 1, lastTap = long(std::floor(centre)) + half;
        double sum = 0, weights = 0;
        for (long i = first; i <= lastTap; ++i) {
            if (i < 0 || i >= long(in.size())) continue;
            const double d = (i - centre) * cutoff;
            // At the centre the formula would be 0 / 0; its limit is 1.
            const double sinc = std::fabs(d) < 1e-9 ? 1.0 : std::sin(M_PI * d) / (M_PI * d);
            const double window = 0.5 + 0.5 * std::cos(M_PI * (i - centre) / half);
            sum += in[size_t(i)] * sinc * window;
            weights += sinc * window;
        }
        // Dividing by the weights actually used keeps the level steady at both ends, where part of
        // the neighbourhood is missing.
        out[k] = weights != 0 ? sum / weights : 0;
    }
    return out;
}

std::vector<int16_t> decodeWav(const std::vector<uint8_t>& bytes, std::string& error) {
    // These readers don't check bounds; the size tests around their calls have to.
    auto u16 = [&](size_t at) { return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8; };
    auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
    if (bytes.size() < 12 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF" ||
        std::string(bytes.begin() + 8, bytes.begin() + 12) != "WAVE") {
        error = "not a RIFF/WAVE file";
        return {};
    }
    uint32_t format = 0, channels = 0, rate = 0, bits = 0;
    size_t dataAt = 0, dataSize = 0;
    // Walks all chunks before decoding, so unknown ones are skipped and the order of format and
    // data doesn't matter.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string tag(bytes.begin() + long(at), bytes.begin() + long(at) + 4);
        // A streaming writer may leave the size at its maximum: the data then runs to the end.
        const size_t size = std::min<size_t>(u32(at + 4), bytes.size() - at - 8);
        // The tag includes a trailing blank. The size test guarantees that the 16 bytes of fields
        // read here lie inside the buffer.
        if (tag == "fmt " && size >= 16) {
            format = u16(at + 8);
            channels = u16(at + 10);
            rate = u32(at + 12);
            bits = u16(at + 22);
        } else if (tag == "data") {
            dataAt = at + 8;
            dataSize = size;
        }
        // RIFF pads chunks to an even length without counting the pad byte: a size of 5 moves on
        // by 14.
        at += 8 + size + (size & 1);
    }
    // Format 1 is plain PCM. A dataAt of 0 means no data chunk was found, as one can't start
    // inside the file header.
    if (format != 1 || channels == 0 || rate == 0 || (bits != 8 && bits != 16 && bits != 32) || !dataAt) {
        error = "unsupported WAV format (PCM 8, 16 or 32-bit expected)";
        return {};
    }
    // Incomplete frames at the end are dropped: 10 bytes of 16-bit stereo make two frames of 4
    // bytes.
    const size_t frameBytes = channels * bits / 8, frames = dataSize / frameBytes;
    std::vector<double> mono(frames);
    for (size_t f = 0; f < frames; ++f) {
        double sum = 0;
        for (uint32_t c = 0; c < channels; ++c) {
            const size_t at = dataAt + f * frameBytes + c * bits / 8;
            // 8-bit WAV samples are unsigned with silence at 128, while the wider ones are signed.
            if (bits == 8) sum += (double(bytes[at]) - 128) / 128;
            if (bits == 16) sum += double(int16_t(u16(at))) / 32768;
            if (bits == 32) sum += double(int32_t(u32(at))) / 2147483648.0;
        }
        // Averaging rather than summing keeps loud channels from exceeding full scale together.
        mono[f] = sum / channels;
    }
    mono = resample(mono, rate, kSampleRate);
    std::vector<int16_t> pcm(mono.size());
    for (size_t i = 0; i < mono.size(); ++i)
        pcm[i] = int16_t(std::lround(std::clamp(mono[i] * 32768, -32768.0, 32767.0)));
    // The only sign of failure is an empty result; error is left alone on success.
    if (pcm.empty()) error = "no samples";
    return pcm;
}

std::vector<uint8_t> encodeWav(const std::vector<int16_t>& samples, int sampleRate) {
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    // Sized once for the 44-byte header plus data. The writers below only advance at, so the
    // fields they write must add up to exactly this size.
    std::vector<uint8_t> out(44 + dataBytes);
    size_t at = 0;
    auto u32 = [&](uint32_t v) {
        // Lowest byte first, as WAV requires, whatever the byte order of the machine.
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
    // The file's length without the first 8 bytes: 44 + dataBytes - 8.
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    // The number of bytes in the format fields that follow, up to the data tag.
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(uint32_t(sampleRate));
    // Bytes per second, then bytes per frame and bits per sample. All three assume one 16-bit
    // channel and have to change together with it.
    u32(uint32_t(sampleRate * 2));
    u16(2);
    u16(16);
    tag("data");
    u32(dataBytes);
    // The cast keeps the bit pattern, so -2 is written as the bytes FE FF. With two bytes per
    // sample the data length is even and needs no padding.
    for (int16_t s : samples) u16(uint16_t(s));
    return out;
}

}  // namespace artkit
