/*
 * Tests the audio front end by swapping its output for a backend that only records what it is
 * told, so no sound is needed. Calls go into the Audio singleton, which looks up the file, hands
 * out ids and keeps volume and music state; what it passes on lands in the recorder, where the
 * tests read it back. Both ends are checked, since some calls must change state without reaching
 * the backend. Files and Audio are process-wide singletons, so each test rebuilds them in a fresh
 * temporary folder.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "engine/Audio.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/RecordingAudio.h"

namespace fs = std::filesystem;
using engine::Audio;
using engine::AudioRecordKind;
using engine::RecordingAudioBackend;

namespace {

using enginetest::LogCapture;

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The static counter outlives the fixture object, and together with the process id it
        // gives each test its own folder, even when several test processes run at once.
        static int counter = 0;
        root_ = fs::temp_directory_path() /
                ("zb-audio-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(root_ / "images");
        for (const char* name : {"TapButton.mp3", "BgSound.mp3", "laugh.mp3", "rub.mp3"}) {
            // The content is plain text, not audio. That is enough because the recording backend
            // is used here and the lookup only needs the files to exist.
            std::ofstream(root_ / "images" / name) << "sound";
        }
        engine::Files::destroyInstance();
        // Only a bare name such as rub.mp3 is passed in the tests. The root plus the images search
        // path turn it into the full path that the first test compares.
        engine::Files::instance()->setResourceRoots({root_.string()});
        engine::Files::instance()->addSearchPath("images");
        Audio::destroyInstance();
        auto backend = std::make_unique<RecordingAudioBackend>();
        // The raw pointer has to be taken before the move, because the unique_ptr is empty
        // afterwards.
        rec_ = backend.get();
        audio()->setBackend(std::move(backend));
        // Starts the log from nothing, whatever installing the backend recorded, so that tests can
        // use record indexes and totals directly.
        rec_->clearRecords();
    }
    void TearDown() override {
        // Audio goes first, while the Files singleton and the folder it was set up with still
        // exist; the folder itself is removed last.
        Audio::destroyInstance();
        engine::Files::destroyInstance();
        fs::remove_all(root_);
    }
    static Audio* audio() { return Audio::instance(); }
    size_t count(AudioRecordKind kind) const {
        size_t n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const auto& r : rec_->records()) n += r.kind == kind;
        return n;
    }

    fs::path root_;
    // Does not own the backend: Audio received the unique_ptr. Once a test replaces the backend or
    // calls end(), this pointer must no longer be used.
    RecordingAudioBackend* rec_ = nullptr;
};

TEST_F(AudioTest, EffectsGetIncreasingIdsAndRecordTheirParameters) {
    const unsigned tap = audio()->playEffect("TapButton.mp3");
    // After the name come loop, pitch, pan and gain, in the order the second record is checked
    // below. The first call leaves them out and so pins the defaults: no loop, pitch 1, pan 0,
    // gain 1.
    const unsigned rub = audio()->playEffect("rub.mp3", true, 1.5f, -0.5f, 0.25f);
    EXPECT_NE(tap, 0u);
    EXPECT_GT(rub, tap);

    // An ASSERT rather than an EXPECT, because indexing the records below would run past the end
    // if one were absent.
    ASSERT_EQ(rec_->records().size(), 2u);
    const auto& first = rec_->records()[0];
    EXPECT_EQ(first.kind, AudioRecordKind::PlayEffect);
    EXPECT_EQ(first.file, "TapButton.mp3");
    EXPECT_EQ(first.path, (root_ / "images/TapButton.mp3").string());
    EXPECT_EQ(first.id, tap);
    EXPECT_FALSE(first.loop);
    EXPECT_EQ(first.pitch, 1.f);
    EXPECT_EQ(first.pan, 0.f);
    EXPECT_EQ(first.gain, 1.f);
    const auto& second = rec_->records()[1];
    EXPECT_EQ(second.id, rub);
    EXPECT_TRUE(second.loop);
    EXPECT_EQ(second.pitch, 1.5f);
    EXPECT_EQ(second.pan, -0.5f);
    EXPECT_EQ(second.gain, 0.25f);
    EXPECT_TRUE(rec_->activeEffects().at(rub).loop);
}

TEST_F(AudioTest, AMissingFileIsLoggedOnceAndStillGetsAnId) {
    LogCapture log;
    const unsigned a = audio()->playEffect("nope.mp3");
    // The same missing name again: it gets a higher id but no second log line. other.mp3 below
    // does log, so the once-only rule holds per name, not for missing files in general.
    const unsigned b = audio()->playEffect("nope.mp3", true);
    const unsigned c = audio()->playEffect("TapButton.mp3");
    audio()->playEffect("other.mp3");
    EXPECT_NE(a, 0u);
    EXPECT_GT(b, a);
    EXPECT_GT(c, b);
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"Audio: cannot find nope.mp3", "Audio: cannot find other.mp3"}));
    EXPECT_EQ(count(AudioRecordKind::PlayEffect), 1u) << "nothing plays for a missing file";
    audio()->stopEffect(a);  // harmless
    EXPECT_TRUE(rec_->isEffectActive(c));
}

TEST_F(AudioTest, StopPauseAndResumeReachTheRightEffects) {
    const unsigned a = audio()->playEffect("TapButton.mp3");
    const unsigned b = audio()->playEffect("rub.mp3", true);
    const unsigned c = audio()->playEffect("laugh.mp3");

    audio()->stopEffect(b);
    EXPECT_TRUE(rec_->isEffectActive(a));
    EXPECT_FALSE(rec_->isEffectActive(b));
    EXPECT_TRUE(rec_->isEffectActive(c));
    EXPECT_EQ(rec_->records().back().file, "rub.mp3") << "a stop names what it stopped";
    // Neither 0 nor 12345 belongs to a playing effect, so both stops must leave the other two of
    // the three effects running.
    audio()->stopEffect(0);
    audio()->stopEffect(12345);
    EXPECT_EQ(rec_->activeEffects().size(), 2u);

    audio()->pauseAllEffects();
    EXPECT_TRUE(rec_->isEffectPaused(a));
    EXPECT_TRUE(rec_->isEffectPaused(c));
    const unsigned d = audio()->playEffect("TapButton.mp3");
    EXPECT_FALSE(rec_->isEffectPaused(d)) << "a pause holds what was playing, not what comes after";
    audio()->resumeAllEffects();
    EXPECT_FALSE(rec_->isEffectPaused(a));

    audio()->stopAllEffects();
    EXPECT_TRUE(rec_->activeEffects().empty());
    EXPECT_EQ(count(AudioRecordKind::StopAllEffects), 1u);
}

TEST_F(AudioTest, VolumesAreClampedAndReachEveryBackend) {
    struct Case {
        float in, out;
    };
    // NAN needs its own case: its comparisons with 0 and 1 are all false, so a clamp built only on
    // such tests would let it through. It is expected to become 0, like -1.
    for (const Case c : {Case{0.1f, 0.1f}, Case{-1.f, 0.f}, Case{2.f, 1.f}, Case{NAN, 0.f}, Case{1.f, 1.f}}) {
        audio()->setBackgroundMusicVolume(c.in);
        audio()->setEffectsVolume(c.in);
        EXPECT_EQ(audio()->getBackgroundMusicVolume(), c.out) << c.in;
        EXPECT_EQ(audio()->getEffectsVolume(), c.out) << c.in;
        EXPECT_EQ(rec_->musicVolume(), c.out) << c.in;
        EXPECT_EQ(rec_->effectsVolume(), c.out) << c.in;
    }
    audio()->setBackgroundMusicVolume(0.1f);
    audio()->setEffectsVolume(0.5f);
    auto replacement = std::make_unique<RecordingAudioBackend>();
    RecordingAudioBackend* fresh = replacement.get();
    // The new backend was never told a volume, so Audio must pass on its stored 0.1 and 0.5 while
    // installing it. From here on fresh is the one to ask, not rec_.
    audio()->setBackend(std::move(replacement));
    EXPECT_EQ(fresh->musicVolume(), 0.1f);
    EXPECT_EQ(fresh->effectsVolume(), 0.5f);
}

TEST_F(AudioTest, BackgroundMusicPlaysPausesResumesAndStops) {
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    audio()->pauseBackgroundMusic();  // nothing to pause: no call reaches the backend
    EXPECT_TRUE(rec_->records().empty());

    audio()->playBackgroundMusic("BgSound.mp3", true);
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    EXPECT_EQ(rec_->musicFile(), "BgSound.mp3");
    EXPECT_TRUE(rec_->isMusicLooping());

    audio()->pauseBackgroundMusic();
    // The second pause finds the music already paused and must not reach the backend, hence the
    // single PauseMusic record below.
    audio()->pauseBackgroundMusic();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    EXPECT_TRUE(rec_->isMusicPaused());
    EXPECT_EQ(count(AudioRecordKind::PauseMusic), 1u);
    audio()->resumeBackgroundMusic();
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    EXPECT_FALSE(rec_->isMusicPaused());

    LogCapture log;
    audio()->playBackgroundMusic("missing.mp3");
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying()) << "the old track made way";
    EXPECT_EQ(rec_->musicFile(), "");
    EXPECT_EQ(log.lines, std::vector<std::string>{"Audio: cannot find missing.mp3"});

    audio()->playBackgroundMusic("BgSound.mp3", false);
    EXPECT_FALSE(rec_->isMusicLooping());
    audio()->stopBackgroundMusic();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    // One stop comes from the failed switch to missing.mp3, which ended the old track, and one
    // from the explicit stop just above.
    EXPECT_EQ(count(AudioRecordKind::StopMusic), 2u);
}

TEST_F(AudioTest, TheObserverSeesEveryRecordAndEndShutsDown) {
    std::vector<std::string> seen;
    // The lambda holds seen by reference, so the vector must live until the backend has sent its
    // last record, which here is the shutdown.
    rec_->setObserver([&](const engine::AudioRecord& r) {
        seen.push_back(std::string(engine::audioRecordKindName(r.kind)) + " " + r.file + " " +
                       std::to_string(r.id));
    });
    audio()->playBackgroundMusic("BgSound.mp3");
    const unsigned id = audio()->playEffect("laugh.mp3");
    audio()->stopEffect(id);
    audio()->end();
    const std::string idText = std::to_string(id);
    // Music and shutdown carry id 0. Shutdown has no file name either, so the two separators meet
    // and leave a double space in the expected text.
    EXPECT_EQ(seen, (std::vector<std::string>{"playMusic BgSound.mp3 0", "playEffect laugh.mp3 " + idText,
                                              "stopEffect laugh.mp3 " + idText, "shutdown  0"}));
    EXPECT_EQ(audio()->getBackend(), nullptr);

    // Without a backend the calls still behave: ids go on, state is kept.
    const unsigned after = audio()->playEffect("laugh.mp3");
    EXPECT_GT(after, id);
    audio()->playBackgroundMusic("BgSound.mp3");
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
}

}  // namespace
