// The placeholder sounds as a listener meets them: loudness in balance, loops without a seam, and praise
// words that sound unlike each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "tools/Manifest.h"
#include "tools/SoundSynth.h"

namespace {

namespace fs = std::filesystem;

const artkit::Manifest& manifest() {
    static const artkit::Manifest m = artkit::loadManifest(
        (fs::path(ZB_TEST_DATA_DIR).parent_path().parent_path() / "tools" / "assets.manifest").string());
    return m;
}

const std::vector<int16_t>& sound(const std::string& name, bool speech = true) {
    static std::map<std::pair<std::string, bool>, std::vector<int16_t>> cache;
    auto it = cache.find({name, speech});
    if (it != cache.end()) return it->second;
    const artkit::AssetSpec* spec = manifest().find(name);
    EXPECT_NE(spec, nullptr) << name;
    artkit::SynthOptions options;
    if (!speech) options.speechProgram.clear();
    return cache[{name, speech}] = spec ? artkit::synthesize(*spec, options) : std::vector<int16_t>{};
}

bool speechInstalled() {
    return sound("appriciation_0.mp3") != sound("appriciation_0.mp3", false);
}

double dB(double x) {
    return 20 * std::log10(std::max(x, 1e-9));
}

TEST(Sounds, EffectsAreBalancedByLoudnessNotByPeak) {
    // Loudness in dB per sound; the music is mixed at its own volume and left out.
    std::map<std::string, double> level;
    for (const auto& spec : manifest().assets)
        if (spec.type == artkit::AssetType::Sound && spec.kind != "music")
            level[spec.name] = dB(artkit::loudness(sound(spec.name)));
    ASSERT_GT(level.size(), 20u);
    std::vector<double> sorted;
    for (const auto& [name, l] : level) sorted.push_back(l);
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2];
    for (const auto& [name, l] : level) EXPECT_NEAR(l, median, 3.0) << name << " against the median";
    // The steady loops play for seconds: they must not stand out over a short click.
    EXPECT_LE(level["Dryer.mp3"], level["TapButton.mp3"]);
    EXPECT_LE(level["Spa_shower.mp3"], level["TapButton.mp3"]);
}

// The join of a loop against its neighbourhood. The step across it is no larger than the steps between the
// neighbouring samples either side, give or take how much a step changes there from one sample to the next;
// the change of slope across it likewise (that shows a cut which happens to land near the next value).
void expectSeamless(const std::vector<int16_t>& x, const std::string& name) {
    ASSERT_GT(x.size(), 400u) << name;
    const long n = long(x.size());
    auto at = [&](long i) { return long(x[size_t((i % n + n) % n)]); };
    // The order-th difference of the samples from i on.
    auto diff = [&](int order, long i) {
        static constexpr long kBinomial[4][4] = {{1}, {-1, 1}, {1, -2, 1}, {-1, 3, -3, 1}};
        long sum = 0;
        for (int k = 0; k <= order; ++k) sum += kBinomial[order][k] * at(i + k);
        return std::abs(sum);
    };
    long near[4] = {};
    for (int order = 1; order <= 3; ++order)
        for (long i = 0; i < 32; ++i)
            near[order] = std::max({near[order], diff(order, i), diff(order, n - 1 - order - i)});
    for (int order = 1; order <= 2; ++order) {
        long across = 0;
        for (long i = n - order; i < n; ++i) across = std::max(across, diff(order, i));
        EXPECT_LE(across, near[order] + near[order + 1])
            << name << (order == 1 ? ": a jump" : ": a kink") << " where the loop joins";
    }
}

