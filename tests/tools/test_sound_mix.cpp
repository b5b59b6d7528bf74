// The Spa played back through the engine's mixing policy with the generated sounds: the kept trace says
// which sound started (and stopped) in which frame; every voice is summed as the desktop mixer sums it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "engine/AudioMix.h"
#include "tools/Manifest.h"
#include "tools/SoundSynth.h"

namespace {

namespace fs = std::filesystem;

// ZB_TEST_DATA_DIR comes from the build; two parent steps up from it lie the "tools" and "tests"
// folders used below.
const fs::path kSource = fs::path(ZB_TEST_DATA_DIR).parent_path().parent_path();

// One sound or music line of the trace. The defaults stand where a line lacks a field, so a
// missing gain counts as 1 and a missing loop as a single play.
struct Event {
    int frame = 0;
    bool start = true;
    bool music = false;
    std::string file;
    unsigned id = 0;
    bool loop = false;
    float gain = 1.f;
};

// Each volume holds the last value read for its channel and applies to the entire mix. frames is
// the highest frame number plus one, so an event's frame is a valid index into a per-frame array.
struct Trace {
    std::vector<Event> events;
    float musicVolume = 1.f;
    float effectsVolume = 1.f;
    int frames = 0;
};

// Fields are picked out of the line by regular expression, so their order doesn't matter. A line
// without a frame is skipped; one with a frame but no known type still lengthens the trace. A file
// that can't be opened yields no events.
Trace readTrace(const fs::path& path) {
    Trace trace;
    std::ifstream in(path);
    const std::regex frame(R"re("frame":(\d+))re"), type(R"re("type":"(\w+)")re"),
        action(R"re("action":"(\w+)")re"), file(R"re("file":"([^"]*)")re"), id(R"re("id":(\d+))re"),
        loop(R"re("loop":true)re"), gain(R"re("gain":([\d.]+))re"), channel(R"re("channel":"(\w+)")re"),
        value(R"re("value":([\d.]+))re");
    std::smatch m;
    for (std::string line; std::getline(in, line);) {
        if (!std::regex_search(line, m, frame)) continue;
        Event e;
        e.frame = std::stoi(m[1]);
        trace.frames = std::max(trace.frames, e.frame + 1);
        if (!std::regex_search(line, m, type)) continue;
        const std::string kind = m[1];
        if (kind == "volume" && std::regex_search(line, m, channel)) {
            const std::string which = m[1];
            if (std::regex_search(line, m, value))
                (which == "music" ? trace.musicVolume : trace.effectsVolume) = std::stof(m[1]);
            continue;
        }
        if (kind != "sound" && kind != "music") continue;
        e.music = kind == "music";
        if (std::regex_search(line, m, action)) e.start = m[1] == "start";
        if (std::regex_search(line, m, file)) e.file = m[1];
        if (std::regex_search(line, m, id)) e.id = unsigned(std::stoul(m[1]));
        e.loop = std::regex_search(line, loop);
        if (std::regex_search(line, m, gain)) e.gain = std::stof(m[1]);
        trace.events.push_back(e);
    }
    return trace;
}

// Synthesizes a sound on first use and keeps it. References into a std::map survive later
// insertions, so a caller may hold the result while other sounds are added. An unknown name fails
// the test and caches an empty vector.
const std::vector<int16_t>& pcm(const std::string& name) {
    static const artkit::Manifest manifest =
        artkit::loadManifest((kSource / "tools" / "assets.manifest").string());
    static std::map<std::string, std::vector<int16_t>> cache;
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    const artkit::AssetSpec* spec = manifest.find(name);
    EXPECT_NE(spec, nullptr) << name;
    return cache[name] = spec ? artkit::synthesize(*spec) : std::vector<int16_t>{};
}

constexpr double kRate = artkit::kSampleRate;
// At 60 frames a second, frame 30 falls at half of kRate. Working from the frame number each time
// keeps rounding errors from adding up.
size_t sampleOf(int frame) {
    return size_t(std::lround(frame * kRate / 60));
}

// Every voice the trace starts, summed at `gain` each into one mono track (the desktop pans them all to the
// centre). With a gate, starts it refuses are left out.
std::vector<double> mixTrace(const Trace& trace, double gain, engine::EffectStartGate* gate) {
    std::vector<double> mix(sampleOf(trace.frames), 0.0);
    struct Voice {
        // Points into trace.events, which must stay unchanged until the mix is done.
        const Event* start;
        int stopFrame;
    };
    std::map<unsigned, Voice> voices;
    std::vector<Voice> done;
    Voice music{nullptr, trace.frames};
    for (const Event& e : trace.events) {
        // Music has one voice: a start or stop closes the current piece at this frame, and a stop
        // leaves none.
        if (e.music) {
            if (music.start) done.push_back({music.start, e.frame});
            music = e.start ? Voice{&e, trace.frames} : Voice{nullptr, trace.frames};
        } else if (e.start) {
            // The gate sees starts in trace order, timed in seconds. A refused start gets no entry
            // in voices, so it adds nothing to the mix.
            if (!gate || gate->admit(e.frame / 60.0, e.file)) voices[e.id] = {&e, trace.frames};
        } else if (auto it = voices.find(e.id); it != voices.end()) {
            it->second.stopFrame = e.frame;
            done.push_back(it->second);
            voices.erase(it);
        }
    }
    // Voices without a stop keep trace.frames as their end.
    for (auto& [id, v] : voices) done.push_back(v);
    if (music.start) done.push_back(music);
    for (const Voice& v : done) {
        const auto& x = pcm(v.start->file);
        // Also keeps the modulo below from dividing by zero.
        if (x.empty()) continue;
        const double volume =
            gain * v.start->gain * (v.start->music ? trace.musicVolume : trace.effectsVolume);
        const size_t from = sampleOf(v.start->frame), to = std::min(mix.size(), sampleOf(v.stopFrame));
        for (size_t i = from; i < to; ++i) {
            const size_t k = i - from;
            // With 100 samples, a loop at k = 250 reads sample 50, while a one-shot ends at k =
            // 100.
            if (k >= x.size() && !v.start->loop) break;
            mix[i] += volume * x[k % x.size()] / 32768.0;
        }
    }
    return mix;
}

// Largest magnitude in [from, to), with to cut at the end of x; an empty range gives 0.
double peakOf(const std::vector<double>& x, size_t from, size_t to) {
    double peak = 0;
    for (size_t i = from; i < std::min(to, x.size()); ++i) peak = std::max(peak, std::fabs(x[i]));
    return peak;
}

TEST(SpaMix, TheBusiestAndTheLoudestSecondStayUnderFullScale) {
    const Trace trace =
        readTrace(kSource / "tests" / "playthroughs" / "expected" / "level01_spa.640x1136.jsonl");
    // Ends the test when the trace is missing or nearly empty; silence would otherwise pass the
    // limits below.
    ASSERT_GT(trace.events.size(), 100u);

    // The second (60 frames) with the most starts, and the one whose plain sum peaks highest.
    std::vector<int> startsIn(size_t(trace.frames), 0);
    for (const Event& e : trace.events)
        if (e.start && !e.music) ++startsIn[size_t(e.frame)];
    int busiest = 0, most = 0;
    for (int f = 0; f + 60 <= trace.frames; ++f) {
        int n = 0;
        for (int k = 0; k < 60; ++k) n += startsIn[size_t(f + k)];
        if (n > most) most = n, busiest = f;
    }
    // Before: every start summed at full level, as the mixer summed them.
    const std::vector<double> plain = mixTrace(trace, 1.0, nullptr);
    int loudest = 0;
    double loudestPeak = 0;
    for (int f = 0; f + 60 <= trace.frames; f += 6) {
        const double p = peakOf(plain, sampleOf(f), sampleOf(f + 60));
        if (p > loudestPeak) loudestPeak = p, loudest = f;
    }

    // After: the start gate, each voice at the headroom, the sum in 16 bits, then the limiter.
    engine::EffectStartGate gate;
    const std::vector<double> summed = mixTrace(trace, engine::kMixHeadroom, &gate);
    std::vector<int16_t> stream(summed.size());
    size_t saturated = 0;
    for (size_t i = 0; i < summed.size(); ++i) {
        const long s = std::lround(summed[i] * 32768);
        // Counted before the clamp hides it. A sum of exactly 1.0 gives 32768, one past the top,
        // and counts.
        saturated += s > 32767 || s < -32768;
        stream[i] = int16_t(std::clamp(s, -32768L, 32767L));
    }
    // Works in place on the mono stream, so limitedPeak gives limited values only after this call.
    engine::SoftLimiter limiter(int(kRate), 1);
    limiter.process(stream.data(), stream.size());
    auto limitedPeak = [&](int f) {
        // An int, because the magnitude of -32768 doesn't fit in 16 bits.
        int p = 0;
        for (size_t i = sampleOf(f); i < std::min(stream.size(), sampleOf(f + 60)); ++i)
            p = std::max(p, std::abs(int(stream[i])));
        return p / 32768.0;
    };
    std::cout << "busiest second: frames " << busiest << "-" << busiest + 59 << ", " << most
              << " starts, peak " << peakOf(plain, sampleOf(busiest), sampleOf(busiest + 60))
              << " summed plainly, " << limitedPeak(busiest) << " mixed\nloudest second: frames " << loudest
              << "-" << loudest + 59 << ", peak " << loudestPeak << " summed plainly, "
              << limitedPeak(loudest) << " mixed; " << gate.dropped() << " starts left out\n";
    EXPECT_EQ(saturated, 0u) << "the sum itself reached full scale before the limiter";
    EXPECT_LT(limitedPeak(busiest), 0.99);
    EXPECT_LT(limitedPeak(loudest), 0.99);
    double whole = 0;
    for (int16_t s : stream) whole = std::max(whole, std::abs(int(s)) / 32768.0);
    EXPECT_LT(whole, 0.99) << "anywhere in the playthrough";
}

}  // namespace
