/*
 * Plays generated WAV files through the SDL audio backend and checks what it reports back: channel
 * numbers, volume levels, playing and paused states, and log lines. The fixture builds a fresh
 * backend, a scratch directory and a log recorder for each test. Effects are addressed by ids the
 * tests choose, and a positive channel number means that the id is sounding. Starts are limited
 * per frame, with frames told apart by a clock the tests supply, so that clock decides whether a
 * start is accepted.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "DesktopTestSupport.h"
#include "engine/Log.h"
#include "platform/desktop/SdlAudio.h"

namespace {

using desktoptest::ScratchDir;

// GoogleTest builds a new fixture object per test, so ids, the frame count and the recorded lines
// start over and tests can reuse the same ids.
class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the backend opens, so lines logged while opening are recorded too.
        engine::setLogSink([this](const std::string& line) { logs.push_back(line); });
        // The lengths matter: 0.05 s runs out while a test waits for it, 5 s outlasts that wait of
        // about one second.
        desktoptest::writeWav(dir.file("short.wav"), 0.05);
        desktoptest::writeWav(dir.file("long.wav"), 5.0);
        // The placeholder art's music: WAV data under an ".mp3" name.
        desktoptest::writeWav(dir.file("music.mp3"), 3.0);
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // anything reads it.
        std::ofstream(dir.file("corrupt.mp3")) << "not a sound at all";
        audio = host::SdlAudioBackend::open();
        ASSERT_NE(audio, nullptr) << "the dummy audio driver must open";
        // Each start a frame of its own, unless a test is about the start gate.
        audio->setClock([this] { return frames++ / 60.0; });
    }
    void TearDown() override {
        // The backend goes while the recorder still exists; then the sink is replaced, because it
        // captures this fixture and must not outlive it.
        audio.reset();
        engine::setLogSink({});
    }
    bool logged(const std::string& part) const {
        for (const std::string& line : logs) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    ScratchDir dir;
    // Clock reads so far: the first read gives 0, the next 1/60 s, so successive starts fall into
    // different frames.
    int frames = 0;
    std::vector<std::string> logs;
    std::unique_ptr<host::SdlAudioBackend> audio;
};

TEST_F(SdlAudioTest, EffectIdsMapToTheirOwnChannels) {
    audio->playEffect(1, dir.file("long.wav"), "long.wav", false, 1.f, 0.f, 1.f);
    audio->playEffect(2, dir.file("long.wav"), "long.wav", true, 1.f, 0.f, 1.f);
    ASSERT_GT(audio->channelOf(1), 0);
    ASSERT_GT(audio->channelOf(2), 0);
    EXPECT_NE(audio->channelOf(1), audio->channelOf(2));
    audio->stopEffect(1);
    EXPECT_FALSE(audio->isEffectPlaying(1));
    EXPECT_TRUE(audio->isEffectPlaying(2)) << "stopping one id leaves the others";
    audio->stopEffect(99);  // never started: ignored
    audio->stopAllEffects();
    EXPECT_FALSE(audio->isEffectPlaying(2));
}

TEST_F(SdlAudioTest, AFinishedEffectNoLongerAnswersAndItsChannelIsReused) {
    // The long one loads first: on a slow machine its loading alone can outlast the short effect.
    audio->playEffect(2, dir.file("long.wav"), "long.wav", true, 1.f, 0.f, 1.f);
    audio->playEffect(1, dir.file("short.wav"), "short.wav", false, 1.f, 0.f, 1.f);
    const int first = audio->channelOf(1);
    ASSERT_GT(first, 0);
    // Playback runs in real time, so this polls for up to 100 x 10 ms and leaves as soon as the
    // effect has ended.
    for (int i = 0; i < 100 && audio->channelOf(1) > 0; ++i) SDL_Delay(10);
    ASSERT_EQ(audio->channelOf(1), -1) << "a 50 ms effect ends by itself";
    EXPECT_TRUE(audio->isEffectPlaying(2)) << "a looping effect keeps playing";
    audio->playEffect(3, dir.file("long.wav"), "long.wav", false, 1.f, 0.f, 1.f);
    EXPECT_EQ(audio->channelOf(3), first);
    audio->stopEffect(1);  // the old id must not stop the new effect on its channel
    EXPECT_TRUE(audio->isEffectPlaying(3));
}

TEST_F(SdlAudioTest, PauseAndResumeAllLeaveTheMusicAlone) {
    audio->playMusic(dir.file("music.mp3"), "music.mp3", true);
    audio->playEffect(1, dir.file("long.wav"), "long.wav", true, 1.f, 0.f, 1.f);
    audio->pauseAllEffects();
    EXPECT_TRUE(audio->isEffectPaused(1));
    EXPECT_TRUE(audio->isMusicPlaying());
    audio->resumeAllEffects();
    EXPECT_TRUE(audio->isEffectPlaying(1));
}

TEST_F(SdlAudioTest, VolumesScaleByTheEffectsVolumeAndTheGainAtTheMixHeadroom) {
    // Levels are out of 128, at half that for the limiter's headroom.
    audio->setEffectsVolume(0.5f);
    audio->playEffect(1, dir.file("long.wav"), "long.wav", true, 1.f, 0.f, 0.5f);
    // 128 halved for headroom is 64; times 0.5 effects volume and 0.5 gain is 16.
    EXPECT_EQ(audio->channelVolumeLevel(audio->channelOf(1)), 16);
    audio->setEffectsVolume(1.f);
    // The new volume must reach an effect that is already playing: 64 x 1 x 0.5 = 32.
    EXPECT_EQ(audio->channelVolumeLevel(audio->channelOf(1)), 32);
    audio->playMusic(dir.file("music.mp3"), "music.mp3", true);
    audio->setMusicVolume(0.1f);
    // 64 x 0.1 = 6.4, which becomes the whole level 6.
    EXPECT_EQ(audio->musicVolumeLevel(), 6);
}

TEST_F(SdlAudioTest, OnlyAFewEffectsStartInOneFrame) {
    double now = 10.0;
    // Replaces the fixture's advancing clock with one that stands still, which puts all five
    // starts in one frame.
    audio->setClock([&] { return now; });
    const char* files[] = {"long.wav", "music.mp3", "long.wav", "short.wav", "other.wav"};
    // A name not used by the other four, so the refusal of id 5 comes from the cap and not from
    // the rule about repeated files.
    desktoptest::writeWav(dir.file("other.wav"), 1.0);
    for (unsigned id = 1; id <= 5; ++id)
        audio->playEffect(id, dir.file(files[id - 1]), files[id - 1], true, 1.f, 0.f, 1.f);
    // 1 and 2 start, 3 is the file 1 started, 4 is the third start, 5 is over the cap.
    EXPECT_GT(audio->channelOf(1), 0);
    EXPECT_GT(audio->channelOf(2), 0);
    EXPECT_EQ(audio->channelOf(3), -1) << "the same file twice in one frame";
    EXPECT_GT(audio->channelOf(4), 0);
    EXPECT_EQ(audio->channelOf(5), -1) << "a fourth start in one frame";
    EXPECT_TRUE(logged("left out"));
    audio->stopEffect(5);  // never started: ignored
    now += 1.0 / 60;
    // Uses long.wav again, the file refused for id 3, so this shows that both the repeat rule and
    // the cap begin anew.
    audio->playEffect(6, dir.file("long.wav"), "long.wav", true, 1.f, 0.f, 1.f);
    EXPECT_GT(audio->channelOf(6), 0) << "the next frame starts afresh";
}

TEST_F(SdlAudioTest, MusicPlaysPausesAndStopsWhateverDecoderTakesIt) {
    audio->playMusic(dir.file("music.mp3"), "music.mp3", true);
    ASSERT_TRUE(audio->isMusicPlaying()) << "WAV data behind an .mp3 name still plays";
    audio->pauseMusic();
    EXPECT_TRUE(audio->isMusicPlaying()) << "a paused track has not ended";
    audio->resumeMusic();
    audio->stopMusic();
    EXPECT_FALSE(audio->isMusicPlaying());
    EXPECT_FALSE(audio->isMusicOnChunkChannel());
}

TEST_F(SdlAudioTest, MusicNeverTakesAnEffectsChannel) {
    audio->playMusic(dir.file("music.mp3"), "music.mp3", true);
    // Forty 5 s effects overlap, which forces new channels; the fixture's clock keeps the
    // per-frame cap from refusing them.
    for (unsigned id = 1; id <= 40; ++id) {
        audio->playEffect(id, dir.file("long.wav"), "long.wav", false, 1.f, 0.f, 1.f);
        EXPECT_GT(audio->channelOf(id), 0) << id;
    }
    EXPECT_GE(audio->effectChannelCount(), 40) << "channels grow when all are busy";
    EXPECT_TRUE(audio->isMusicPlaying());
}

TEST_F(SdlAudioTest, UndecodableFilesAreLoggedOnceAndPlayNothing) {
    for (int i = 0; i < 3; ++i) {
        // The starts fall in different frames, so the second and third are not dropped as repeats
        // within a frame.
        audio->playEffect(static_cast<unsigned>(i + 1), dir.file("corrupt.mp3"), "corrupt.mp3", false, 1.f,
                          0.f, 1.f);
    }
    EXPECT_EQ(audio->channelOf(1), -1);
    int lines = 0;
    // Each comparison adds 0 or 1. The count is taken before the music attempt below, which logs a
    // line with the same file name.
    for (const std::string& line : logs) lines += line.find("corrupt.mp3") != std::string::npos;
    EXPECT_EQ(lines, 1);
    audio->playMusic(dir.file("corrupt.mp3"), "corrupt.mp3", true);
    EXPECT_FALSE(audio->isMusicPlaying());
    EXPECT_TRUE(logged("cannot decode the music corrupt.mp3"));
}

TEST_F(SdlAudioTest, NothingHappensAfterShutdown) {
    audio->playEffect(1, dir.file("long.wav"), "long.wav", true, 1.f, 0.f, 1.f);
    audio->shutdown();
    EXPECT_FALSE(audio->isEffectPlaying(1));
    audio->playEffect(2, dir.file("long.wav"), "long.wav", true, 1.f, 0.f, 1.f);
    audio->playMusic(dir.file("music.mp3"), "music.mp3", true);
    EXPECT_FALSE(audio->isMusicPlaying());
    // A repeated shutdown must do no harm; the fixture's teardown then destroys a backend that is
    // already shut down.
    audio->shutdown();
}

}  // namespace

namespace {

// The studio's reload: the sounds read so far are read again at their next start; the music plays on.
TEST_F(SdlAudioTest, ForgottenSoundsAreReadAgainAtTheirNextStart) {
    audio->playMusic(dir.file("music.mp3"), "music.mp3", true);
    audio->playEffect(1, dir.file("long.wav"), "long.wav", false, 1.f, 0.f, 1.f);
    ASSERT_TRUE(audio->isEffectPlaying(1));
    // Overwrites the file while its samples are in use; id 2 below can still play only from what
    // was kept in memory.
    std::ofstream(dir.file("long.wav"), std::ios::trunc) << "not a sound any more";
    audio->playEffect(2, dir.file("long.wav"), "long.wav", false, 1.f, 0.f, 1.f);
    EXPECT_TRUE(audio->isEffectPlaying(2)) << "kept from its first read";
    // Dropping the samples also ends the effects that play from them, so id 1 stops although its 5
    // s are not over.
    audio->forgetSounds();
    EXPECT_FALSE(audio->isEffectPlaying(1)) << "its samples went";
    EXPECT_TRUE(audio->isMusicPlaying());
    audio->playEffect(3, dir.file("long.wav"), "long.wav", false, 1.f, 0.f, 1.f);
    EXPECT_FALSE(audio->isEffectPlaying(3)) << "read again: the file is no sound now";
    EXPECT_TRUE(logged("long.wav"));
}

}  // namespace