TEST(Sounds, TheMusicIsALongTuneAndLoopsJoinWithoutASeam) {
    const auto& music = sound("BgSound.mp3");
    EXPECT_GE(music.size(), size_t(30 * artkit::kSampleRate));
    for (const char* name : {"BgSound.mp3", "Spa_shower.mp3", "Dryer.mp3"}) expectSeamless(sound(name), name);
    // Music, not a drone: its loudness moves over the tune.
    const size_t second = artkit::kSampleRate;
    double quietest = 1, loudest = 0;
    for (size_t at = 0; at + second <= music.size(); at += second / 2) {
        const double l = artkit::loudness(
            std::vector<int16_t>(music.begin() + long(at), music.begin() + long(at + second / 4)));
        quietest = std::min(quietest, l);
        loudest = std::max(loudest, l);
    }
    EXPECT_GT(dB(loudest) - dB(quietest), 3.0);
}

// Average log energies in mel-spaced bands over three equal parts of the word's voiced frames, less the
// word's mean: what a spectrogram shows of it, apart from its level.
std::vector<double> signature(const std::vector<int16_t>& x) {
    constexpr int kFrame = 512, kHop = 256, kBands = 20, kParts = 3;
    const double rate = artkit::kSampleRate;
    auto mel = [](double hz) { return 2595 * std::log10(1 + hz / 700); };
    const double lo = mel(100), hi = mel(8000);
    std::vector<std::vector<double>> frames;
    std::vector<double> energies;
    for (size_t at = 0; at + kFrame <= x.size(); at += kHop) {
        std::vector<double> bands(kBands, 1e-9);
        double total = 0;
        for (int k = 1; k < kFrame / 2; ++k) {
            double re = 0, im = 0;
            for (int i = 0; i < kFrame; ++i) {
                const double w = 0.5 - 0.5 * std::cos(2 * M_PI * i / kFrame), s = x[at + size_t(i)] * w;
                re += s * std::cos(2 * M_PI * k * i / kFrame);
                im -= s * std::sin(2 * M_PI * k * i / kFrame);
            }
            const double power = re * re + im * im, m = mel(k * rate / kFrame);
            total += power;
            const int band = int((m - lo) / (hi - lo) * kBands);
            if (band >= 0 && band < kBands) bands[size_t(band)] += power;
        }
        for (double& b : bands) b = 10 * std::log10(b);
        frames.push_back(bands);
        energies.push_back(total);
    }
    const double loudest = *std::max_element(energies.begin(), energies.end());
    std::vector<size_t> voiced;
    for (size_t f = 0; f < frames.size(); ++f)
        if (energies[f] > loudest * 1e-3) voiced.push_back(f);
    std::vector<double> sig(kBands * kParts, 0.0);
    for (int p = 0; p < kParts; ++p) {
        const size_t from = voiced.size() * size_t(p) / kParts, to = voiced.size() * size_t(p + 1) / kParts;
        for (size_t v = from; v < to; ++v)
            for (int b = 0; b < kBands; ++b)
                sig[size_t(p * kBands + b)] += frames[voiced[v]][size_t(b)] / double(to - from);
    }
    double mean = 0;
    for (double s : sig) mean += s / sig.size();
    for (double& s : sig) s -= mean;
    return sig;
}

// Pairwise RMS distance in dB between the nine praise words' signatures; the nearest pair's.
double nearestPraisePair(bool speech, std::string& which) {
    std::vector<std::vector<double>> sigs;
    for (int i = 0; i <= 8; ++i)
        sigs.push_back(signature(sound("appriciation_" + std::to_string(i) + ".mp3", speech)));
    double nearest = 1e9;
    for (size_t a = 0; a < sigs.size(); ++a)
        for (size_t b = a + 1; b < sigs.size(); ++b) {
            double sum = 0;
            for (size_t k = 0; k < sigs[a].size(); ++k)
                sum += (sigs[a][k] - sigs[b][k]) * (sigs[a][k] - sigs[b][k]);
            const double d = std::sqrt(sum / sigs[a].size());
            if (d < nearest) {
                nearest = d;
                which = std::to_string(a) + " and " + std::to_string(b);
            }
        }
    return nearest;
}

