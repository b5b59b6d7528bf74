// The pour: the container's time line (tilt, stream and sound, stop, tilt back, leave), the layer that fills
// and the content that empties, with the tapped-container motion and the dragged-container motion.
#include "services/Pour.h"

#include "tests/services/MechanismWorld.h"

namespace mechanismtest {
namespace {

// A tapped container: tilts after 0.2 s, pours 2 s, tilts back and leaves to the right.
constexpr PourMotion kTapped{0.2f, -80.f, 0.5f, 2.0f, 0.5f, false, {800, 0}, 1.0f};
// A dragged container: tilts at once, pours, tilts back and goes home.
constexpr PourMotion kDragged{0.f, 90.f, 0.3f, 2.7f, 0.3f, true, {214, 779}, 0.4f};

class PourTest : public MechanismWorld {
protected:
    void SetUp() override {
        MechanismWorld::SetUp();
        bowl = add("Bowl.png", {312, 437});
        fill = add("Layer.png", {211, 163}, 0, bowl);
        fill->setScale(0.f);
        jug = add("Jug.png", {511, 650});
        content = add("Layer.png", {100, 100}, 0, jug);
        stream = engine::ParticleSystem::create("Stream.plist");
        stream->setPosition(367, 593);
        stream->setDuration(-1.f);  // a stream runs until it is stopped
        layer->addChild(stream);
        stream->stopSystem();
    }
    PourParts parts() const { return {jug, stream, fill, content}; }
    engine::Sprite* bowl = nullptr;
    engine::Sprite* fill = nullptr;
    engine::Sprite* jug = nullptr;
    engine::Sprite* content = nullptr;
    engine::ParticleSystem* stream = nullptr;
};

TEST_F(PourTest, TappedContainerTiltsPoursStopsTiltsBackAndLeaves) {
    const PourStep water{"pour.mp3", "Jug2.png", "Jug.png", 0.7f, 2.0f, 0.7f, {-20, -20}, 2.0f};
    int started = 0, stopped = 0, gone = 0;
    runPour(kTapped, water, parts(), {[&] { ++started; }, [&] { ++stopped; }, [&] { ++gone; }});
    EXPECT_FLOAT_EQ(pourDuration(kTapped), 4.2f);

    seconds(0.68);
    EXPECT_EQ(started, 0);
    EXPECT_FALSE(stream->isActive());
    EXPECT_LT(jug->getRotation(), -70.f);
    seconds(0.05);
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(stream->isActive());
    EXPECT_EQ(jug->getFileName(), "Jug2.png");
    EXPECT_EQ(played("pour.mp3"), 1u);
    EXPECT_FLOAT_EQ(jug->getRotation(), -80.f);

    seconds(1.95);  // 2.68 s
    EXPECT_EQ(stopped, 0);
    EXPECT_TRUE(stream->isActive());
    seconds(0.05);
    EXPECT_EQ(stopped, 1);
    EXPECT_FALSE(stream->isActive());
    EXPECT_EQ(jug->getFileName(), "Jug.png");
    EXPECT_GT(fill->getScale(), 0.95f) << "filled 0.7 + 2.0 s after the tap";

    seconds(0.55);  // 3.28 s
    EXPECT_FLOAT_EQ(jug->getRotation(), 0.f);
    EXPECT_EQ(gone, 0);
    seconds(0.95);
    EXPECT_EQ(gone, 1);
    expectAt(jug, {1311, 650});
    EXPECT_FLOAT_EQ(fill->getScale(), 1.f);
    EXPECT_FLOAT_EQ(content->getScale(), 0.f);
    expectAt(content, {80, 80});
    EXPECT_EQ(played("pour.mp3"), 1u) << "one sound per pour";
}

TEST_F(PourTest, DraggedContainerGoesHomeAndTheFillWaitsItsOwnDelay) {
    const PourStep flour{"pour.mp3", nullptr, nullptr, 0.5f, 2.0f, 0.f, {60, 0}, 2.0f};
    int gone = 0;
    jug->setPosition(293, 521);
    runPour(kDragged, flour, parts(), {{}, {}, [&] { ++gone; }});
    seconds(0.45);
    EXPECT_FLOAT_EQ(fill->getScale(), 0.f) << "the fill waits 0.5 s";
    EXPECT_EQ(jug->getFileName(), "Jug.png") << "no picture of its own while pouring";
    seconds(3.3);
    EXPECT_EQ(gone, 1);
    expectAt(jug, {214, 779});
    EXPECT_FLOAT_EQ(jug->getRotation(), 0.f);
}

TEST_F(PourTest, NegativeDelaysLeaveTheLayersAlone) {
    const PourStep none{nullptr, nullptr, nullptr, -1.f, 2.0f, -1.f, {}, 2.0f};
    runPour(kTapped, none, parts(), {});
    seconds(5);
    EXPECT_FLOAT_EQ(fill->getScale(), 0.f);
    EXPECT_FLOAT_EQ(content->getScale(), 1.f);
    EXPECT_EQ(count(engine::AudioRecordKind::PlayEffect), 0u);
}

}  // namespace
}  // namespace mechanismtest
