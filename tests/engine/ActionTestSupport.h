#pragma once
// Counts frames while stepping the scene manager, so tests can say in which frame something happened.
#include <functional>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/Actions.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"

namespace enginetest {

class ActionTest : public EngineTest {
protected:
    static constexpr float kFrame = 1.f / 60.f;

    void SetUp() override {
        EngineTest::SetUp();
        // Missing pictures of the animation tests are expected; keep their lines for the tests that look.
        previousSink = engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::setLogSink(previousSink);
    }

    void step(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) {
            ++frameNo;
            engine::SceneManager::instance()->step(dt);
        }
    }
    // A call-back that records the frame it ran in.
    engine::CallBack* markFrame(int& slot) {
        return engine::act::call([this, &slot] { slot = frameNo; });
    }
    engine::CallBack* count(int& counter) {
        return engine::act::call([&counter] { ++counter; });
    }

    int frameNo = 0;
    std::vector<std::string> logLines;
    engine::LogSink previousSink;
};

// Destroyed nodes report here, so a test can tell that a removed node really went away.
class ProbeNode : public engine::Node {
public:
    static ProbeNode* create(bool* destroyed) {
        ProbeNode* node = engine::make<ProbeNode>();
        if (node) node->destroyed_ = destroyed;
        return node;
    }
    ~ProbeNode() override {
        if (destroyed_) *destroyed_ = true;
    }

private:
    bool* destroyed_ = nullptr;
};

}  // namespace enginetest
