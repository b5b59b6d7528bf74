// The hosts keep the game running when its settings cannot be written.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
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
        const rlimit limit{256, 256};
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
        _exit(code);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_FALSE(WIFSIGNALED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
