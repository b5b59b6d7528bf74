/*
 * Checks the settings store from typed reads in memory down to the bytes it leaves on disk. Tests
 * write through the singleton, flush, then destroy and recreate it so that the next read has to
 * come from the file. Others plant damaged bytes, a folder or a pipe at the store's path before
 * the first access and look at what is logged, set aside and recovered. The last test forks
 * writers and kills them at random moments to show that a commit is all or nothing. Because the
 * store is a process-wide singleton, the order of destroying it, changing the folder and touching
 * it again matters throughout.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "LogCapture.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"

namespace fs = std::filesystem;
using engine::SettingsStore;

namespace {

using enginetest::LogCapture;

// A file that cannot be opened gives an empty string, not an error, so callers that expect content
// compare it or parse it.
std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces any earlier content. The stream is a temporary, so it is closed, and its bytes written
// out, before the next statement runs. The folder has to exist already: a failed open is not
// reported.
void writeBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

// Gives each test its own folder, named by process id and a counter, so neither parallel test
// processes nor successive tests share a store file.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        dir_ = fs::temp_directory_path() /
               ("zb-settings-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // Both singletons go first, so the next `store()` call starts with this test's folder and
        // not one left from before. The folder itself is not created here: the first flush has to
        // make it.
        SettingsStore::destroyInstance();
        engine::Files::destroyInstance();
        engine::Files::instance()->setWritablePath(dir_.string());
        storePath_ = dir_ / engine::kSettingsFileName;
    }
    void TearDown() override {
        SettingsStore::destroyInstance();
        engine::Files::destroyInstance();
        fs::remove_all(dir_);
    }
    static SettingsStore* store() { return SettingsStore::instance(); }
    // A fresh instance reading what is on disk, as the next launch would.
    static SettingsStore* reload() {
        // Values set but not flushed are lost here, and any pointer taken earlier from `store()`
        // or `reload()` dangles afterwards.
        SettingsStore::destroyInstance();
        return SettingsStore::instance();
    }

    fs::path dir_, storePath_;
};

TEST_F(SettingsTest, BoolReadsOfNumbersAreTrueWhenNonZero) {
    struct Case {
        const char* name;
        std::function<void(SettingsStore*)> write;  // null: the key stays absent
        bool defaultValue;
        bool expected;
    };
    // Where a number or bool is stored, the default is the opposite of the expected result, so a
    // read that merely falls back to the default fails. The string "1" is not converted: the read
    // gives false.
    const Case cases[] = {
        {"float 1.0", [](SettingsStore* s) { s->setFloat("k", 1.f); }, false, true},
        {"float 0.0", [](SettingsStore* s) { s->setFloat("k", 0.f); }, true, false},
        {"float -0.0", [](SettingsStore* s) { s->setFloat("k", -0.f); }, true, false},
        {"float 0.5", [](SettingsStore* s) { s->setFloat("k", 0.5f); }, false, true},
        {"int 1", [](SettingsStore* s) { s->setInt("k", 1); }, false, true},
        {"int 0", [](SettingsStore* s) { s->setInt("k", 0); }, true, false},
        {"bool true", [](SettingsStore* s) { s->setBool("k", true); }, false, true},
        {"string", [](SettingsStore* s) { s->setString("k", "1"); }, false, false},
        {"absent, default false", nullptr, false, false},
        {"absent, default true", nullptr, true, true},
        {"float -1.0", [](SettingsStore* s) { s->setFloat("k", -1.f); }, false, true},
    };
    for (const auto& c : cases) {
        // The old instance is dropped before its folder, so the case starts with neither values in
        // memory nor a file on disk.
        SettingsStore::destroyInstance();
        fs::remove_all(dir_);
        if (c.write) c.write(store());
        EXPECT_EQ(store()->getBool("k", c.defaultValue), c.expected) << c.name << " (in memory)";
        ASSERT_TRUE(store()->flush());
        EXPECT_EQ(reload()->getBool("k", c.defaultValue), c.expected) << c.name << " (after reload)";
    }
}

TEST_F(SettingsTest, NumericReadsConvertBetweenTypes) {
    // Float to int drops the fraction towards zero: 2.9 gives 2 and -2.9 gives -2, not -3. Values
    // an int cannot hold need their own handling, since a plain C++ cast of 1e20 or NaN is
    // undefined: the first clamps to INT_MAX, the second reads as 0.
    store()->setFloat("f2.9", 2.9f);
    store()->setFloat("f-2.9", -2.9f);
    store()->setFloat("huge", 1e20f);
    store()->setFloat("nan", NAN);
    store()->setInt("i7", 7);
    store()->setBool("yes", true);
    store()->setString("text", "12");
    EXPECT_EQ(store()->getInt("f2.9"), 2);
    EXPECT_EQ(store()->getInt("f-2.9"), -2);
    EXPECT_EQ(store()->getInt("huge"), INT_MAX);
    EXPECT_EQ(store()->getInt("nan"), 0);
    EXPECT_EQ(store()->getFloat("i7"), 7.f);
    EXPECT_EQ(store()->getInt("yes"), 1);
    EXPECT_EQ(store()->getFloat("yes"), 1.f);
    // Text that looks like a number is not parsed, and a number is not turned into text: a read
    // across that divide returns the caller's default.
    EXPECT_EQ(store()->getInt("text", -5), -5);
    EXPECT_EQ(store()->getString("i7", "none"), "none");
    EXPECT_EQ(store()->getInt("absent", 42), 42);
    EXPECT_EQ(store()->getFloat("absent", 0.25f), 0.25f);
    EXPECT_EQ(store()->getString("absent", "def"), "def");
}

TEST_F(SettingsTest, ValuesAndTypesSurviveAReload) {
    std::string allBytes;
    // Takes in the zero byte, line breaks and the percent sign, which a line-based text file
    // cannot hold raw without confusing its reader.
    for (int b = 0; b < 256; ++b) allBytes.push_back(static_cast<char>(b));
    // The literal %41 must come back as those three characters; percent-decoding it without having
    // escaped the percent sign would yield "A".
    const std::string oddKey = "key with spaces\n%41\t\xC3\xA9";

    store()->setBool("isFirst", true);
    store()->setInt("min", INT_MIN);
    store()->setInt("max", INT_MAX);
    store()->setFloat("tenth", 0.1f);
    store()->setFloat("negzero", -0.f);
    store()->setFloat("inf", INFINITY);
    store()->setFloat("nan", NAN);
    store()->setString("bytes", allBytes);
    store()->setString("empty", "");
    store()->setString(oddKey, "v");
    store()->setString("", "empty key");
    // The second set replaces both value and type, so the later getInt result of 3 is 3.5
    // truncated.
    store()->setInt("retyped", 3);
    store()->setFloat("retyped", 3.5f);
    store()->setInt("deleted", 1);
    // Puts "deleted" on disk first, so the second flush has to take an existing entry out of the
    // file.
    ASSERT_TRUE(store()->flush());
    store()->removeKey("deleted");
    ASSERT_TRUE(store()->flush());

    SettingsStore* s = reload();
    EXPECT_TRUE(s->getBool("isFirst"));
    EXPECT_EQ(s->getInt("min"), INT_MIN);
    EXPECT_EQ(s->getInt("max"), INT_MAX);
    // Compares the bits, since a value printed with too few digits could come back as a
    // neighbouring float.
    const float tenth = s->getFloat("tenth"), expectedTenth = 0.1f;
    EXPECT_EQ(std::memcmp(&tenth, &expectedTenth, sizeof tenth), 0) << "floats keep every bit";
    // -0.0 == 0.0 holds, so only the sign bit tells them apart. The default is positive, so a
    // missing key fails too.
    EXPECT_TRUE(std::signbit(s->getFloat("negzero", 1.f)));
    EXPECT_EQ(s->getFloat("inf"), INFINITY);
    EXPECT_TRUE(std::isnan(s->getFloat("nan")));
    EXPECT_EQ(s->getString("bytes"), allBytes);
    EXPECT_TRUE(s->hasKey("empty"));
    // The default "x" separates a stored empty string from an absent key.
    EXPECT_EQ(s->getString("empty", "x"), "");
    EXPECT_EQ(s->getString(oddKey), "v");
    EXPECT_EQ(s->getString(""), "empty key");
    EXPECT_EQ(s->getFloat("retyped"), 3.5f);
    EXPECT_EQ(s->getInt("retyped"), 3);
    EXPECT_FALSE(s->hasKey("deleted"));
}

TEST_F(SettingsTest, OnlyFlushedValuesPersistAndAMissingFileIsSilent) {
    LogCapture log;
    // No file exists yet at this first access, and the capture is already running, so the empty
    // log below covers the missing file as well.
    store()->setInt("kept", 1);
    ASSERT_TRUE(store()->flush());
    store()->setInt("lost", 2);
    EXPECT_TRUE(reload()->hasKey("kept"));
    EXPECT_FALSE(store()->hasKey("lost"));
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(store()->getFilePath(), storePath_.string());
}

TEST_F(SettingsTest, TheObserverSeesEverySet) {
    std::vector<std::string> seen;
    // The observer gets the value as text: 0.f arrives as "0" and true as "true". It holds a
    // reference to `seen`, so nothing may be set once this test's body has ended.
    store()->setWriteObserver([&](const std::string& key, const std::string& type, const std::string& value) {
        seen.push_back(key + "|" + type + "|" + value);
    });
    store()->setFloat("MakeupLockedItem1", 0.f);
    store()->setFloat("MakeupLockedItem1", 0.f);  // unchanged, still reported
    store()->setBool("is_sound_off", true);
    store()->setInt("levelNum1", 1);
    store()->setString("name", "a b");
    EXPECT_EQ(seen,
              (std::vector<std::string>{"MakeupLockedItem1|float|0", "MakeupLockedItem1|float|0",
                                        "is_sound_off|bool|true", "levelNum1|int|1", "name|string|a b"}));
}

// Without a previous generation, every entry whose line is whole in the damaged file is kept as written.
TEST_F(SettingsTest, ADamagedStoreIsSetAsideAndEveryWholeEntryLineKept) {
    engine::SettingValues values = {{"isFirst", true}, {"is_sound_off", true}, {"name", std::string("x y")}};
    for (int i = 1; i <= 10; ++i) {
        values["levelNum" + std::to_string(i)] = 1;
        values["Complete" + std::to_string(i)] = i < 10 ? 1 : 0;
        values["MakeupLockedItem" + std::to_string(i)] = i % 2 ? 1.f : 0.f;
    }
    const std::string good = engine::serializeSettings(values);
    // `what` must occur in the serialized text: otherwise `find` gives npos and `replace` throws,
    // so a case that no longer fits the format cannot pass unnoticed.
    const auto replaced = [&good](const std::string& what, const std::string& with) {
        std::string s = good;
        s.replace(s.find(what), what.size(), with);
        return s;
    };
    std::string garbage;
    // A fixed seed gives the same garbage on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    for (int i = 0; i < 300; ++i) garbage.push_back(static_cast<char>(rng()));
    // A line break about a third of the way in. The garbage case cuts just before it, so the
    // garbage runs straight on from that entry and spoils its line; 300 bytes replace 300, which
    // leaves the length as it was.
    const size_t middle = good.find('\n', good.size() / 3);

    // clang-format off
    struct Case { const char* name; std::string bytes; const char* reason; };
    // The key case splits its literal because a hex escape takes in all hex digits that follow:
    // "\x84" must end before the "4". Keep the last case last, as the check after the loop looks
    // for its bytes.
    const Case cases[] = {
        {"a value's byte flipped",     replaced("levelNum3 1", "levelNum3 7"),        "(bad checksum)"},
        {"a key's byte flipped",       replaced("Complete4 ", "Complete\x84" "4 "),      "(bad checksum)"},
        {"a line break flipped",       replaced("isFirst 1\n", "isFirst 1 "),         "(bad checksum)"},
        {"the header flipped",         replaced("settings-store", "settings-stprf"), "(not a settings file)"},
        {"a newer version",            replaced("settings-store 1", "settings-store 2"),
                                                                                   "(unsupported version \"2\")"},
        {"garbage over the middle",    good.substr(0, middle) + garbage + good.substr(middle + 300),
                                                                                   "(bad checksum)"},
        {"cut inside a line",          good.substr(0, good.size() / 2),              "(truncated)"},
        {"checksum line cut",          good.substr(0, good.size() - 3),              "(truncated)"},
        {"all garbage",                garbage,                                      "(not a settings file)"},
        {"empty",                      "",                                           "(empty file)"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SettingsStore::destroyInstance();
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        writeBytes(storePath_, c.bytes);
        LogCapture log;
        // The answer is ignored; the call is there to make the store read the planted file.
        store()->hasKey("isFirst");
        size_t kept = 0;
        for (const auto& [key, value] : values) {
            // 17 is the length of the header line: 16 characters of "settings-store 1" and its
            // line break. What follows starts with the entry, and cutting after the next line
            // break drops the checksum.
            const std::string line = engine::serializeSettings({{key, value}}).substr(17);
            const std::string entry = line.substr(0, line.find('\n') + 1);
            const size_t at = c.bytes.find(entry);
            // The entry must also start its line. With the break after isFirst turned into a
            // space, the next entry's text is still found but sits in the middle of a line, so
            // neither of the two counts as whole.
            const bool whole = at != std::string::npos && (at == 0 || c.bytes[at - 1] == '\n');
            if (!whole) continue;
            ++kept;
            const engine::SettingValues one = {{key, value}};
            engine::SettingValues got;
            // The defaults differ from every stored value (the negated bool, and -1 where 0 or 1
            // is stored), so a lost entry cannot pass as a kept one.
            if (std::holds_alternative<bool>(value)) got[key] = store()->getBool(key, !std::get<bool>(value));
            if (std::holds_alternative<int>(value)) got[key] = store()->getInt(key, -1);
            if (std::holds_alternative<float>(value)) got[key] = store()->getFloat(key, -1.f);
            if (std::holds_alternative<std::string>(value)) got[key] = store()->getString(key);
            EXPECT_EQ(got, one) << c.name << ": " << key;
        }
        // The string conversion makes this compare text, not pointers. Only the original levelNum3
        // line is missing from the bytes, hence size - 1. The checksum covers the file as a whole,
        // so recovery cannot tell that "levelNum3 7" was altered and takes it as it reads.
        if (c.name == std::string("a value's byte flipped")) {
            EXPECT_EQ(kept, values.size() - 1) << "every other line is whole";
            EXPECT_EQ(store()->getInt("levelNum3"), 7) << "the damaged line reads as an entry too";
        }
        // One line after all those reads: the damage is handled once, at loading, not again at
        // each access.
        ASSERT_EQ(log.lines.size(), 1u) << c.name;
        EXPECT_NE(log.lines[0].find(std::string("is corrupt ") + c.reason), std::string::npos)
            << log.lines[0];
        EXPECT_NE(log.lines[0].find("Settings.store.corrupt-1"), std::string::npos) << log.lines[0];
        EXPECT_EQ(readBytes(dir_ / "Settings.store.corrupt-1"), c.bytes) << c.name;
        // The bad file is moved, not copied, so its name stays free until the next flush.
        EXPECT_FALSE(fs::exists(storePath_)) << c.name;

        // The game goes on: the next write makes a good file again, with what was kept.
        store()->setInt("levelNum1", 1);
        ASSERT_TRUE(store()->flush());
        EXPECT_EQ(reload()->getInt("levelNum1"), 1) << c.name;
    }
    // A second bad file does not overwrite the first one set aside.
    writeBytes(storePath_, "again");
    LogCapture log;
    reload()->hasKey("x");
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(readBytes(dir_ / "Settings.store.corrupt-1"), cases[std::size(cases) - 1].bytes);
    EXPECT_EQ(readBytes(dir_ / "Settings.store.corrupt-2"), "again");
}

// What is no file at all at the store's name is set aside too, without waiting on it.
TEST_F(SettingsTest, AFolderOrAPipeAtTheStoresNameIsSetAside) {
    for (const bool pipe : {false, true}) {
        SettingsStore::destroyInstance();
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        if (pipe) {
            // Opening a pipe for reading blocks until a writer appears, and none ever does here.
            // The store must find out what it is before opening it, or this test hangs.
            ASSERT_EQ(::mkfifo(storePath_.c_str(), 0600), 0);
        } else {
            // Something inside means the folder cannot simply be removed as an empty one; it has
            // to be moved with its content.
            fs::create_directories(storePath_ / "inside");
        }
        LogCapture log;
        EXPECT_FALSE(store()->hasKey("levelNum1"));
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("is corrupt (not a file)"), std::string::npos) << log.lines[0];
        // Asks for the type without opening the entry, since reading the pipe back would block.
        const fs::file_status aside = fs::symlink_status(dir_ / "Settings.store.corrupt-1");
        EXPECT_TRUE(pipe ? fs::is_fifo(aside) : fs::is_directory(aside));
        store()->setInt("levelNum1", 1);
        ASSERT_TRUE(store()->flush());
        EXPECT_EQ(reload()->getInt("levelNum1"), 1);
    }
}

TEST_F(SettingsTest, EveryProperPrefixOfAStoreIsRejected) {
    // One value of each type, with a space and a line break in the string, so some cuts also fall
    // inside escaped text.
    const engine::SettingValues values = {{"a", true}, {"b", -3}, {"c", 1.5f}, {"d", std::string("x y\n")}};
    const std::string text = engine::serializeSettings(values);
    engine::SettingValues parsed;
    std::string reason;
    ASSERT_TRUE(engine::parseSettings(text, parsed, reason)) << reason;
    EXPECT_EQ(parsed, values);
    // Runs from the empty prefix to one byte short of the whole. `parsed` is still full from the
    // good parse above, so the first failure has to clear it, not just leave it alone.
    for (size_t n = 0; n < text.size(); ++n) {
        EXPECT_FALSE(engine::parseSettings(text.substr(0, n), parsed, reason)) << "prefix of " << n;
        EXPECT_TRUE(parsed.empty());
    }
}

TEST_F(SettingsTest, AFailedFlushIsLoggedAndKeepsTheValues) {
    fs::create_directories(dir_.parent_path());
    // A plain file in the folder's place makes the write fail for any user, root included, which
    // permission bits would not.
    writeBytes(dir_, "a file where the folder should be");
    LogCapture log;
    store()->setInt("levelNum2", 1);
    EXPECT_FALSE(store()->flush());
    EXPECT_FALSE(log.lines.empty());
    EXPECT_EQ(store()->getInt("levelNum2"), 1);
    fs::remove(dir_);
}

// A payload whose content depends on the counter, so a torn or mixed file cannot pass as consistent; it
// holds bytes that need escaping too.
std::string payloadFor(int counter) {
    // For counter 2 a chunk is 31 bytes, so the loop stops after 388 of them at 12028 bytes. The
    // last chunk may overshoot 12000, which is why one more is reserved.
    const std::string chunk = "c" + std::to_string(counter) + " abcdefghijklmnopqrstuvwxyz%\n";
    std::string s;
    s.reserve(12000 + chunk.size());
    while (s.size() < 12000) s += chunk;
    return s;
}

// One write of the next generation: the child tells the parent through `ready` once it has loaded the old
// one, and through `done` when the new one is in, then waits for its kill.
[[noreturn]] void writeNextGeneration(int ready, int done) {
    // The parent destroys its own instance before forking, so this one is built in the child and
    // loads from disk. With no file yet the counter reads as 0.
    SettingsStore* s = SettingsStore::instance();
    const int old = s->getInt("counter");
    const char byte = 1;
    // `_exit` ends the child without running the exit handlers and static destructors it inherited
    // from the test process.
    if (::write(ready, &byte, 1) != 1) _exit(2);
    s->setInt("counter", old + 1);
    s->setString("payload", payloadFor(old + 1));
    s->flush();
    if (::write(done, &byte, 1) != 1) _exit(2);
    // `pause` returns after a handled signal, so it is called in a loop; the child must not get
    // back into the test code.
    for (;;) ::pause();
}

// A pid of -1 marks a failed start. `done` stays open until `killAndReap` closes it, so a started
// child has to be passed there.
struct Child {
    pid_t pid = -1;
    int ready = -1, done = -1;
};

// Returns once the child has loaded the old generation, so a delay counted from here falls on the
// write and not on the fork or the load.
Child startWriter() {
    int readyFds[2], doneFds[2];
    if (::pipe(readyFds) != 0 || ::pipe(doneFds) != 0) return {};
    const pid_t pid = fork();
    // The child does not come back from this call; everything below runs in the parent.
    if (pid == 0) writeNextGeneration(readyFds[1], doneFds[1]);
    ::close(readyFds[1]);
    ::close(doneFds[1]);
    char byte = 0;
    // The parent has closed its write ends by now, so if the child dies before reporting, this
    // read ends with 0 bytes and does not wait for ever.
    if (pid < 0 || ::read(readyFds[0], &byte, 1) != 1) return {};
    ::close(readyFds[0]);
    return {pid, -1, doneFds[0]};
}

// SIGKILL cannot be caught, so the child gets no chance to tidy up. Waiting for it ensures that it
// has stopped touching the folder before the caller looks there.
void killAndReap(Child& child) {
    ::kill(child.pid, SIGKILL);
    int status = 0;
    ::waitpid(child.pid, &status, 0);
    ::close(child.done);
}

// Unset, non-numeric, zero and negative values all give 200, as `atoi` returns 0 for text without
// a number.
int roundsWanted() {
    const char* text = std::getenv("ZB_KILL_ROUNDS");
    return text && std::atoi(text) > 0 ? std::atoi(text) : 200;
}

// Each round a child loads generation N and writes N + 1; a kill at a random moment of that write must leave
// exactly N or N + 1 on disk (and N - 1 or N as the previous generation), whole. ZB_KILL_ROUNDS sets the
// number of rounds.
TEST_F(SettingsTest, SigkillDuringAWriteLeavesExactlyTheOldOrTheNewGeneration) {
    // How long one write takes here, so the kills spread over it; two generations, so one is the previous.
    std::chrono::steady_clock::duration writeTime{};
    // Starting from no file, the first pass commits counter 1 and the second commits 2, leaving 1
    // as the previous generation.
    for (int i = 0; i < 2; ++i) {
        SettingsStore::destroyInstance();
        const auto started = std::chrono::steady_clock::now();
        Child timing = startWriter();
        ASSERT_GT(timing.pid, 0);
        char byte = 0;
        ASSERT_EQ(::read(timing.done, &byte, 1), 1);
        // Measured from before the fork, so it includes the load and overstates the write alone.
        // The second pass's time is the one kept.
        writeTime = std::chrono::steady_clock::now() - started;
        killAndReap(timing);
    }
    const int writeUs =
        static_cast<int>(std::chrono::duration_cast<std::chrono::microseconds>(writeTime).count());
    std::mt19937 rng(20240601);
    // Up to one and a half times the measured time, so some kills come after the commit: 1000 us
    // gives delays of 0 to 1500 us. The floor of 200 us keeps a spread on a fast disk.
    std::uniform_int_distribution<int> delayUs(0, std::max(200, writeUs * 3 / 2));

    int committed = reload()->getInt("counter");
    ASSERT_EQ(committed, 2);
    const int rounds = roundsWanted();
    int olds = 0, news = 0, midWrite = 0;
    for (int round = 0; round < rounds; ++round) {
        SettingsStore::destroyInstance();
        Child child = startWriter();
        ASSERT_GT(child.pid, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        killAndReap(child);
        for (const auto& entry : fs::directory_iterator(dir_)) {
            // A leftover temporary file shows that a kill landed before the write was finished. It
            // is counted before this process opens the store again.
            midWrite += entry.path().filename().string().find(".tmp-") != std::string::npos;
        }

        engine::SettingValues previous;
        std::string reason;
        const std::string previousPath = storePath_.string() + ".previous";
        // Parsed straight from its bytes, so the check does not go through the store and whatever
        // it does on loading.
        ASSERT_TRUE(engine::parseSettings(readBytes(previousPath), previous, reason)) << reason;
        const int previousCounter = std::get<int>(previous["counter"]);
        LogCapture log;
        SettingsStore* s = reload();
        const int counter = s->getInt("counter");
        // Silence means the store found its main file whole. The streamed `log.lines[0]` is
        // evaluated only on failure, when there is a line to show.
        ASSERT_TRUE(log.lines.empty()) << "round " << round << ": " << log.lines[0];
        ASSERT_TRUE(counter == committed || counter == committed + 1)
            << "round " << round << ": " << committed << " was on disk, " << counter << " is";
        // The payload is rebuilt from the counter just read, so a counter of one generation beside
        // a payload of another is caught.
        ASSERT_EQ(s->getString("payload"), payloadFor(counter)) << counter;
        // With 5 committed and 6 being written, the store and its previous may be 5 and 4 (nothing
        // moved yet), 5 and 5 (previous updated, new file not in) or 6 and 5 (done).
        ASSERT_TRUE(previousCounter == counter - 1 || previousCounter == counter)
            << "round " << round << ": previous " << previousCounter << " beside " << counter;
        (counter == committed ? olds : news) += 1;
        // The next child builds on whatever survived, so the expected counter moves on only when a
        // write got through.
        committed = counter;
    }
    // Without these three checks the test could pass with all kills landing too early or too late.
    // Old and new must both occur, so it takes at least two rounds.
    EXPECT_GT(olds, 0) << "no kill landed before a commit";
    EXPECT_GT(news, 0) << "no write got through";
    EXPECT_GT(midWrite, 0) << "no kill landed inside a write";
    for (const auto& entry : fs::directory_iterator(dir_)) {
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();
    }
    // Puts the counts into the GoogleTest report, which shows how the kills were spread.
    RecordProperty("rounds", rounds);
    RecordProperty("old", olds);
    RecordProperty("new", news);
    RecordProperty("midWrite", midWrite);
}

}  // namespace
