// Faults injected into the settings store's writes through the file layer's seam: every call of a write is
// made to fail in turn, and each cause of a failing disk is played through.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "engine/Files.h"
#include "engine/HostServices.h"
#include "engine/ProcessState.h"
#include "engine/SettingsStore.h"

namespace fs = std::filesystem;
using engine::FileCall;
using engine::SettingsStore;
using engine::SettingValues;

namespace {

using enginetest::LogCapture;

// A missing or unopenable file reads as an empty string, so a caller can't tell it from an empty
// file.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The generations the tests use differ from each other, so comparing whole value sets tells which
// one a file holds. From 2 to 3, for instance, "generation", levelNum3 and MakeupLockedItem1
// change (0.f to 1.f, since n > 2), which covers both an int and a float.
SettingValues generation(int n) {
    SettingValues values{{"isFirst", true}, {"generation", n}};
    for (int i = 1; i <= 10; ++i) values["levelNum" + std::to_string(i)] = i <= n ? 1 : 0;
    values["MakeupLockedItem1"] = n > 2 ? 1.f : 0.f;
    return values;
}

// The setter is picked by the type held in the variant. A string value matches none of the three
// branches and is passed over without a word.
void storeAll(SettingsStore* s, const SettingValues& values) {
    for (const auto& [key, value] : values) {
        if (const bool* b = std::get_if<bool>(&value)) s->setBool(key, *b);
        if (const int* i = std::get_if<int>(&value)) s->setInt(key, *i);
        if (const float* f = std::get_if<float>(&value)) s->setFloat(key, *f);
    }
}

// Takes the keys and their types from `like` and asks the store for the values. There is no hasKey
// check, so a key the store has lost comes back as the getter's default and shows up as a
// difference only where the expected value is something else.
SettingValues inMemory(SettingsStore* s, const SettingValues& like) {
    SettingValues out;
    for (const auto& [key, value] : like) {
        if (std::holds_alternative<bool>(value)) out[key] = s->getBool(key);
        if (std::holds_alternative<int>(value)) out[key] = s->getInt(key);
        if (std::holds_alternative<float>(value)) out[key] = s->getFloat(key);
    }
    return out;
}

// Fails the failAt-th call (counting from 1) with `code`, or every call when failAt is 0; remembers them all.
struct Faults {
    // The call count is at least 1 by the time it is compared, so -1 can't match and the hook just
    // records.
    int failAt = -1;  // -1: none fails
    int code = EIO;
    std::vector<std::string> calls;
    // The hook captures this object by pointer, so the object must stay alive and in place for as
    // long as the hook can be called. It returns an errno value to make the call fail and 0 to let
    // it through. The call is recorded before the comparison, which makes failAt = 1 the first
    // one.
    engine::FileFaultHook hook() {
        return [this](FileCall call, const std::string& path) {
            calls.push_back(std::string(engine::fileCallName(call)) + " " +
                            fs::path(path).filename().string());
            const int n = static_cast<int>(calls.size());
            return failAt == 0 || n == failAt ? code : 0;
        };
    }
};

class SettingsFaultsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel test runs apart and the counter keeps tests of one process
        // apart, so no test sees another's folder.
        static int counter = 0;
        dir_ = fs::temp_directory_path() /
               ("zb-settings-faults-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fresh();
    }
    void TearDown() override {
        engine::resetProcessState();
        fs::remove_all(dir_);
    }
    // Process state is reset before the folder goes away, and the writable path is set before a
    // test first asks for the store. Tests also call this in mid-run to start over in the same
    // folder.
    void fresh() {
        engine::resetProcessState();
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        engine::Files::instance()->setWritablePath(dir_.string());
        storePath_ = dir_ / engine::kSettingsFileName;
    }
    // What a file holds as a whole store, or nothing.
    static std::optional<SettingValues> onDisk(const fs::path& p) {
        SettingValues values;
        std::string reason;
        if (!engine::parseSettings(readFile(p), values, reason)) return std::nullopt;
        return values;
    }
    // Looks for ".tmp" anywhere in the name, because a temporary file may carry more text after
    // it.
    std::vector<std::string> leftovers() const {
        std::vector<std::string> out;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            const std::string name = entry.path().filename().string();
            if (name.find(".tmp") != std::string::npos) out.push_back(name);
        }
        return out;
    }
    // Generation 1 as the previous, 2 as the newest, both written without faults.
    void writeTwoGenerations() {
        // The second flush is what moves generation 1 to the ".previous" name. With only one flush
        // there would be no previous file for a fault to damage.
        storeAll(SettingsStore::instance(), generation(1));
        ASSERT_TRUE(SettingsStore::instance()->flush());
        storeAll(SettingsStore::instance(), generation(2));
        ASSERT_TRUE(SettingsStore::instance()->flush());
    }

    fs::path dir_, storePath_;
};

