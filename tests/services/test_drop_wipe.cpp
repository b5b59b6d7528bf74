// The drop wipe: each shown drop wiped once, the rub sound once per period, the drying ending at exactly the
// needed drop however many lie under the tip, and the dripping.
#include "services/DropWipe.h"

#include "tests/services/MechanismWorld.h"

namespace mechanismtest {
namespace {

constexpr DropWipeSpec kTowel{"sfx_towel_rub.mp3", 0.79f, 4};

class DropWipeTest : public MechanismWorld {
protected:
    void SetUp() override {
        MechanismWorld::SetUp();
        // Two rows of drops, 30 and 40 units apart.
        for (int i = 0; i < 6; ++i) {
            drops.push_back(
                add("spaDrop.png", {200.f + 30.f * static_cast<float>(i % 3), 600.f + 40.f * (i / 3)}));
        }
        dropwipe::setAll(drops, dropwipe::kShown);
        tip = add("Dummy_Dot.png", {0, 0}, 10);
        tip->setVisible(false);
        tip->setScale(1.7f);
    }
    bool towelAt(const Vec2& p) {
        tip->setPosition(p);
        return dropwipe::wipe(kTowel, drops, tip, background, counter);
    }
    std::vector<engine::Sprite*> drops;
    engine::Sprite* tip = nullptr;
    int counter = 0;
};

TEST_F(DropWipeTest, ADropIsWipedOnceAndTheSoundRateIsTheTimers) {
    EXPECT_FALSE(towelAt({200, 600}));
    EXPECT_EQ(counter, 1);
    EXPECT_EQ(drops[0]->getOpacity(), 0);
    EXPECT_EQ(drops[1]->getOpacity(), 255) << "the 34-unit tip meets only the drop under it";
    EXPECT_FALSE(towelAt({200, 600}));
    EXPECT_EQ(counter, 1) << "a wiped drop stays wiped";
    EXPECT_FALSE(towelAt({230, 600}));
    EXPECT_EQ(counter, 2);
    EXPECT_EQ(played("sfx_towel_rub.mp3"), 1u) << "within 0.79 s of the first";
    seconds(0.8);
    towelAt({260, 600});
    EXPECT_EQ(played("sfx_towel_rub.mp3"), 2u);
}

TEST_F(DropWipeTest, TheDryingEndsAtExactlyTheNeededDrop) {
    // A big tip over all six drops: the fourth ends it, the last two are left to the scene's completion.
    tip->setScale(10.f);
    EXPECT_TRUE(towelAt({230, 620}));
    EXPECT_EQ(counter, 4);
    EXPECT_EQ(drops[3]->getOpacity(), 0);
    EXPECT_EQ(drops[4]->getOpacity(), 255);
    EXPECT_FALSE(towelAt({230, 620})) << "past the number, nothing ends again";
}

TEST_F(DropWipeTest, HiddenDropsAreNotWipedAndDripForever) {
    dropwipe::setAll(drops, dropwipe::kWiped);
    EXPECT_FALSE(towelAt({200, 600}));
    EXPECT_EQ(counter, 0);
    dropwipe::startDripping(drops);
    for (engine::Sprite* drop : drops) EXPECT_EQ(drop->runningActionCount(), 1u);
    seconds(3);
    for (engine::Sprite* drop : drops) EXPECT_EQ(drop->runningActionCount(), 1u);
}

}  // namespace
}  // namespace mechanismtest
