// What reaches the host's page opener: only the game's listed https pages, exactly as listed, and nothing
// before the game has named them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogCapture.h"
#include "engine/AppDelegate.h"
#include "engine/HostServices.h"
#include "engine/ProcessState.h"

namespace {

// The least an app has to provide. The openUrl under test comes from the base class.
class PageApp : public engine::AppDelegate {
public:
    bool onLaunch() override { return true; }
    void onBackground() override {}
    void onForeground() override {}
};

constexpr const char* kStore = "https://www.zumbara.example/app";
constexpr const char* kPrivacy = "https://www.zumbara.example/privacy";

// The address is a std::string so that it can hold a NUL. opens gives both the result expected
// from openUrl and whether the host's opener is called.
struct UrlCase {
    const char* name;
    bool listSet;
    std::string url;
    bool opens;
};

TEST(UrlOpener, OpensOnlyTheListedPagesAndNothingBeforeTheListIsSet) {
    const std::vector<UrlCase> cases = {
        {"a listed page", true, kPrivacy, true},
        {"the other listed page", true, kStore, true},
        {"no list: even a plain https page", false, kPrivacy, false},
        {"no list: an address with a trailing newline", false, std::string(kPrivacy) + "\n", false},
        {"a listed page with a trailing newline", true, std::string(kPrivacy) + "\n", false},
        {"a listed page with a carriage return inside", true, "https://www.zumbara.example/\rprivacy", false},
        {"a tab", true, std::string(kPrivacy) + "\t", false},
        {"a NUL", true, std::string(kPrivacy) + std::string(1, '\0'), false},
        {"DEL", true, std::string(kPrivacy) + "\x7f", false},
        {"a page not listed", true, "https://elsewhere.example/", false},
        {"plain http", true, "http://www.zumbara.example/privacy", false},
        {"a scheme of the system's", true, "intent://scan/#Intent;end", false},
        {"script", true, "javascript:alert(1)", false},
        {"empty", true, "", false},
    };
    for (const UrlCase& c : cases) {
        // The allowed list is set through a static call and would carry over: the first two cases
        // set it, and the third expects none.
        engine::resetProcessState();
        std::vector<std::string> opened;
        engine::HostInstall install;
        // The opener refers to this pass's vector, so it must not be called after the pass ends.
        // The reset at the top of the next pass, or after the loop, comes before any further
        // openUrl.
        install.urlOpener = [&](const std::string& url) {
            opened.push_back(url);
            return true;
        };
        engine::installHost(std::move(install));
        PageApp app;
        if (c.listSet) engine::AppDelegate::setAllowedUrls({kStore, kPrivacy});
        // Capturing starts after the setup, so the lines counted come from openUrl.
        enginetest::LogCapture log;
        EXPECT_EQ(app.openUrl(c.url), c.opens) << c.name;
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.name;
        if (c.opens) {
            EXPECT_EQ(opened.front(), c.url) << c.name;
        } else {
            // One line, with no raw control character in it.
            ASSERT_EQ(log.count("openUrl: refused"), 1u) << c.name;
            // The assertion above makes sure there is a last line to read. The cast matters where
            // char is signed: a byte of 0x80 or more would be negative and count as below 0x20.
            for (const char ch : log.lines.back())
                EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20) << c.name;
        }
    }
    // Leaves no list or opener from the last case to later tests in the same process.
    engine::resetProcessState();
}

}  // namespace