TEST_F(SettingsFaultsTest, AFaultAtAnyCallOfAWriteLosesAndTearsNothing) {
    // The calls of one write of generation 3 over two earlier ones.
    writeTwoGenerations();
    // A run with no fault records which calls a write makes. The loop below replays the same write
    // and relies on it making the same calls in the same order up to the one that fails.
    Faults counting;
    engine::Files::instance()->setFaultHook(counting.hook());
    storeAll(SettingsStore::instance(), generation(3));
    ASSERT_TRUE(SettingsStore::instance()->flush());
    const std::vector<std::string> calls = counting.calls;
    // The lower bound keeps the loop from passing with little or nothing to fail.
    ASSERT_GE(calls.size(), 7u) << "lock, open, write, fsync, link, rename, rename, folder fsync";

    for (const int code : {EIO, ENOSPC}) {
        for (size_t n = 1; n <= calls.size(); ++n) {
            const std::string where = "fault " + std::string(std::strerror(code)) + " at " + calls[n - 1];
            // Starting over puts generations 1 and 2 back on disk, so a fault is not judged on
            // what the one before it left behind. The two writes must come before the failing hook
            // is set.
            fresh();
            writeTwoGenerations();
            Faults faults;
            faults.failAt = static_cast<int>(n);
            faults.code = code;
            engine::Files::instance()->setFaultHook(faults.hook());
            SettingsStore* s = SettingsStore::instance();
            storeAll(s, generation(3));
            // Created after the setup, so it counts only what the faulted flush and the checks
            // after it log.
            LogCapture log;
            const bool written = s->flush();
            EXPECT_EQ(inMemory(s, generation(3)), generation(3)) << where << ": the values in memory";

            const auto newest = onDisk(storePath_);
            ASSERT_TRUE(newest.has_value()) << where << ": the store is torn";
            // Either generation is accepted whatever flush returned. A fault at the folder fsync,
            // for example, comes after the renames, when generation 3 is already under its final
            // name. Only the other direction is strict: a flush that reports success must have
            // left generation 3.
            EXPECT_TRUE(*newest == generation(2) || *newest == generation(3)) << where;
            if (written) {
                EXPECT_EQ(*newest, generation(3)) << where << ": reported written";
            }
            const auto previous = onDisk(storePath_.string() + ".previous");
            ASSERT_TRUE(previous.has_value()) << where << ": the previous generation is torn";
            // It is generation 1 if the write stopped before the newest file was kept as the
            // previous one, and generation 2 if it stopped later.
            EXPECT_TRUE(*previous == generation(1) || *previous == generation(2)) << where;
            // The message after << is evaluated only when the expectation fails, so front() is not
            // called on an empty list.
            EXPECT_TRUE(leftovers().empty()) << where << ": " << leftovers().front();
            EXPECT_LE(log.lines.size(), 1u) << where;

            // The disk recovers: the next flush puts the newest values in.
            engine::Files::instance()->setFaultHook({});
            // Nothing is set again here: values that a failed flush did not write must still be
            // pending for this one to write them.
            ASSERT_TRUE(s->flush()) << where;
            EXPECT_EQ(onDisk(storePath_), generation(3)) << where;
            // A new instance has to load from disk, so the last check doesn't just read back the
            // old instance's memory.
            SettingsStore::destroyInstance();
            EXPECT_EQ(inMemory(SettingsStore::instance(), generation(3)), generation(3)) << where;
        }
    }
}

