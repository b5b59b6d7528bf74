// The settings file against what a phone's file system and other processes can do to it: links and folders at
// the names it writes through, two writers at once, damaged generations and oversized files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "LogCapture.h"
#include "engine/Files.h"
#include "engine/HostServices.h"
#include "engine/SettingsStore.h"

namespace fs = std::filesystem;
using engine::SettingsStore;
using engine::SettingValues;

namespace {

using enginetest::LogCapture;

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream is a temporary, so the file is flushed and closed by the end of the statement and the
// next line can read it. An existing file is cut to nothing first, and a link is followed to its
// target.
void writeFile(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

class SettingsFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        root_ = fs::temp_directory_path() /
                ("zb-settings-files-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // The data folder sits one level below root_, which leaves room for files outside it that
        // a write must not reach.
        dir_ = root_ / "data";
        fs::create_directories(dir_);
        // Both singletons are dropped before the path is set, so the store and the file layer
        // start without anything from an earlier test.
        SettingsStore::destroyInstance();
        engine::Files::destroyInstance();
        engine::Files::instance()->setWritablePath(dir_.string());
        storePath_ = dir_ / engine::kSettingsFileName;
    }
    void TearDown() override {
        SettingsStore::destroyInstance();
        engine::Files::destroyInstance();
        fs::remove_all(root_);
    }
    static SettingsStore* store() { return SettingsStore::instance(); }
    // The new instance has to read its values from disk. Pointers obtained from store() before
    // this call are no longer valid.
    static SettingsStore* reload() {
        SettingsStore::destroyInstance();
        return SettingsStore::instance();
    }
    // The names a writer of this process tries first for its temporary file.
    std::vector<fs::path> temporaryNames(int count) const {
        // The first name has no number, so the loop starts at 1. A count of 8 gives ".tmp" and
        // then ".tmp-<pid>-1" to ".tmp-<pid>-7". These names must match the ones the file layer
        // tries, or the tests using them put their obstacles where no write goes.
        std::vector<fs::path> names{storePath_.string() + ".tmp"};
        for (int n = 1; n < count; ++n)
            names.push_back(storePath_.string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                            std::to_string(n));
        return names;
    }

    fs::path root_, dir_, storePath_;
};

TEST_F(SettingsFilesTest, LinksAtTemporaryNamesAreNotFollowed) {
    const fs::path victim = root_ / "victim.txt";
    writeFile(victim, "not the settings");
    // All eight names are taken by links to a file outside the data folder. Opening one of them
    // for writing in the usual way would replace the victim's text.
    for (const fs::path& name : temporaryNames(8)) fs::create_symlink(victim, name);
    store()->setInt("levelNum2", 1);
    ASSERT_TRUE(store()->flush());
    EXPECT_EQ(readFile(victim), "not the settings");
    // is_regular_file follows links and would also accept a link to the victim, so the link itself
    // has to be ruled out separately.
    EXPECT_FALSE(fs::is_symlink(storePath_));
    EXPECT_TRUE(fs::is_regular_file(storePath_));
    EXPECT_EQ(reload()->getInt("levelNum2"), 1);
}

TEST_F(SettingsFilesTest, FoldersAtTemporaryNamesDoNotStopWrites) {
    for (const fs::path& name : temporaryNames(8)) fs::create_directory(name);
    // The folders stay in place, so the second and third writes have to find their way past them
    // too.
    for (int i = 1; i <= 3; ++i) {
        store()->setInt("levelNum2", i);
        ASSERT_TRUE(store()->flush()) << "write " << i;
    }
    EXPECT_EQ(reload()->getInt("levelNum2"), 3);
}

// The text depends on the counter alone, so a reader can rebuild it and compare. For counter 0 a
// line is 24 bytes, and 250 lines give exactly 6000. The percent signs and line breaks also have
// to survive being stored and parsed.
std::string payloadFor(int counter) {
    std::string s;
    while (s.size() < 6000) s += "w" + std::to_string(counter) + " the quick brown fox%\n";
    return s;
}

// Runs in a forked child. The result of flush is ignored because the other writer may hold the
// lock at that moment, and the next round tries again with newer values. _exit ends the child
// without running exit handlers, the test's TearDown or the flushing of output buffers copied from
// the parent, so the folder stays in place for the others.
[[noreturn]] void writeFor(int firstCounter, std::chrono::steady_clock::time_point until) {
    SettingsStore* s = SettingsStore::instance();
    for (int i = firstCounter; std::chrono::steady_clock::now() < until; ++i) {
        s->setInt("counter", i);
        s->setString("payload", payloadFor(i));
        s->flush();
    }
    _exit(0);
}

TEST_F(SettingsFilesTest, TwoProcessesWritingAtOnceNeverTearTheStore) {
    store()->setInt("counter", 0);
    store()->setString("payload", payloadFor(0));
    ASSERT_TRUE(store()->flush());
    // Dropped before the fork, so the children don't inherit a loaded instance and both load the
    // store for themselves.
    SettingsStore::destroyInstance();
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
        writers[w] = fork();
        ASSERT_GE(writers[w], 0);
        // The writers count from 1 and from 10000001. Their ranges don't meet in the time given,
        // so a counter also tells which process wrote it.
        if (writers[w] == 0) writeFor(1 + w * 10000000, until);
    }
    int reads = 0, unreadable = 0, mismatched = 0;
    std::string firstProblem;
    while (std::chrono::steady_clock::now() < until) {
        // The parent reads without taking the lock, at arbitrary moments. That works only if a new
        // version appears under this name whole.
        const std::string bytes = readFile(storePath_);
        SettingValues values;
        std::string reason;
        ++reads;
        if (!engine::parseSettings(bytes, values, reason)) {
            if (firstProblem.empty()) firstProblem = reason + " (" + std::to_string(bytes.size()) + " bytes)";
            ++unreadable;
            continue;
        }
        const int counter = std::get<int>(values["counter"]);
        // Adds 1 when the payload doesn't belong to the counter. Such a file would parse, yet mix
        // the values of two different writes.
        mismatched += std::get<std::string>(values["payload"]) != payloadFor(counter);
    }
    // Both writers must have ended before the folder is searched, since a running one may rightly
    // have a temporary file open.
    for (pid_t pid : writers) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // Guards against a run that passes because it hardly read anything.
    EXPECT_GT(reads, 50);
    EXPECT_EQ(unreadable, 0) << "of " << reads << " reads; first: " << firstProblem;
    EXPECT_EQ(mismatched, 0);
    for (const auto& entry : fs::directory_iterator(dir_)) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos)
            << "left behind: " << entry.path();
    }
}

