#pragma once
// A fresh scene manager with a 640 x 1136 design on a chosen frame, and a running scene, for every test.
#include <gtest/gtest.h>

#include "engine/ProcessState.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ScreenView.h"

namespace enginetest {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::resetProcessState();
        start(640.f, 1136.f);
    }
    void TearDown() override { engine::resetProcessState(); }

    // A new scene manager on another frame; the rest of the process state stays.
    void start(float frameWidth, float frameHeight) {
        engine::SceneManager::reset();
        auto* manager = engine::SceneManager::instance();
        auto* view = engine::ScreenView::createWithSize("test", {frameWidth, frameHeight});
        view->setDesignSize(640.f, 1136.f, engine::FitPolicy::STRETCH);
        manager->setView(view);
        scene = engine::Scene::create();
        manager->runScene(scene);
    }
    // Steps whole frames of 1/60 s.
    void frames(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i) engine::SceneManager::instance()->step(dt);
    }
    engine::Scene* scene = nullptr;
};

}  // namespace enginetest