TEST_F(SettingsFaultsTest, EachCauseIsLoggedOnceAndTheHostToldOnce) {
    std::vector<std::string> told;
    engine::setProgressNotSavedHandler([&](const std::string& cause) { told.push_back(cause); });
    SettingsStore* s = SettingsStore::instance();
    s->setInt("levelNum1", 1);
    // One good write first, so the failures below start from a loaded store that is in order.
    ASSERT_TRUE(s->flush());

    // clang-format off
    // errno, the cause in the log
    const struct { int code; const char* cause; } causes[] = {
        {ENOSPC,  "the disk is full"},
        {EROFS,   "the data folder is read-only"},
        {ENOTDIR, "the data folder is not a folder"},
        {EFBIG,   "the file size limit is reached"},
    };
    // clang-format on
    LogCapture log;
    Faults faults;
    // With 0 all calls fail, so the first call of a write already reports the code under test.
    faults.failAt = 0;
    engine::Files::instance()->setFaultHook(faults.hook());
    // Starts at 2 because levelNum1 is saved above. Four causes with three attempts use levels 2
    // to 13 and leave `level` at 14, so the loop at the end checks 1 to 13. A fresh key for each
    // attempt gives each flush something new to write.
    int level = 2;
    for (const auto& c : causes) {
        faults.code = c.code;
        for (int attempt = 0; attempt < 3; ++attempt) {
            s->setInt("levelNum" + std::to_string(level), 1);
            EXPECT_FALSE(s->flush()) << c.cause;
            EXPECT_EQ(s->getInt("levelNum" + std::to_string(level)), 1) << c.cause << ": kept in memory";
            ++level;
        }
        EXPECT_EQ(log.count(c.cause), 1u) << c.cause;
    }
    // One line for each cause and none besides, so attempts that repeat a cause stay silent.
    EXPECT_EQ(log.lines.size(), std::size(causes));
    // Only the first cause reaches the host. A change of cause while writes are still failing is
    // logged but not passed on.
    EXPECT_EQ(told, std::vector<std::string>{"the disk is full"}) << "the host hears of it once";
    EXPECT_TRUE(s->isFailing());

    engine::Files::instance()->setFaultHook({});
    // This one flush has to write the keys of all twelve failed attempts, not just the last.
    ASSERT_TRUE(s->flush());
    EXPECT_EQ(log.count("saved again"), 1u);
    SettingsStore::destroyInstance();
    for (int l = 1; l < level; ++l)
        EXPECT_EQ(SettingsStore::instance()->getInt("levelNum" + std::to_string(l)), 1);
}

TEST_F(SettingsFaultsTest, TheFrameEndFlushRetriesWithAGrowingPause) {
    SettingsStore* s = SettingsStore::instance();
    // The hook below fails reads too, so the load is forced here, while it can still succeed.
    s->hasKey("levelNum2");  // loaded before the disk fills
    Faults faults;
    faults.failAt = 0;
    faults.code = ENOSPC;
    engine::Files::instance()->setFaultHook(faults.hook());
    s->setInt("levelNum2", 1);
    std::vector<int> attemptFrames;
    size_t seen = 0;
    constexpr float kFrame = 1.f / 60.f;
    // 3600 frames of 1/60 s make one minute of play.
    for (int frame = 0; frame < 60 * 60; ++frame) {
        s->flushAtFrameEnd(kFrame);
        // An attempt is recognised by new file calls since the last frame. However many calls it
        // makes, it counts as one, because `seen` catches up straight after.
        if (faults.calls.size() > seen) attemptFrames.push_back(frame);
        seen = faults.calls.size();
    }
    // At 0, 0.5, 1.5, 3.5, 7.5, 15.5, 31.5 and 47.5 s: a pause of half a second, doubling to 16 s.
    ASSERT_EQ(attemptFrames.size(), 8u);
    for (size_t i = 1; i < attemptFrames.size(); ++i) {
        const float pause = (attemptFrames[i] - attemptFrames[i - 1]) * kFrame;
        // The shift doubles the first pause: 0.5 s for i = 1, 0.5 * 32 = 16 s for i = 6. For i = 7
        // the product is 32 s and the cap brings it back to 16 s.
        const float expected = std::min(SettingsStore::kFirstRetrySeconds * float(1 << (i - 1)),
                                        SettingsStore::kLastRetrySeconds);
        // Attempts fall on whole frames and the pause is a sum of floats, so it can be off by a
        // frame or so.
        EXPECT_NEAR(pause, expected, 2 * kFrame) << "pause " << i;
    }
    // An explicit flush still tries at once; the disk has room again at the next frame-end attempt.
    EXPECT_FALSE(s->flush());
    EXPECT_GT(faults.calls.size(), seen);
    engine::Files::instance()->setFaultHook({});
    int frames = 0;
    // The limit of 1200 frames, or 20 s, is longer than the longest pause and ends the loop if the
    // store never recovers.
    while (s->isFailing() && frames < 60 * 20) {
        s->flushAtFrameEnd(kFrame);
        ++frames;
    }
    EXPECT_FALSE(s->isFailing());
    EXPECT_LE(frames, static_cast<int>(SettingsStore::kLastRetrySeconds * 60) + 2);
    // If the store is missing or unreadable, the empty map yields a count of 0 and a plain test
    // failure.
    EXPECT_EQ(onDisk(storePath_).value_or(SettingValues{}).count("levelNum2"), 1u);
}

TEST_F(SettingsFaultsTest, ADataFolderThatIsAFileIsOneCause) {
    fs::remove_all(dir_);
    // No hook is used here. The path is the one already set as the writable folder, so the errors
    // come from the real file system.
    std::ofstream(dir_) << "a file where the folder should be";
    std::vector<std::string> told;
    engine::setProgressNotSavedHandler([&](const std::string& cause) { told.push_back(cause); });
    LogCapture log;
    SettingsStore* s = SettingsStore::instance();
    for (int i = 0; i < 5; ++i) {
        s->setInt("levelNum2", i);
        EXPECT_FALSE(s->flush());
    }
    EXPECT_EQ(s->getInt("levelNum2"), 4);
    EXPECT_EQ(log.count("the data folder is not a folder"), 1u);
    EXPECT_EQ(told, std::vector<std::string>{"the data folder is not a folder"});
    fs::remove(dir_);
}

