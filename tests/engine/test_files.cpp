/*
 * Runs file lookup, path guards, reads and writes against a real directory tree in the system's
 * temp folder. The fixture gives each test a fresh Files instance with two resource roots, two
 * search paths and a writable folder, plus a folder outside them all that lookups must not reach.
 * Tests place files or symbolic links, compare the path or content that comes back, and use
 * LogCapture to pin how many log lines a call causes.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace fs = std::filesystem;
using engine::Files;

namespace {

using enginetest::LogCapture;

// The folders come first, because an output stream creates a file but not its parents. The stream
// is a temporary, so it is flushed and closed by the end of the statement, before the code under
// test looks.
void touch(const fs::path& p, const std::string& content = "x") {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
}

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time apart, and the counter keeps
        // the tests of one process apart, so no test finds another's files.
        static int counter = 0;
        base_ = fs::temp_directory_path() /
                ("zb-files-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        real_ = base_ / "resources";
        generated_ = base_ / "generated";
        outside_ = base_ / "outside";
        fs::create_directories(real_);
        fs::create_directories(generated_);
        // This file really exists, so an empty result for it comes from the guard and not from a
        // plain miss.
        touch(outside_ / "secret.txt", "secret");
        Files::destroyInstance();
        files()->setResourceRoots({real_.string(), generated_.string()});
        files()->addSearchPath("fonts");
        files()->addSearchPath("images");
        files()->setWritablePath((base_ / "user" / "data").string());
    }
    void TearDown() override {
        Files::destroyInstance();
        fs::remove_all(base_);
    }
    static Files* files() { return Files::instance(); }

    fs::path base_, real_, generated_, outside_;
};

TEST_F(FilesTest, LookupOrderPrefersSearchPathsThenRealRoot) {
    touch(real_ / "images/both.png");
    touch(generated_ / "images/both.png");
    // This name exists in fonts under the second root and in images under the first. The fonts
    // copy is expected, so the order of the search paths outranks the order of the roots.
    touch(generated_ / "fonts/font-first.ttf");
    touch(real_ / "images/font-first.ttf");
    touch(real_ / "bare.txt");
    touch(generated_ / "images/searched.png");
    // A bare file in the first root loses to one in the second root's images folder, so the roots
    // themselves are tried last.
    touch(real_ / "searched.png");
    touch(generated_ / "images/sub/deep.plist");
    touch(generated_ / "only-generated.mp3");

    struct Case {
        const char* name;
        fs::path expected;  // empty: not found
    };
    const Case cases[] = {
        {"both.png", real_ / "images/both.png"},
        {"font-first.ttf", generated_ / "fonts/font-first.ttf"},
        {"bare.txt", real_ / "bare.txt"},
        {"searched.png", generated_ / "images/searched.png"},
        {"sub/deep.plist", generated_ / "images/sub/deep.plist"},
        {"only-generated.mp3", generated_ / "only-generated.mp3"},
        {"missing.png", {}},
        {"", {}},
    };
    LogCapture log;
    for (const auto& c : cases) {
        EXPECT_EQ(files()->fullPathFor(c.name), c.expected.string()) << c.name;
    }
    EXPECT_TRUE(log.lines.empty()) << "plain misses are not logged";
    EXPECT_TRUE(files()->exists("both.png"));
    EXPECT_FALSE(files()->exists("missing.png"));
}

TEST_F(FilesTest, NamesLeavingTheRootsAreRefusedAndLogged) {
    touch(real_ / "images/inside.png");
    fs::create_symlink(outside_ / "secret.txt", real_ / "images/link.png");
    fs::create_symlink(outside_, real_ / "images/outdir");
    fs::create_symlink(real_ / "images/inside.png", real_ / "images/inner-link.png");

    // A name holding .. is refused even where it would resolve to a file inside: a/../inside.png
    // is plain inside.png once simplified.
    const std::string refused[] = {
        (outside_ / "secret.txt").string(),
        "../outside/secret.txt",
        "images/../../outside/secret.txt",
        "a/../inside.png",
        "link.png",
        "outdir/secret.txt",
    };
    for (const auto& name : refused) {
        LogCapture log;
        EXPECT_EQ(files()->fullPathFor(name), "") << name;
        ASSERT_EQ(log.lines.size(), 1u) << name;
        EXPECT_EQ(log.lines[0], "Files: refused path outside the resource roots: " + name);
        if (name[0] != '/') {
            EXPECT_TRUE(files()->readBytes(name).empty()) << name;
        }
    }
    // Links that stay inside, and absolute paths already inside a root, are fine.
    EXPECT_EQ(files()->fullPathFor("inner-link.png"), (real_ / "images/inner-link.png").string());
    const std::string inside = (real_ / "images/inside.png").string();
    EXPECT_EQ(files()->fullPathFor(inside), inside);
}

TEST_F(FilesTest, SearchPathsRejectEscapesAndDuplicates) {
    LogCapture log;
    files()->addSearchPath("/abs");
    files()->addSearchPath("../up");
    files()->addSearchPath("images");
    // The duplicate is dropped without a log line and keeps its first position, so three calls
    // give two lines.
    EXPECT_EQ(files()->getSearchPaths(), (std::vector<std::string>{"fonts", "images"}));
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST_F(FilesTest, WritableDirectoryIsCreatedAndGuarded) {
    const std::string dir = files()->dataFolder();
    EXPECT_EQ(dir, (base_ / "user" / "data").string() + "/");
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_EQ(files()->writablePathFor("Zumbara.png"), dir + "Zumbara.png");

    // dataFolder has created the folder by now; without it the link could not be made.
    fs::create_symlink(outside_, fs::path(dir) / "escape");
    for (const std::string name : {"", "../x.png", "/tmp/x.png", "escape/x.png"}) {
        LogCapture log;
        EXPECT_EQ(files()->writablePathFor(name), "") << name;
        ASSERT_EQ(log.lines.size(), 1u) << name;
        EXPECT_EQ(log.lines[0], "Files: refused path outside the writable directory: " + name);
        if (name.empty() || name[0] != '/') {
            EXPECT_FALSE(files()->writeText("data", name)) << name;  // names only: paths are trusted
        }
    }
    EXPECT_FALSE(fs::exists(outside_ / "x.png"));
    // A file saved in the writable directory may be named back by its absolute path.
    ASSERT_TRUE(files()->writeText("png", "saved.png"));
    EXPECT_EQ(files()->fullPathFor(dir + "saved.png"), dir + "saved.png");
}

TEST_F(FilesTest, WritesReplaceAtomicallyAndReadBack) {
    // Zero bytes, a newline and 255 show up any handling as text or as a C string.
    const std::vector<uint8_t> bytes = {0, 1, 2, 255, '\n', 0, 'z'};
    const std::string path = files()->writablePathFor("blob.bin");
    // The first content has 26 bytes and the second 7, so a leftover tail would fail the
    // comparison.
    ASSERT_TRUE(files()->writeText("old content that is longer", path));
    ASSERT_TRUE(files()->writeBytes(bytes, path));
    EXPECT_EQ(files()->readBytes(path), bytes);
    EXPECT_FALSE(fs::exists(path + ".tmp")) << "the temporary file is renamed, not left behind";

    ASSERT_TRUE(files()->writeText("hello", "greeting.txt"));  // a name lands in the writable directory
    EXPECT_EQ(files()->readText(files()->dataFolder() + "greeting.txt"), "hello");

    touch(real_ / "images/level.plist", "<plist/>");
    EXPECT_EQ(files()->readText("level.plist"), "<plist/>");  // names read through the search paths
}

TEST_F(FilesTest, FailedReadsAndWritesAreLoggedAndHarmless) {
    struct Case {
        std::string path;
        std::string logStart;
    };
    const Case reads[] = {
        {"missing.png", "Files: cannot find missing.png"},
        {(base_ / "nowhere.bin").string(), "Files: cannot read " + (base_ / "nowhere.bin").string()},
        {real_.string(), "Files: cannot read " + real_.string()},  // a folder
    };
    for (const auto& c : reads) {
        LogCapture log;
        EXPECT_TRUE(files()->readBytes(c.path).empty()) << c.path;
        ASSERT_EQ(log.lines.size(), 1u) << c.path;
        // rfind from position 0 can match nowhere but at the beginning, so a result of 0 means the
        // line starts with logStart.
        EXPECT_EQ(log.lines[0].rfind(c.logStart, 0), 0u) << log.lines[0];
    }
    LogCapture log;
    // writeText does not create the missing parent of a full path: it fails, logs once and leaves
    // the folder absent.
    const fs::path target = base_ / "no-such-dir" / "file.bin";
    EXPECT_FALSE(files()->writeText("x", target.string()));
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_FALSE(fs::exists(base_ / "no-such-dir"));
}

}  // namespace