// What the game keeps: the level and lock keys, about 35 of them.
SettingValues gameLikeValues(int completed) {
    // 3 flags, 10 levels, 10 completions, 11 makeup items and 3 hairstyles make 37 keys. With
    // completed = 2, levels 1 to 3 are open, Complete1 and Complete2 are 1, and only the first
    // hairstyle is unlocked.
    SettingValues values{{"isFirst", true}, {"is_sound_off", false}, {"isHandDone", completed > 3}};
    for (int i = 1; i <= 10; ++i) {
        values["levelNum" + std::to_string(i)] = i <= completed + 1 ? 1 : 0;
        values["Complete" + std::to_string(i)] = i <= completed ? 1 : 0;
    }
    for (int i = 1; i <= 11; ++i) values["MakeupLockedItem" + std::to_string(i)] = i <= completed ? 1.f : 0.f;
    for (int i = 1; i <= 3; ++i)
        values["HairstyleLockedItem" + std::to_string(i)] = i < completed ? 1.f : 0.f;
    return values;
}

// String values have no branch here and would be left out, but gameLikeValues makes none.
void storeAll(SettingsStore* s, const SettingValues& values) {
    for (const auto& [key, value] : values) {
        if (const bool* b = std::get_if<bool>(&value)) s->setBool(key, *b);
        if (const int* i = std::get_if<int>(&value)) s->setInt(key, *i);
        if (const float* f = std::get_if<float>(&value)) s->setFloat(key, *f);
    }
}

SettingValues readAll(SettingsStore* s, const SettingValues& like) {
    SettingValues out;
    for (const auto& [key, value] : like) {
        // A missing key is left out and not read as a default, so an entry that was lost shows in
        // the size of the result.
        if (!s->hasKey(key)) continue;
        if (std::holds_alternative<bool>(value)) out[key] = s->getBool(key);
        if (std::holds_alternative<int>(value)) out[key] = s->getInt(key);
        if (std::holds_alternative<float>(value)) out[key] = s->getFloat(key);
    }
    return out;
}

