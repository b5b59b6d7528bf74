#pragma once
// A fresh director with a 640 x 1136 design on a chosen frame, and a running scene, for every test.
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Scene.h"

namespace enginetest {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { start(640.f, 1136.f); }
    void TearDown() override { engine::Director::reset(); }

    void start(float frameWidth, float frameHeight) {
        engine::Director::reset();
        auto* director = engine::Director::getInstance();
        auto* view = engine::GLView::createWithFrameSize("test", {frameWidth, frameHeight});
        view->setDesignResolutionSize(640.f, 1136.f, engine::ResolutionPolicy::EXACT_FIT);
        director->setOpenGLView(view);
        scene = engine::Scene::create();
        director->runWithScene(scene);
    }
    // Steps whole frames of 1/60 s.
    void frames(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i) engine::Director::getInstance()->step(dt);
    }
    engine::Scene* scene = nullptr;
};

}  // namespace enginetest
