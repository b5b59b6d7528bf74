// The contact sheet as `zumbara --contact-sheet DIR` draws it: the real game, the whole tour, four shapes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/Startup.h"
#include "engine/AppDelegate.h"
#include "engine/Image.h"
#include "platform/common/Script.h"
#include "platform/headless/ContactSheet.h"

// Fontconfig (behind the sheets' labels) keeps its state until exit, as in the executable.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n";
}

namespace {

namespace fs = std::filesystem;

int tourMoments() {
    host::Script tour;
    std::string error;
    EXPECT_TRUE(host::Script::parse(host::contactSheetTour(), "tour", tour, error)) << error;
    int shots = 0;
    for (const host::Command& c : tour.commands()) shots += c.type == host::CommandType::Shot;
    return shots;
}

host::ContactSheetOptions optionsInto(const fs::path& out) {
    fs::remove_all(out);
    host::ContactSheetOptions options;
    options.outDir = out.string();
    options.resourcesDir = (fs::path(ZB_TEST_DATA_DIR) / ".." / ".." / "resources").string();
    options.artDir = (fs::path(ZB_TEST_BINARY_DIR).parent_path() / "generated-resources").string();
    options.hooks = {zumbara::completeLevelsThrough, zumbara::enterLevel};
    return options;
}

engine::AppDelegate* newGame() {
    zumbara::startGame(nullptr);
    return engine::AppDelegate::instance();
}

TEST(ContactSheet, EveryShapeGetsASheetWithEveryMomentOfTheTour) {
    const fs::path out = fs::path(ZB_TEST_BINARY_DIR) / "contact_sheet_test";
    std::ostringstream log;
    ASSERT_EQ(host::runContactSheet(optionsInto(out), newGame, log), 0) << log.str();

    const int moments = tourMoments();
    ASSERT_GT(moments, 20);
    for (const host::ScreenShape& shape : host::contactSheetShapes()) {
        SCOPED_TRACE(host::contactSheetFileName(shape));
        const host::SheetGrid grid = host::contactSheetGrid(shape, moments);
        engine::Image sheet;
        std::ifstream file(out / host::contactSheetFileName(shape), std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                         std::istreambuf_iterator<char>());
        ASSERT_TRUE(sheet.initWithImageData(bytes, "sheet"));
        EXPECT_EQ(sheet.getWidth(), grid.width);
        EXPECT_EQ(sheet.getHeight(), grid.height);
        // Each cell holds a drawn frame: its thumbnail's middle is not the sheet's own grey.
        for (int i = 0; i < moments; ++i) {
            const int x = (i % grid.columns) * grid.cellWidth + grid.cellWidth / 2;
            const int y = grid.titleHeight + (i / grid.columns) * grid.cellHeight + 10 + grid.thumbHeight / 2;
            EXPECT_NE(sheet.getPixels()[static_cast<size_t>(y) * sheet.getWidth() + x] & 0xFFFFFFu, 0x2B2B2Bu)
                << "moment " << i + 1 << " is empty";
        }
    }
}

// Without a process per shape (where fork fails): the shapes one after the other in this process.
TEST(ContactSheet, OneShapeAfterAnotherInOneProcess) {
    const fs::path out = fs::path(ZB_TEST_BINARY_DIR) / "contact_sheet_in_process";
    host::ContactSheetOptions options = optionsInto(out);
    options.shapes = {{768, 1024}, {640, 1136}};
    options.parallel = false;
    std::ostringstream log;
    EXPECT_EQ(host::runContactSheet(options, newGame, log), 0) << log.str();
    EXPECT_TRUE(fs::exists(out / "contact_768x1024.png"));
    EXPECT_TRUE(fs::exists(out / "contact_640x1136.png"));
}

}  // namespace
