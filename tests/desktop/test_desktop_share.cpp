// The desktop's share: every picture it says it saved is there, and nothing at the next name can send the
// copy anywhere else.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "engine/ProcessState.h"
#include "platform/common/TemporaryDir.h"
#include "platform/desktop/DesktopShare.h"

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& p) {
    // Binary mode keeps the bytes as stored. A file that cannot be opened reads as an empty
    // string, which fails the content checks.
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string stampOf(std::time_t t) {
    std::tm local{};
    // Local time, to match the names the share gives its files. The text is 8 digits, a dash and 6
    // digits, so 15 characters and the terminator fit easily.
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

class DesktopShareTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The file service is shared by the whole process, so its state is reset before and after
        // each test; otherwise one test's writable path would reach the next.
        engine::resetProcessState();
        engine::Files::instance()->setWritablePath(data.path());
        ASSERT_TRUE(engine::Files::instance()->writeText("picture bytes", "Zumbara.png"));
    }
    void TearDown() override { engine::resetProcessState(); }

    host::TemporaryDir data{"zb-share-data-"};
    host::TemporaryDir pictures{"zb-share-pictures-"};
    host::TemporaryDir outside{"zb-share-outside-"};
};

TEST_F(DesktopShareTest, ALinkAtTheNextNameIsNotFollowed) {
    host::DesktopShareHost share(pictures.path());
    const fs::path folder = share.targetDirectory();
    // The folder is made ahead of the share, because the links must already be there when it picks
    // a name.
    fs::create_directories(folder);
    // Dangling links at every name the next few seconds' shares could take.
    std::vector<fs::path> targets;
    const std::time_t now = std::time(nullptr);
    // Three seconds with three suffixes each make nine links, so a tick of the clock between here
    // and the share still meets an occupied name.
    for (std::time_t t = now; t < now + 3; ++t) {
        for (const std::string suffix : {"", "-2", "-3"}) {
            const fs::path target = fs::path(outside.path()) / ("took-" + stampOf(t) + suffix);
            // The target does not exist. A copy that followed the link would create it, and that
            // is what the existence check below detects.
            fs::create_symlink(target, folder / ("Zumbara-" + stampOf(t) + suffix + ".png"));
            targets.push_back(target);
        }
    }
    ASSERT_TRUE(share.shareImage("Zumbara.png"));
    for (const fs::path& target : targets) EXPECT_FALSE(fs::exists(target)) << target;
    const fs::path saved = share.lastSavedPath();
    // is_symlink looks at the entry itself, so a link with the right content behind it would still
    // fail.
    EXPECT_FALSE(fs::is_symlink(saved)) << saved;
    EXPECT_EQ(readFile(saved), "picture bytes");
    EXPECT_EQ(saved.parent_path(), folder);
}

TEST_F(DesktopShareTest, SharesAtTheSameMomentAllSurvive) {
    constexpr int kProcesses = 3, kShares = 40;
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        // Separate processes share no memory or locks, so only the file system can keep their
        // names apart.
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            {
                // The inner block matters: _exit runs no destructors and flushes no streams, so
                // said must be closed before it.
                host::DesktopShareHost share(pictures.path());
                // Each child reports to a file of its own, so lines from different processes
                // cannot mix.
                std::ofstream said(fs::path(outside.path()) / ("said-" + std::to_string(p)));
                for (int i = 0; i < kShares; ++i) {
                    if (share.shareImage("Zumbara.png")) said << share.lastSavedPath() << '\n';
                }
            }
            // Not exit or return: the child must not go on into the test framework, nor delete the
            // temporary folders the parent still uses.
            _exit(0);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        // All children must have ended before their reports are read and the pictures counted.
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::set<std::string> saidSaved;
    for (int p = 0; p < kProcesses; ++p) {
        std::ifstream said(fs::path(outside.path()) / ("said-" + std::to_string(p)));
        for (std::string line; std::getline(said, line);) {
            // insert reports false for a path already present, which would mean that one share had
            // overwritten another.
            EXPECT_TRUE(saidSaved.insert(line).second) << "two shares reported the same file " << line;
        }
    }
    // 3 processes with 40 shares each make 120. A failed share writes no line, so this also proves
    // that all of them succeeded.
    EXPECT_EQ(saidSaved.size(), static_cast<size_t>(kProcesses * kShares));
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(pictures.path()) / "Zumbara")) {
        ++files;
        EXPECT_EQ(readFile(entry.path()), "picture bytes") << entry.path();
    }
    // Equal counts rule out both lost pictures and leftover files that no share reported.
    EXPECT_EQ(files, saidSaved.size()) << "every share logged as saved is there";
}

}  // namespace