TEST_F(SettingsFilesTest, ADamagedNewestGenerationLosesNoEntry) {
    const SettingValues older = gameLikeValues(2), newest = gameLikeValues(5);
    ASSERT_GE(newest.size(), 35u);
    struct Case {
        const char* name;
        std::function<std::string(std::string)> damage;
        bool everyNewestValue;  // false: each value is the newest or the previous generation's
    };
    // Cutting off the last byte spares the entries, so all the newest values must come back. The
    // other cases may fall back to the previous generation key by key.
    const Case cases[] = {
        {"the last byte lost", [](std::string s) { return s.substr(0, s.size() - 1); }, true},
        {"the checksum line lost", [](std::string s) { return s.substr(0, s.rfind("crc32")); }, false},
        {"cut in the middle", [](std::string s) { return s.substr(0, s.size() / 2); }, false},
        {"a byte flipped",
         [](std::string s) {
             // "Complete4 " is ten characters long, so the index hits the first character after
             // the key and its space.
             s[s.find("Complete4 ") + 10] = '7';
             return s;
         },
         false},
        {"emptied", [](std::string) { return std::string(); }, false},
    };
    for (const Case& c : cases) {
        SettingsStore::destroyInstance();
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // The older values become the ".previous" file when the newest are flushed. They are what
        // fills the gaps once the newest file is damaged.
        storeAll(store(), older);
        ASSERT_TRUE(store()->flush());
        storeAll(store(), newest);
        ASSERT_TRUE(store()->flush());
        const std::string written = readFile(storePath_);
        writeFile(storePath_, c.damage(written));

        // Must exist before the reload, because the load is what notices the damage and logs it.
        LogCapture log;
        const SettingValues got = readAll(reload(), newest);
        ASSERT_EQ(got.size(), newest.size()) << c.name << ": an entry was lost";
        for (const auto& [key, value] : newest) {
            const bool isNewest = got.at(key) == value;
            if (c.everyNewestValue) {
                EXPECT_TRUE(isNewest) << c.name << ": " << key;
            } else {
                // The choice is made per key, so a recovered set may mix the two generations. A
                // value found in neither means damaged data was accepted.
                EXPECT_TRUE(isNewest || got.at(key) == older.at(key)) << c.name << ": " << key;
            }
        }
        EXPECT_EQ(log.lines.size(), 1u) << c.name;
        EXPECT_EQ(log.count("Settings.store.corrupt-1"), 1u) << c.name;
        // The damage functions depend only on their input, so applying one to the same text again
        // gives the exact bytes that should have been set aside.
        EXPECT_EQ(readFile(dir_ / "Settings.store.corrupt-1"), c.damage(written)) << c.name << ": set aside";
        // What was recovered is written back as a whole store at the next flush.
        ASSERT_TRUE(store()->flush());
        SettingValues parsed;
        std::string reason;
        EXPECT_TRUE(engine::parseSettings(readFile(storePath_), parsed, reason)) << c.name << ": " << reason;
    }
}

TEST_F(SettingsFilesTest, AStoreOverAMebibyteIsRefusedAsCorrupt) {
    // 1100 * 1024 is 1126400 bytes against the 1048576 of a mebibyte. The text comes from the
    // store's own serializer, so its size is the only thing to object to.
    const SettingValues huge{{"levelNum1", 1}, {"blob", std::string(1100 * 1024, 'x')}};
    writeFile(storePath_, engine::serializeSettings(huge));
    LogCapture log;
    EXPECT_FALSE(store()->hasKey("blob"));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("too large"), std::string::npos) << log.lines[0];
    EXPECT_TRUE(fs::exists(dir_ / "Settings.store.corrupt-1"));
}

// Another copy of the game on the same folder: a whole write under the lock, as its store makes one.
void anotherCopyWrites(const fs::path& path, const SettingValues& values) {
    // Goes through the file layer directly and leaves the SettingsStore instance out of it, which
    // therefore knows nothing of this write until it looks at the file again.
    const std::string text = engine::serializeSettings(values);
    engine::FileWriteOptions options;
    options.lock = true;
    options.keepPreviousAs = path.string() + ".previous";
    ASSERT_TRUE(
        engine::Files::instance()->writeFile(text.data(), text.size(), path.string(), options, nullptr));
}

SettingValues onDisk(const fs::path& path) {
    SettingValues values;
    std::string reason;
    // An EXPECT and not an ASSERT, because ASSERT returns without a value and can't be used in a
    // function that returns one.
    EXPECT_TRUE(engine::parseSettings(readFile(path), values, reason)) << reason;
    return values;
}

