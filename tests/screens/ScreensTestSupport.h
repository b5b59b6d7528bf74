#pragma once
// The game world of the service tests, with the router's table emptied before and after every test.
#include "screens/SceneRegistry.h"
#include "tests/services/ServicesTestWorld.h"

namespace screenstest {

using namespace worldtest;

class ScreenWorld : public GameWorld {
protected:
    void SetUp() override {
        zumbara::clearLevelScenes();
        GameWorld::SetUp();
    }
    void TearDown() override {
        GameWorld::TearDown();
        zumbara::clearLevelScenes();
    }
};

}  // namespace screenstest
