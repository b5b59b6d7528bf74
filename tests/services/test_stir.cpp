// The stir: strokes only from moves with the tip in the bowl and the sound timer idle, the stroke a delay
// after its sound, the pictures a stroke advances, the move that finishes, and dropping a waiting stroke.
#include "services/Stir.h"

#include "tests/services/MechanismWorld.h"

namespace mechanismtest {
namespace {

constexpr StirSpec kTea{
    {-30, -70}, {-90, -150}, "Spoon2.png", "Spoon.png", "PourSound.mp3", 1.5f, 1.0f, 5, "Stroke%d.png", 5};

class StirTest : public MechanismWorld {
protected:
    void SetUp() override {
        MechanismWorld::SetUp();
        bowl = add("Bowl.png", {312, 437});
        water = add("Layer.png", {211, 163}, 0, bowl);
        spoon = add("Spoon.png", {503, 774});
        tip = add("Dummy_Dot.png", {0, 0}, 10);
        tip->setVisible(false);
        stir = std::make_unique<Stir>(layer, background, "stir");
    }
    // The finger where the tip lands on the bowl's centre.
    static constexpr Vec2 kInBowl{312 + 90, 437 + 150};
    Stir::Result move(const Vec2& p) {
        return stir->move(kTea, p, spoon, tip, bowl, counter,
                          [this] { Stir::advance(kTea, counter, water); });
    }
    engine::Sprite* bowl = nullptr;
    engine::Sprite* water = nullptr;
    engine::Sprite* spoon = nullptr;
    engine::Sprite* tip = nullptr;
    std::unique_ptr<Stir> stir;
    int counter = 0;
};

TEST_F(StirTest, OutsideTheBowlOnlyTheSpoonPictureChanges) {
    EXPECT_EQ(move(kInBowl), Stir::Result::Inside);
    EXPECT_EQ(spoon->getFileName(), "Spoon2.png");
    expectAt(spoon, kInBowl + Vec2(-30, -70));
    expectAt(tip, kInBowl + Vec2(-90, -150));
    seconds(1.6);
    EXPECT_EQ(move({40, 1100}), Stir::Result::Outside);
    EXPECT_EQ(spoon->getFileName(), "Spoon.png");
    seconds(2);
    EXPECT_EQ(played("PourSound.mp3"), 1u);
    EXPECT_EQ(counter, 1);
}

TEST_F(StirTest, HoldingStillCountsNothingAndASoundPeriodGivesOneStroke) {
    move(kInBowl);
    seconds(6);  // the finger rests in the bowl
    EXPECT_EQ(counter, 1);
    EXPECT_EQ(played("PourSound.mp3"), 1u);
    // Moves every frame for 1.4 s: the timer is busy, nothing new starts.
    move(kInBowl);
    EXPECT_EQ(played("PourSound.mp3"), 2u);
    for (int i = 0; i < 84; ++i) {
        move(kInBowl + Vec2(i % 2, 0));
        frames(1);
    }
    EXPECT_EQ(played("PourSound.mp3"), 2u);
    EXPECT_EQ(counter, 2);
}

TEST_F(StirTest, TheFifthPictureComesASecondAfterItsSoundAndTheNextMoveInTheBowlFinishes) {
    for (int stroke = 1; stroke <= 5; ++stroke) {
        EXPECT_EQ(move(kInBowl), Stir::Result::Inside);
        seconds(0.98);
        EXPECT_EQ(counter, stroke - 1);
        seconds(0.05);
        EXPECT_EQ(counter, stroke);
        EXPECT_EQ(water->getFileName(), "Stroke" + std::to_string(stroke) + ".png");
        seconds(0.5);
    }
    EXPECT_EQ(move({40, 1100}), Stir::Result::Outside) << "outside, even at the count, nothing ends";
    EXPECT_EQ(move(kInBowl), Stir::Result::Done);
    EXPECT_TRUE(stir->hasPending()) << "the finishing move started a sixth stroke on the idle timer";
    stir->cancelPending();
    seconds(1.5);
    EXPECT_EQ(counter, 5);
}

TEST_F(StirTest, StrokesBeyondTheLastPictureKeepIt) {
    StirSpec mix = kTea;
    mix.lastPicture = 7;
    counter = 6;
    Stir::advance(mix, counter, water);
    EXPECT_EQ(water->getFileName(), "Stroke7.png");
    Stir::advance(mix, counter, water);
    EXPECT_EQ(counter, 8);
    EXPECT_EQ(water->getFileName(), "Stroke7.png");
}

}  // namespace
}  // namespace mechanismtest
