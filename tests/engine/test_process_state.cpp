// The one reset: everything a host installs and every singleton goes back to a fresh process's state, the
// application and the parts stay where they are, and parts are reset in place while the host is installed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/AppDelegate.h"
#include "engine/Audio.h"
#include "engine/Files.h"
#include "engine/HostServices.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ProcessState.h"
#include "engine/Random.h"
#include "engine/RecordingAudio.h"
#include "engine/SceneManager.h"
#include "engine/ScreenView.h"
#include "engine/SettingsStore.h"

namespace {

// Shows nothing; what the tests use is its address, which stands in the host services only while a
// host is installed.
class NoDialogs : public engine::DialogHost {
public:
    std::string showAlert(const std::string&, const std::string&, const std::string&, const std::string&,
                          const std::string&) override {
        return "";
    }
};

class QuietApp : public engine::AppDelegate {
public:
    bool onLaunch() override { return true; }
    void onBackground() override {}
    void onForeground() override {}
};

// The list is itself a process part, so a reset empties it too. It has to be created after the
// parts it observes: newest goes first, so it is cleared before they write to it.
std::vector<std::string>& resetOrder() {
    return engine::processPart<std::vector<std::string>>();
}

// A part that notes what it saw when the reset came.
struct PartA {
    int value = 1;
    // Looking up the dialogs here records whether the host was still installed when the part was
    // reset.
    void beforeReset() { resetOrder().push_back(engine::hostServices().dialogs ? "A with the host" : "A"); }
};
struct PartB {
    std::string text = "start";
    void beforeReset() { resetOrder().push_back("B"); }
};

TEST(ProcessState, TheResetRestoresEverythingAHostInstalledAndEverySingleton) {
    engine::resetProcessState();
    // The comma operator seeds first and then draws, giving the first number of seed 5 for
    // comparison with the one after installHost.
    const int firstDraw = (engine::seedRandom(5), engine::randomInt(0, 1 << 30));
    engine::resetProcessState();
    // Drawn without seeding, this is the number that a reset generator must give again at the end.
    const int freshDraw = engine::randomInt(0, 1 << 30);

    NoDialogs dialogs;
    int opened = 0, dismissed = 0;
    std::vector<std::string> logged;
    engine::HostInstall install;
    install.dialogs = &dialogs;
    // Counts the call and reports success, so a false result later can come only from the opener
    // being gone.
    install.urlOpener = [&](const std::string&) { return ++opened > 0; };
    install.logSink = [&](const std::string& line) { logged.push_back(line); };
    install.audio = std::make_unique<engine::RecordingAudioBackend>();
    install.seed = 5;
    install.screenWidth = 320;
    install.screenHeight = 480;
    engine::installHost(std::move(install));
    EXPECT_EQ(engine::randomInt(0, 1 << 30), firstDraw);
    engine::setAlertDismissHandler([&](const std::string&, int) { ++dismissed; });
    engine::ScreenView::setSurfaceAttributes({1, 2, 3, 4, 5, 6, 7});
    engine::Files::instance()->setResourceRoots({"/nowhere"});
    ASSERT_NE(engine::Audio::instance()->getBackend(), nullptr);
    ASSERT_EQ(engine::SceneManager::instance()->getView()->getFrameSize().width, 320.f);
    engine::log("installed");
    // Proves that the sink was connected; without this, the unchanged count after the reset would
    // mean little.
    ASSERT_EQ(logged, std::vector<std::string>{"installed"});

    QuietApp app;
    engine::resetProcessState();
    // The application registered itself and stays the engine's.
    EXPECT_EQ(engine::AppDelegate::instance(), &app);
    EXPECT_EQ(engine::hostServices().dialogs, nullptr);
    EXPECT_FALSE(app.openUrl("https://example.org"));
    engine::alertDidDismiss("1", engine::kAlertPositiveButton);
    engine::log("after the reset");
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(dismissed, 0);
    EXPECT_EQ(logged.size(), 1u);
    // None of the seven values set above is 8, so this can only be the default.
    EXPECT_EQ(engine::ScreenView::getSurfaceAttributes().redBits, 8);
    // Asks whether a manager exists without using instance(), which is meant to return one.
    EXPECT_EQ(engine::SceneManager::instanceIfAlive(), nullptr);
    EXPECT_EQ(engine::Audio::instance()->getBackend(), nullptr);
    EXPECT_EQ(engine::randomInt(0, 1 << 30), freshDraw);
    EXPECT_TRUE(engine::Files::instance()->getResourceRoots().empty());
}

TEST(ProcessState, PartsAreResetInPlaceNewestFirstWhileTheHostIsStillInstalled) {
    engine::resetProcessState();
    NoDialogs dialogs;
    engine::HostInstall install;
    install.dialogs = &dialogs;
    engine::installHost(std::move(install));

    PartA& a = engine::processPart<PartA>();
    PartB& b = engine::processPart<PartB>();
    a.value = 7;
    b.text = "changed";
    // The first use creates the list here, after A and B, so the reset handles the list, then B,
    // then A.
    resetOrder().clear();
    engine::resetProcessState();

    // The same address shows that references to a part remain usable across a reset, while its
    // fields return to their initial values.
    EXPECT_EQ(&engine::processPart<PartA>(), &a);
    EXPECT_EQ(a.value, 1);
    EXPECT_EQ(b.text, "start");
    // The order part is the newest, so it was reset before the others noted themselves.
    EXPECT_EQ(resetOrder(), (std::vector<std::string>{"B", "A with the host"}));
}

TEST(ProcessState, ObjectsPooledAtTheResetAreReleased) {
    engine::resetProcessState();
    engine::Node* node = engine::Node::create();
    // The new node is held by the release pool, and this adds the test's own reference. The reset
    // drops only the pool's, so the count goes from 2 to 1 and the node can still be read until
    // the release at the end.
    node->retain();
    EXPECT_EQ(node->referenceCount(), 2u);
    engine::resetProcessState();
    EXPECT_EQ(node->referenceCount(), 1u);
    EXPECT_EQ(engine::ReleasePool::instance().size(), 0u);
    node->release();
}

}  // namespace