// A read that fails at launch is tried again, and a file that could not be read is never taken for damaged.
TEST_F(SettingsFaultsTest, AReadFaultAtLaunchNeverSetsAnIntactStoreAside) {
    writeTwoGenerations();
    const std::string stored = readFile(storePath_);
    SettingsStore::destroyInstance();
    Faults counting;
    engine::Files::instance()->setFaultHook(counting.hook());
    // Asking for a key makes the new instance load its file, and that records the calls of one
    // undisturbed load.
    SettingsStore::instance()->hasKey("isFirst");
    const std::vector<std::string> calls = counting.calls;
    ASSERT_GE(calls.size(), 2u) << "open, read";

    for (const int code : {EIO, ENOSPC}) {
        for (size_t n = 1; n <= calls.size(); ++n) {
            const std::string where = "fault " + std::string(std::strerror(code)) + " at " + calls[n - 1];
            SettingsStore::destroyInstance();
            Faults faults;
            faults.failAt = static_cast<int>(n);
            faults.code = code;
            engine::Files::instance()->setFaultHook(faults.hook());
            LogCapture log;
            // Only one call fails, so the load has to try again by itself and still arrive at the
            // full generation 2, without a log line and without touching the file.
            EXPECT_EQ(inMemory(SettingsStore::instance(), generation(2)), generation(2)) << where;
            EXPECT_TRUE(log.lines.empty()) << where << ": " << log.lines.front();
            EXPECT_EQ(readFile(storePath_), stored) << where;
        }
    }

    // A read that keeps failing: the game goes on with defaults, and the file is never written over.
    SettingsStore::destroyInstance();
    std::vector<std::string> told;
    engine::setProgressNotSavedHandler([&](const std::string& cause) { told.push_back(cause); });
    // Opening still works and only reading fails, however often it is repeated, so trying again
    // can't help this time.
    engine::Files::instance()->setFaultHook(
        [](FileCall call, const std::string&) { return call == FileCall::Read ? EIO : 0; });
    LogCapture log;
    SettingsStore* s = SettingsStore::instance();
    EXPECT_FALSE(s->hasKey("levelNum1"));
    ASSERT_EQ(log.count("cannot read the settings file"), 1u);
    EXPECT_EQ(told.size(), 1u);
    // A file written from this store would hold just these two keys in place of the 13 of
    // generation 2. That is why the flushes below must refuse.
    s->setInt("levelNum1", 1);
    s->setFloat("MakeupLockedItem1", 0.f);
    EXPECT_FALSE(s->flush());
    EXPECT_FALSE(s->flushAtFrameEnd(1.f / 60.f));
    engine::Files::instance()->setFaultHook({});
    // The store decided at load time that it doesn't know what the file holds, and a disk that
    // works again doesn't change that. Only a new instance, as created below, may write once more.
    EXPECT_FALSE(s->flush(SettingsStore::Wait::ForLock)) << "not in this run, even once it reads again";
    EXPECT_EQ(readFile(storePath_), stored);
    EXPECT_EQ(log.lines.size(), 1u);
    SettingsStore::destroyInstance();
    EXPECT_EQ(inMemory(SettingsStore::instance(), generation(2)), generation(2));
    for (const auto& entry : fs::directory_iterator(dir_))
        EXPECT_EQ(entry.path().filename().string().find(".corrupt"), std::string::npos) << entry.path();

    // With the newest generation gone the previous one is the only copy: a run that cannot read it leaves it.
    fs::remove(storePath_);
    const fs::path previousPath = storePath_.string() + ".previous";
    const std::string previous = readFile(previousPath);
    SettingsStore::destroyInstance();
    engine::Files::instance()->setFaultHook([](FileCall call, const std::string& path) {
        return call == FileCall::Read && path.ends_with(".previous") ? EIO : 0;
    });
    // The earlier instance was destroyed above, so the pointer has to be fetched again before use.
    s = SettingsStore::instance();
    s->setInt("levelNum1", 1);
    EXPECT_FALSE(s->flush());
    engine::Files::instance()->setFaultHook({});
    EXPECT_EQ(readFile(previousPath), previous);
    // A new store file would become the newest generation, and the write after it would push it
    // over the ".previous" file that still holds the progress.
    EXPECT_FALSE(fs::exists(storePath_));
}

}  // namespace
