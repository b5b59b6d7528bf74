// The wedding card's own frame: level 7 counted at entry, the next sprite that works from the start and
// leads on to the mandap, and the shared picture without the buttons and the thumbnail strip.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/Image.h"
#include "engine/PngWriter.h"
#include "screens/LoadingScreen.h"
#include "tests/activities/DecorationTestSupport.h"
#include "tests/services/GateTestSupport.h"

namespace decotest {
namespace {

using CardScene = DecorationWorld;

engine::Image readImage(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    engine::Image image;
    image.initWithImageData(bytes, path.string());
    return image;
}

uint32_t pixelAt(const engine::Image& image, const Vec2& design) {
    const int x = static_cast<int>(design.x), y = image.getHeight() - 1 - static_cast<int>(design.y);
    return image.getPixels()[static_cast<size_t>(y) * image.getWidth() + x];
}

TEST_F(CardScene, EnteringCountsLevelSevenAndNextLeadsToTheMandapAtOnce) {
    enter(kCard);
    EXPECT_EQ(getUDint("Complete7"), 1);
    EXPECT_EQ(getUDint("levelNum8"), 1);
    EXPECT_EQ(WhichLevel, 8);
    EXPECT_FALSE(scene->isCelebrated());
    engine::Sprite* next = scene->getNextSprite();
    ASSERT_TRUE(next->isVisible());
    EXPECT_FALSE(scene->getShareSprite()->isVisible());
    tap(next->getPosition());
    EXPECT_EQ(next->getOpacity(), 254);
    EXPECT_FLOAT_EQ(transitionSeconds(), 1.f);
    seconds(1.2);
    EXPECT_NE(currentLayer<MandapDecoration>(), nullptr);
}

TEST_F(CardScene, NextGoesThroughTheLoadingScreenWhenAnInterstitialIsReady) {
    enter(kCard);
    ads.ready[AdsHelper::FullScreenAd] = true;
    tap(scene->getNextSprite()->getPosition());
    EXPECT_FLOAT_EQ(transitionSeconds(), 0.5f);
    seconds(0.7);
    EXPECT_NE(currentLayer<LoadingScreen>(), nullptr);
}

// The shared picture leaves out home, next, share, the panel and the strip, which are all on show again at
// once; the host is asked 0.25 s later.
TEST_F(CardScene, TheSharedPictureLeavesTheButtonsAndTheStripOut) {
    enter(kCard);
    for (int c = 1; c <= kCard.categories; ++c) change(c);
    seconds(4.0);  // the celebration's sparkle has gone
    const std::vector<engine::Node*> hidden = scene->shareHiddenNodes();
    for (engine::Node* node :
         std::vector<engine::Node*>{scene->getHomeSprite(), scene->getNextSprite(), scene->getShareSprite(),
                                    scene->getBottomPanel(), scene->getStrip()}) {
        EXPECT_NE(std::find(hidden.begin(), hidden.end(), node), hidden.end());
    }
    tap(scene->getShareSprite()->getPosition());
    ASSERT_TRUE(gatetest::answerGate(true)) << "the share asks the parental gate";
    EXPECT_EQ(played("TapButton.mp3"), static_cast<size_t>(kCard.categories + 1));
    for (engine::Node* node : hidden) EXPECT_TRUE(node->isVisible());
    seconds(0.2);
    EXPECT_TRUE(share.shared.empty());
    secondsWithEncoder(0.1);  // shared 0.25 s after the tap, once the picture is complete
    EXPECT_EQ(share.shared, std::vector<std::string>{"Zumbara.png"});

    engine::PngWriter::instance().waitIdle();
    const engine::Image shot = readImage(root() / "data" / "Zumbara.png");
    ASSERT_EQ(shot.getWidth(), 640);
    engine::Image background;
    ASSERT_TRUE(background.initWithImageFile("CW_BG.jpg"));
    // Under the panel and its first thumbnail only the card's background is left.
    for (const Vec2 p : {Vec2(320, 20), Vec2(64, 92)}) EXPECT_EQ(pixelAt(shot, p), pixelAt(background, p));
}

}  // namespace
}  // namespace decotest
