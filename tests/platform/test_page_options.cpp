// The browser page's options and frame size (platform/web/PageOptions), which the native build checks too.
#include <gtest/gtest.h>

#include "platform/web/PageOptions.h"

namespace {

TEST(PageOptions, ReadsTheQueryAndRefusesMalformedValues) {
    struct Case {
        const char* query;
        int width, height;  // 0: none given
        long long seed;     // -1: none
        bool test, sound, drawEveryFrame;
        size_t problems;
    };
    const Case cases[] = {
        {"", 0, 0, -1, false, true, true, 0},
        {"?screen=1080x2340&seed=11&test=1", 1080, 2340, 11, true, true, true, 0},
        {"test&sound=0&draw=shown", 0, 0, -1, true, false, false, 0},
        {"?screen=%31080x2340", 1080, 2340, -1, false, true, true, 0},
        {"?screen=0x100&seed=-3&draw=sometimes", 0, 0, -1, false, true, true, 3},
        {"?screen=640x&seed=12ab", 0, 0, -1, false, true, true, 2},
        {"?screen=20000x100", 0, 0, -1, false, true, true, 1},
        {"?unknown=1&&test=0", 0, 0, -1, false, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        std::vector<std::string> problems;
        const host::PageOptions o = host::parsePageOptions(c.query, problems);
        EXPECT_EQ(o.screenWidth.value_or(0), c.width);
        EXPECT_EQ(o.screenHeight.value_or(0), c.height);
        EXPECT_EQ(o.seed ? static_cast<long long>(*o.seed) : -1, c.seed);
        EXPECT_EQ(o.test, c.test);
        EXPECT_EQ(o.sound, c.sound);
        EXPECT_EQ(o.drawEveryFrame, c.drawEveryFrame);
        EXPECT_EQ(problems.size(), c.problems);
    }
}

TEST(PageOptions, APageGetsAPortraitFrameOfAtMostATabletsPixels) {
    struct Case {
        int pageWidth, pageHeight, width, height;
    };
    const Case cases[] = {
        {1080, 2220, 1080, 2220},  // a phone: its own pixels
        {1536, 2048, 1536, 2048},  // a tablet upright
        {2048, 1536, 865, 1536},   // the tablet on its side: the design's shape, its height
        {2160, 4680, 1205, 2611},  // more pixels than a tablet: scaled down, same shape
        {0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        int w = 0, h = 0;
        host::frameSizeForPage(c.pageWidth, c.pageHeight, w, h);
        EXPECT_EQ(w, c.width) << c.pageWidth << "x" << c.pageHeight;
        EXPECT_EQ(h, c.height) << c.pageWidth << "x" << c.pageHeight;
    }
}

}  // namespace
