// The tray-tool protocol: the take-up rules, carrying at the offsets, the glide home and the retirement.
#include "services/TrayTool.h"

#include "services/FeedbackEffects.h"
#include "tests/services/MechanismWorld.h"

namespace mechanismtest {
namespace {

// The hand starts hidden, 1500 units left of the slot, so a hand later found at the slot must have
// been moved there.
class TrayToolTest : public MechanismWorld {
protected:
    void SetUp() override {
        MechanismWorld::SetUp();
        tray = add("Tray.png", kSlot, 1);
        hand = add("Hand.png", kSlot + Vec2(-1500, 0), 10);
        hand->setVisible(false);
        tip = add("Dummy_Dot.png", {0, 0}, 10);
        tip->setVisible(false);
        // The tool can be built only here, once the sprites exist, so TrayTool must stay
        // default-constructible and assignable.
        tool = TrayTool(tray, hand, kSlot);
    }
    static constexpr Vec2 kSlot{198, 140};
    engine::Sprite* tray = nullptr;
    engine::Sprite* hand = nullptr;
    engine::Sprite* tip = nullptr;
    TrayTool tool;
};

TEST_F(TrayToolTest, TakenUpOnlyOnTheTrayPictureWhileUsableAndTheHandIsHome) {
    struct Case {
        const char* what;
        Vec2 point;
        uint8_t marker;
        bool handGliding;
        bool takes;
    };
    // The first two points bracket the picture's reach: 55 units off the centre still hits, 61
    // units misses. The markers are opacities, and 255 alone means usable.
    const Case cases[] = {
        {"on it, usable, hand home", kSlot + Vec2(55, -55), 255, false, true},
        {"just off its edge", kSlot + Vec2(61, 0), 255, false, false},
        {"used marker", kSlot, 254, false, false},
        {"later marker", kSlot, 253, false, false},
        {"hand still gliding home", kSlot, 255, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tray->setOpacity(c.marker);
        // Keeps the rows independent, since a glide started by one row would otherwise still run
        // in the next.
        hand->stopActions();
        // No frame passes before the check, so the tool has to refuse from the moment the glide is
        // ordered.
        if (c.handGliding) tool.glideHome();
        EXPECT_EQ(tool.canTakeUp(c.point), c.takes);
    }
}

TEST_F(TrayToolTest, CarriesTheHandAndTheTipAtTheirOffsets) {
    // The first flag hides the tray while carrying, the second moves the tip along. For the shower
    // the hand lands at 300 + 150, 800 - 650, and the tip stays where it was.
    const TrayToolSpec shower{{150, -650}, true, false, {}, 0};
    const TrayToolSpec lemon{{0, 50}, false, true, {0, 50}, 1.7f};
    const TrayToolSpec paste{{10, 50}, true, true, {-20, 235}, 0};

    tool.carry(shower, {300, 800}, tip);
    expectAt(hand, {450, 150});
    EXPECT_TRUE(hand->isVisible());
    EXPECT_FALSE(tray->isVisible());
    expectAt(tip, {0, 0});

    // The shower's carry hid the tray; showing it again lets the next check judge the lemon alone.
    tray->setVisible(true);
    tool.carry(lemon, {300, 800}, tip);
    expectAt(hand, {300, 850});
    EXPECT_TRUE(tray->isVisible()) << "the lemon stays in its tray while squeezed";
    expectAt(tip, {300, 850});
    EXPECT_FLOAT_EQ(tip->getScale(), 1.7f);

    // The tip's offset counts from the finger, not from the hand: 200 - 20 and 600 + 235 give
    // (180, 835), while the hand goes to (210, 650).
    tool.carry(paste, {200, 600}, tip);
    expectAt(tip, {180, 835});
    EXPECT_FLOAT_EQ(tip->getScale(), 1.7f) << "scale 0 keeps the tip's scale";
}

TEST_F(TrayToolTest, GlidesHomeInFourTenthsThenTheTrayShowsAndTheToolCanBeTakenAgain) {
    const TrayToolSpec towel{{0, 50}, true, true, {0, 50}, 1.7f};
    tool.carry(towel, {320, 600}, tip);
    int arrived = 0;
    tool.glideHome([&] { ++arrived; });
    frames(23);  // 0.383 s
    EXPECT_TRUE(hand->isVisible());
    EXPECT_FALSE(tray->isVisible());
    EXPECT_FALSE(tool.canTakeUp(kSlot)) << "a tap while the hand is on its way does nothing";
    // 25 frames are 0.417 s, just past the glide's 0.4 s.
    frames(2);
    expectAt(hand, kSlot);
    EXPECT_FALSE(hand->isVisible());
    EXPECT_TRUE(tray->isVisible());
    EXPECT_EQ(arrived, 1);
    EXPECT_TRUE(tool.canTakeUp(kSlot));

    // The target is the home given to the constructor, whatever the sprites' positions. This also
    // covers a glide without a callback.
    TrayTool shower(tray, hand, {256, -600});
    shower.glideHome();
    seconds(0.5);
    expectAt(hand, {256, -600});
}

// The makeup's pieces: the tray picture itself is carried and glides back, never hidden on the way.
TEST_F(TrayToolTest, AToolCarriedWholeGlidesHomeAndStaysShown) {
    // One sprite plays both tray and hand, so hiding the hand on arrival must not leave the tray
    // hidden.
    TrayTool piece(tray, tray, kSlot);
    const TrayToolSpec rub{{-50, 70}, false, true, {10, 20}, 0.6f};
    piece.carry(rub, {300, 600}, tip);
    expectAt(tray, {250, 670});
    expectAt(tip, {310, 620});
    int arrived = 0;
    piece.glideHome([&] { ++arrived; });
    frames(12);
    // The tap is aimed at where the piece is now, so a refusal comes from the glide and not from
    // missing the picture.
    EXPECT_FALSE(piece.canTakeUp(tray->getPosition())) << "not taken again on its way home";
    // Looks after every single frame, because a piece hidden for just one frame around the arrival
    // would be a visible flicker.
    for (int frame = 12; frame < 25; ++frame) {
        frames(1);
        ASSERT_TRUE(tray->isVisible()) << "frame " << frame;
    }
    expectAt(tray, kSlot);
    EXPECT_TRUE(tray->isVisible());
    EXPECT_EQ(arrived, 1);
    EXPECT_TRUE(piece.canTakeUp(kSlot));
}

TEST_F(TrayToolTest, MakeUsablePulsesAndRetireStopsItAtFullSize) {
    tray->setOpacity(254);
    tool.makeUsable(0.2f);
    EXPECT_EQ(tray->getOpacity(), 255);
    // 0.15 s into the pulse, when the picture is clearly shrunk.
    frames(9);
    EXPECT_LT(tray->getScale(), 0.95f) << "pulsing";
    tool.retire();
    EXPECT_EQ(tray->getOpacity(), 254);
    EXPECT_FLOAT_EQ(tray->getScale(), 1.f);
    // Full size alone could be a passing moment of the pulse; having no running action shows that
    // it has ended.
    EXPECT_EQ(tray->runningActionCount(), 0u);
}

}  // namespace
}  // namespace mechanismtest