TEST_F(SettingsFilesTest, AWriteKeepsWhatAnotherCopyWroteSinceAndTheLaterWriteOfAKeyWins) {
    const SettingValues seeded{{"isFirst", true}, {"levelNum1", 1}, {"MakeupLockedItem1", 0.f},
                               {"both", 0},       {"old", 1},       {"mine", 1}};
    writeFile(storePath_, engine::serializeSettings(seeded));
    SettingsStore* s = store();
    // Makes the store load the seeded values now. They are the common starting point from which
    // both copies go their own way.
    ASSERT_TRUE(s->getBool("isFirst"));

    // The other copy plays level 1 to its end, unlocks an item and drops a key while this one idles.
    SettingValues other = seeded;
    other["Complete1"] = 1;
    other["levelNum2"] = 1;
    other["MakeupLockedItem1"] = 1.f;
    other["both"] = 1;
    other.erase("old");
    anotherCopyWrites(storePath_, other);

    // This one switches the sound off, writes a key the other wrote too, and drops one of its own.
    s->setBool("is_sound_off", true);
    s->setInt("both", 2);
    s->removeKey("mine");
    ASSERT_TRUE(s->flush());
    // The other copy's file is the base and only what this copy changed is laid over it. "both"
    // ends at 2 because this write comes later, and "old" stays gone because this copy never
    // touched it.
    SettingValues expected = other;
    expected["is_sound_off"] = true;
    expected["both"] = 2;
    expected.erase("mine");
    EXPECT_EQ(onDisk(storePath_), expected);
    EXPECT_EQ(s->getInt("Complete1"), 1) << "what was read under the lock is this copy's view";
    EXPECT_FALSE(s->hasKey("old"));

    // An idle copy takes in the other's next write at the end of its frame, and writes nothing.
    other = expected;
    other["levelNum3"] = 1;
    other["both"] = 3;
    anotherCopyWrites(storePath_, other);
    // Getters answer from memory, so the values can't change under the game in the middle of a
    // frame.
    EXPECT_EQ(s->getInt("levelNum3"), 0) << "not within a frame";
    EXPECT_TRUE(s->flushAtFrameEnd(1.f / 60.f));
    EXPECT_EQ(s->getInt("levelNum3"), 1);
    EXPECT_EQ(s->getInt("both"), 3);
    EXPECT_EQ(onDisk(storePath_), other);
}

// A frame never waits for another process's lock; the write lands at the first frame end after it is let go.
TEST_F(SettingsFilesTest, AHeldLockKeepsTheWritePendingWithoutWaiting) {
    store()->setInt("levelNum1", 1);
    ASSERT_TRUE(store()->flush());
    const std::string before = readFile(storePath_);
    // flock belongs to the open file description, not to the process. This second, separate open
    // therefore conflicts with the store's own lock just as another process would.
    int held = ::open((storePath_.string() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    int lockTries = 0;
    engine::Files::instance()->setFaultHook([&](engine::FileCall call, const std::string&) {
        // Counts lock calls and lets them go ahead, so the refusals below come from the real lock.
        lockTries += call == engine::FileCall::Lock;
        return 0;
    });
    std::vector<std::string> told;
    engine::setProgressNotSavedHandler([&](const std::string& cause) { told.push_back(cause); });
    LogCapture log;

    store()->setInt("Complete1", 1);
    EXPECT_FALSE(store()->flush()) << "the game's own flush after a set";
    EXPECT_EQ(lockTries, 1) << "tried once, not waited for";
    for (int frame = 1; frame <= 3; ++frame) {
        EXPECT_FALSE(store()->flushAtFrameEnd(1.f / 60.f));
        // A failing disk is retried after longer and longer pauses, but a busy lock is usually
        // free again soon, so the tries go 2, 3, 4 over the three frames.
        EXPECT_EQ(lockTries, 1 + frame) << "once a frame, without a growing pause";
    }
    EXPECT_TRUE(store()->hasPendingWrites());
    // A busy lock is not a fault: nothing is logged and the host isn't told, and only the pending
    // flag shows that a write is due.
    EXPECT_FALSE(store()->isFailing());
    EXPECT_EQ(readFile(storePath_), before);
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    EXPECT_TRUE(told.empty());

    ::close(held);
    // Closing the only descriptor has released the lock, so the next frame end can write what was
    // pending.
    EXPECT_TRUE(store()->flushAtFrameEnd(1.f / 60.f));
    EXPECT_FALSE(store()->hasPendingWrites());
    EXPECT_EQ(onDisk(storePath_).count("Complete1"), 1u);

    // The flush at exit waits for the lock: here the other process lets go while it waits.
    held = ::open((storePath_.string() + ".lock").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    lockTries = 0;
    engine::Files::instance()->setFaultHook([&](engine::FileCall call, const std::string&) {
        // The first two tries find the lock held, and the third lets it go. The counter rises only
        // for lock calls, and it equals 3 just once, so the descriptor isn't closed a second time.
        if (call == engine::FileCall::Lock && ++lockTries == 3) ::close(held);
        return 0;
    });
    store()->setInt("Complete2", 1);
    EXPECT_TRUE(store()->flush(SettingsStore::Wait::ForLock));
    EXPECT_EQ(onDisk(storePath_).count("Complete2"), 1u);
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    // The handler refers to the local `told`, so it is taken out before that goes out of scope.
    engine::setProgressNotSavedHandler({});
}

}  // namespace
