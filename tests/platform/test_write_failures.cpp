// The hosts keep the game running when its settings cannot be written.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <string>

#include "engine/SettingsStore.h"
#include "platform/common/TemporaryDir.h"
#include "platform/headless/HeadlessHost.h"

namespace {

// In a child, since the limit and the signal's disposition are the whole process's.
TEST(WriteFailures, AFileSizeLimitFailsTheWriteInsteadOfKillingTheGame) {
    host::TemporaryDir data("zb-fsize-");
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The braces set the soft and the hard limit to 256 bytes: the 1000 characters of padding
        // cannot fit, one small integer can. A write past the limit raises SIGXFSZ, whose default
        // action ends the process; with the signal ignored the write fails with EFBIG instead.
        const rlimit limit{256, 256};
        // Exit codes 3 to 6 name the step that failed. A gtest assertion here would report in the
        // child, where the parent cannot see it.
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(3);
        host::HeadlessConfig config;
        config.writableDir = data.path();
        int code = 0;
        {
            host::HeadlessHost host(config);
            engine::SettingsStore* store = engine::SettingsStore::instance();
            store->setInt("levelNum2", 1);
            store->setString("padding", std::string(1000, 'p'));
            if (store->flush()) code = 4;                   // cannot fit under the limit
            if (store->getInt("levelNum2") != 1) code = 5;  // kept in memory
            store->removeKey("padding");
            if (!store->flush()) code = 6;  // a small store fits again
        }
        // The host has been destroyed by the end of the block above. _exit runs no destructors, so
        // the folder is left to the parent's copy of data.
        _exit(code);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // This comes first because WEXITSTATUS means something only after a normal exit.
    ASSERT_FALSE(WIFSIGNALED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(WriteFailures, TheHeadlessHostLogsOnceThatProgressCannotBeSaved) {
    host::TemporaryDir scratch("zb-notice-");
    const std::string notAFolder = scratch.path() + "/data";
    { std::ofstream(notAFolder) << "a file where the data folder should be"; }
    host::HeadlessConfig config;
    config.writableDir = notAFolder;
    host::HeadlessHost host(config);
    engine::SettingsStore* store = engine::SettingsStore::instance();
    // A new value in each frame gives the store something unsaved over and over, so a notice per
    // failed attempt would show up as a count above 1.
    for (int frame = 0; frame < 600; ++frame) {
        store->setInt("levelNum2", frame);
        host.stepFrame();
    }
    EXPECT_EQ(store->getInt("levelNum2"), 599) << "the game goes on with the values in memory";
    int notices = 0, causes = 0;
    for (const host::TraceEntry& entry : host.trace().entries()) {
        const std::string text = entry.text("text");
        notices += text.find("Your progress cannot be saved") != std::string::npos;
        causes += text.find("SettingsStore: cannot save") != std::string::npos;
    }
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(causes, 1);
}

}  // namespace
