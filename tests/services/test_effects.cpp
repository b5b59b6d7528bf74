// The reward feedback: the particle burst's placement and flags, the particle sound, and the spoken praise
// with its level-1-only clip and its cut-off of the previous praise.
#include <gtest/gtest.h>

#include <set>

#include "engine/Layer.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "services/FeedbackEffects.h"
#include "state/GameState.h"
#include "tests/services/ServicesTestWorld.h"

namespace {

using worldtest::GameWorld;

class EffectsTest : public GameWorld {};

// Returns distinct file names, so its size tells how many different praise clips were heard, not
// how often praise was played. rfind with position 0 can match only at the start of the name,
// which makes it a prefix test.
std::set<std::string> praises(const engine::RecordingAudioBackend& audio) {
    std::set<std::string> files;
    for (const auto& r : audio.records()) {
        if (r.kind == engine::AudioRecordKind::PlayEffect && r.file.rfind("appriciation_", 0) == 0) {
            files.insert(r.file);
        }
    }
    return files;
}

TEST_F(EffectsTest, ClipEightIsHeardOnlyOnLevelOne) {
    // Levels 2, 7 and 0 each expect eight clips and no clip 8, so level 0 is treated like any
    // level other than 1.
    const struct {
        int level;
        size_t clips;
    } cases[] = {{1, 9}, {2, 8}, {7, 8}, {0, 8}};
    for (const auto& c : cases) {
        // Without this, the clip 8 recorded in the level 1 case would still be in the log for
        // level 2 and raise its count from 8 to 9.
        audio->clearRecords();
        engine::seedRandom(42);
        WhichLevel = c.level;
        // The size check needs every allowed clip to turn up at least once, hence many draws; the
        // fixed seed makes each run draw the same sequence.
        for (int i = 0; i < 300; ++i) appriciationVocal();
        const std::set<std::string> heard = praises(*audio);
        EXPECT_EQ(heard.size(), c.clips) << "level " << c.level;
        EXPECT_EQ(heard.count("appriciation_8.mp3"), c.level == 1 ? 1u : 0u) << "level " << c.level;
    }
}

TEST_F(EffectsTest, NewPraiseCutsTheLastOneOff) {
    WhichLevel = 3;
    appriciationVocal();
    // The next call overwrites this global, so the first id has to be copied before praising
    // again.
    const unsigned first = AppriciationVocalID;
    ASSERT_TRUE(audio->isEffectActive(first));
    appriciationVocal();
    const unsigned second = AppriciationVocalID;
    EXPECT_NE(first, second);
    EXPECT_FALSE(audio->isEffectActive(first));
    EXPECT_TRUE(audio->isEffectActive(second));
    // Counting by file name also catches a praise that is still sounding under an id other than
    // the two saved here.
    size_t praising = 0;
    for (const auto& [id, effect] : audio->activeEffects())
        praising += effect.file.rfind("appriciation_", 0) == 0;
    EXPECT_EQ(praising, 1u);
}

TEST_F(EffectsTest, ParticleSoundIsQuietOrPraised) {
    particleSFX(true);
    EXPECT_EQ(played("ParticalSound3.mp3"), 1u);
    EXPECT_EQ(played("particle1.mp3"), 0u);
    EXPECT_TRUE(praises(*audio).empty());
    particleSFX(false);
    // The log is not cleared between the two calls. The praise found below must come from this
    // second call, because the set was still empty after the first.
    EXPECT_EQ(played("particle1.mp3"), 1u);
    EXPECT_EQ(praises(*audio).size(), 1u);
}

TEST_F(EffectsTest, AddParticlePlacesTheBurstUnderItsParent) {
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* layer = engine::Layer::create();
    scene->addChild(layer);
    run(scene);
    engine::ParticleSystem* burst =
        addParticle("ToolCompleteNew.plist", {120.f, 340.f}, layer, 5, false, true);
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->getParent(), layer);
    EXPECT_EQ(burst->depth(), 5);
    EXPECT_EQ(burst->getPosition(), engine::Vec2(120.f, 340.f));
    EXPECT_TRUE(burst->isAutoRemoveOnFinish());
    EXPECT_TRUE(burst->isActive());

    // Both flags are the reverse of the first call, and both results reverse with them: the burst
    // is inactive and is not removed when it finishes.
    engine::ParticleSystem* stopped = addParticle("ToolCompleteNew.plist", {0.f, 0.f}, layer, 0, true, false);
    EXPECT_FALSE(stopped->isActive());
    EXPECT_FALSE(stopped->isAutoRemoveOnFinish());
}

}  // namespace
