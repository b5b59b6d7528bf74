#pragma once
// A small application of the tests' own for the hosts to run: a home layer with a square button that plays a
// sound and counts taps in the settings, a back key that opens a question, a second layer the positive answer
// leads to, and an interstitial request at launch.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/CairoRenderer.h"
#include "engine/Director.h"
#include "engine/Events.h"
#include "engine/GLView.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/UserDefault.h"
#include "platform/common/Trace.h"

namespace platformtest {

inline constexpr const char* kTapSound = "tap.mp3";

class NextLayer : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(NextLayer)
    bool init() override {
        engine::log("next scene");
        return engine::Layer::init();
    }
};

class HomeLayer : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(HomeLayer)
    static engine::Scene* createScene() {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(HomeLayer::create());
        return scene;
    }

    bool init() override {
        if (!engine::Layer::init()) return false;
        engine::Texture2D* texture = engine::Texture2D::create(100, 100);
        engine::CairoRenderer::fillTexture(texture, engine::Color4B{255, 0, 0, 255});
        button_ = engine::Sprite::createWithTexture(texture);
        button_->setPosition(320.f, 568.f);
        addChild(button_);

        auto* touches = engine::EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](engine::Touch* t, engine::Event*) { return began(t); };
        touches->onTouchMoved = [](engine::Touch* t, engine::Event*) {
            engine::log("moved %d %.0f %.0f", t->getID(), t->getLocation().x, t->getLocation().y);
        };
        touches->onTouchEnded = [](engine::Touch* t, engine::Event*) {
            engine::log("ended %d %.0f %.0f", t->getID(), t->getLocation().x, t->getLocation().y);
        };
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches,
                                                                                                      this);
        auto* keys = engine::EventListenerKeyboard::create();
        keys->onKeyReleased = [](engine::EventKeyboard::KeyCode code, engine::Event*) {
            if (code != engine::EventKeyboard::KeyCode::KEY_BACK) return;
            if (auto* dialogs = engine::platformServices().dialogs)
                dialogs->showAlert("Quit?", "Leave the test?", "", "Yes", "No");
        };
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys,
                                                                                                      this);
        return true;
    }

private:
    bool began(engine::Touch* touch) {
        const engine::Vec2 p = touch->getLocation();
        engine::log("began %d %.0f %.0f", touch->getID(), p.x, p.y);
        if (button_->getBoundingBox().containsPoint(convertToNodeSpace(p))) {
            engine::Audio::getInstance()->playEffect(kTapSound);
            auto* store = engine::UserDefault::getInstance();
            store->setIntegerForKey("taps", store->getIntegerForKey("taps") + 1);
            store->flush();
            engine::log("button tapped");
        }
        return true;
    }

    engine::Sprite* button_ = nullptr;
};

class TestApp : public engine::Application, public engine::AdListener {
public:
    bool applicationDidFinishLaunching() override {
        auto* director = engine::Director::getInstance();
        director->getOpenGLView()->setDesignResolutionSize(640.f, 1136.f,
                                                           engine::ResolutionPolicy::EXACT_FIT);
        engine::setAlertDismissHandler([](const std::string& id, int button) {
            engine::log("dialog %s answered %d", id.c_str(), button);
            if (button == engine::kAlertPositiveButton) {
                engine::Scene* next = engine::Scene::create();
                next->addChild(NextLayer::create());
                engine::Director::getInstance()->replaceScene(next);
            }
        });
        if (auto* ads = engine::platformServices().ads) {
            ads->initialize();
            ads->setListener(this);
            ads->load("next_level");
        }
        director->runWithScene(HomeLayer::createScene());
        return true;
    }
    void applicationDidEnterBackground() override {
        engine::Director::getInstance()->pause();
        engine::Audio::getInstance()->pauseAllEffects();
    }
    void applicationWillEnterForeground() override {
        engine::Director::getInstance()->resume();
        engine::Audio::getInstance()->resumeAllEffects();
    }

    void onAdReceived(const std::string& p) override { engine::log("ad received %s", p.c_str()); }
    void onAdFailed(const std::string& p, const std::string&) override {
        engine::log("ad failed %s", p.c_str());
    }
    void onAdWillPresent(const std::string& p) override { engine::log("ad will present %s", p.c_str()); }
    void onAdDidDismiss(const std::string& p) override { engine::log("ad did dismiss %s", p.c_str()); }
    void onAdWillDismiss(const std::string& p) override { engine::log("ad will dismiss %s", p.c_str()); }
    void onAdLeaveApplication(const std::string& p) override { engine::log("ad leave %s", p.c_str()); }
    void onAdReward(const std::string& p, const std::string&, double) override {
        engine::log("ad reward %s", p.c_str());
    }
};

// A fresh folder per test, removed afterwards.
class ScratchDir {
public:
    ScratchDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name =
            std::string(info ? info->test_suite_name() : "suite") + "." + (info ? info->name() : "test");
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        path_ = std::filesystem::path(ZB_TEST_BINARY_DIR) / "platform-scratch" / name;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() { std::filesystem::remove_all(path_); }
    std::string path(const std::string& leaf = "") const {
        return leaf.empty() ? path_.string() : (path_ / leaf).string();
    }

    // Writes a file under the folder (parents created) and returns its path.
    std::string write(const std::string& leaf, const std::string& content) const {
        const std::filesystem::path file = path_ / leaf;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
        return file.string();
    }

private:
    std::filesystem::path path_;
};

// The entries of a type, in order.
inline std::vector<const host::TraceEntry*> entriesOf(const host::Trace& trace, const std::string& type) {
    std::vector<const host::TraceEntry*> out;
    for (const auto& e : trace.entries()) {
        if (e.type == type) out.push_back(&e);
    }
    return out;
}

}  // namespace platformtest
