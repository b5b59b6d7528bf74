/*
 * Extends the shared game world with extra pictures, sounds and a particle file, and has a scene
 * with one layer running before each test body. The base set-up calls the asset hook while it
 * fills the resource folder, before the host is installed; only then are the scene, layer and
 * background built. Tests place further sprites with add() and check where they end up with
 * expectAt().
 */
#pragma once
// A plain layer on the headless world with pictures of the mehndi placeholder sizes, for the shared tray
// tool, pour, stir and drop-wipe mechanisms.
#include <fstream>

#include "engine/Layer.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "tests/services/ServicesTestWorld.h"

namespace mechanismtest {

using engine::Vec2;

class MechanismWorld : public worldtest::GameWorld {
protected:
    void writeExtraAssets(const worldtest::fs::path& dir) override {
        using worldtest::writeSolidPng;
        writeSolidPng(dir / "Tray.png", 120, 120, 0xff3060c0u);
        writeSolidPng(dir / "Hand.png", 150, 200, 0xffc06030u);
        writeSolidPng(dir / "Dummy_Dot.png", 20, 20, 0xffffffffu);
        writeSolidPng(dir / "Bowl.png", 420, 320, 0xff806040u);
        writeSolidPng(dir / "Jug.png", 200, 260, 0xff4080c0u);
        writeSolidPng(dir / "Jug2.png", 200, 260, 0xff4090d0u);
        writeSolidPng(dir / "Layer.png", 300, 200, 0xff40a040u);
        writeSolidPng(dir / "Spoon.png", 60, 260, 0xffa0a0a0u);
        writeSolidPng(dir / "Spoon2.png", 60, 260, 0xffb0b0b0u);
        // Adding i changes the lowest colour byte, so the seven strokes run from 0xff402001 to
        // 0xff402007 and no two are alike.
        for (int i = 1; i <= 7; ++i) {
            writeSolidPng(dir / ("Stroke" + std::to_string(i) + ".png"), 300, 200, 0xff402000u + i);
        }
        writeSolidPng(dir / "spaDrop.png", 18, 26, 0xffa0d0ffu);
        for (const char* s : {"pour.mp3", "PourSound.mp3", "sfx_towel_rub.mp3"})
            std::ofstream(dir / s) << "sound";
        worldtest::fs::copy_file(
            worldtest::fs::path(ZB_TEST_DATA_DIR) / "particles" / "gravity_embedded.plist",
            dir / "Stream.plist");
    }
    void SetUp() override {
        // Must come first: creating the background sprite needs the picture files and the engine
        // that this call sets up.
        GameWorld::SetUp();
        engine::Scene* root = engine::Scene::create();
        layer = engine::Layer::create();
        root->addChild(layer);
        background = add("Layer.png", {320, 568}, -5);
        run(root);
        frames(1);
    }
    // Without a parent the sprite goes on the layer, so the layer must exist by then; with one,
    // the position is relative to that parent.
    engine::Sprite* add(const char* file, const Vec2& at, int z = 0, engine::Node* parent = nullptr) {
        engine::Sprite* s = engine::Sprite::create(file);
        s->setPosition(at);
        (parent ? parent : layer)->addChild(s, z);
        return s;
    }
    static void expectAt(const engine::Node* node, const Vec2& p) {
        EXPECT_NEAR(node->getPositionX(), p.x, 0.01f);
        EXPECT_NEAR(node->getPositionY(), p.y, 0.01f);
    }

    engine::Layer* layer = nullptr;
    engine::Sprite* background = nullptr;  // the sound timer
};

}  // namespace mechanismtest