// dB; the stand-in buzzy vowels come to about 1.5, spoken words to 8 and more.
constexpr double kMinDistance = 4.0;

TEST(Sounds, ThePraiseWordsAreSpokenAndUnlikeEachOther) {
    if (!speechInstalled()) GTEST_SKIP() << "espeak-ng is not installed: the praise is the stand-in voice";
    std::string which;
    const double nearest = nearestPraisePair(true, which);
    std::string standInPair;
    const double standIn = nearestPraisePair(false, standInPair);
    std::cout << "nearest praise words: " << which << " at " << nearest
              << " dB; stand-in voice: " << standInPair << " at " << standIn << " dB\n";
    EXPECT_GT(nearest, kMinDistance) << "praise words " << which << " sound alike";
}

TEST(Sounds, WithoutASpeakerTheSpokenLinesAreTheStandInVoice) {
    const artkit::AssetSpec* praise = manifest().find("appriciation_3.mp3");
    ASSERT_NE(praise, nullptr);
    const auto standIn = artkit::synthesize(*praise, artkit::SynthOptions{""});
    EXPECT_EQ(standIn.size(), size_t(praise->seconds * artkit::kSampleRate));
    EXPECT_EQ(artkit::synthesize(*praise, artkit::SynthOptions{"/no/such/speaker"}), standIn);
    // A program that runs but writes no sound.
    EXPECT_EQ(artkit::synthesize(*praise, artkit::SynthOptions{"false"}), standIn);
    EXPECT_EQ(artkit::synthesize(*praise), artkit::synthesize(*praise)) << "the build is deterministic";
}

std::vector<uint8_t> wavFile(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits,
                             const std::vector<int16_t>& interleaved) {
    std::vector<uint8_t> out;
    auto put = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(v >> (8 * i)));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(uint8_t(t[i]));
    };
    tag("RIFF");
    put(0, 4);
    tag("WAVE");
    tag("LIST");  // a chunk the reader must step over
    put(3, 4);
    put(0, 4);  // three bytes and the pad byte
    tag("fmt ");
    put(16, 4);
    put(format, 2);
    put(channels, 2);
    put(rate, 4);
    put(rate * channels * bits / 8, 4);
    put(channels * bits / 8, 2);
    put(bits, 2);
    tag("data");
    put(uint32_t(interleaved.size() * 2), 4);
    for (int16_t v : interleaved) put(uint16_t(v), 2);
    return out;
}

TEST(SoundFiles, SpeechOutputIsReadAtAnyRateAndChannelCount) {
    // One second of 440 Hz at 44100 Hz: left loud, right silent, so the mix down halves it.
    std::vector<int16_t> stereo;
    for (int i = 0; i < 44100; ++i) {
        stereo.push_back(int16_t(20000 * std::sin(2 * M_PI * 440 * i / 44100.0)));
        stereo.push_back(0);
    }
    std::string error;
    const auto mono = artkit::decodeWav(wavFile(1, 2, 44100, 16, stereo), error);
    ASSERT_TRUE(error.empty()) << error;
    EXPECT_NEAR(double(mono.size()), artkit::kSampleRate, 2);
    int crossings = 0, peak = 0;
    for (size_t i = 1; i < mono.size(); ++i) {
        crossings += (mono[i - 1] < 0) != (mono[i] < 0);
        peak = std::max(peak, std::abs(int(mono[i])));
    }
    EXPECT_NEAR(crossings, 880, 4) << "the pitch is kept";
    EXPECT_NEAR(peak, 10000, 300);

    for (const auto& bad : {std::vector<uint8_t>{'j', 'u', 'n', 'k'}, wavFile(3, 1, 22050, 32, {1, 2}),
                            wavFile(1, 0, 22050, 16, {1, 2}), wavFile(1, 1, 22050, 12, {1, 2})}) {
        error.clear();
        EXPECT_TRUE(artkit::decodeWav(bad, error).empty());
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
