/*
 * Gives the platform tests a tiny game whose reactions can be read back as text. TestApp::onLaunch
 * sets up the view, the dialog handler and the ad listener, then runs a scene holding HomeLayer;
 * touches, dialog answers and ad callbacks each write an engine::log line. The Back key asks the
 * host for a dialog, and its answer returns through the handler set at launch, which brings in
 * NextLayer on a positive one. ScratchDir supplies the folder a run works in, and entriesOf picks
 * entries out of the trace. Tests compare the log lines word for word, so rewording one breaks
 * them.
 */
#pragma once
// A small application of the tests' own for the hosts to run: a home layer with a square button that plays a
// sound and counts taps in the settings, a back key that opens a question, a second layer the positive answer
// leads to, and an interstitial request at launch.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/AppDelegate.h"
#include "engine/Audio.h"
#include "engine/Events.h"
#include "engine/HostServices.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ScreenView.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/render/cairo/CairoRenderer.h"
#include "platform/common/Trace.h"

namespace platformtest {

// The fixtures in test_headless.cpp write a file of this name into their resource folder and look
// for it in the trace, so the name has to change in both places.
inline constexpr const char* kTapSound = "tap.mp3";

class NextLayer : public engine::Layer {
public:
    static NextLayer* create() { return ::engine::make<NextLayer>(); }
    bool init() override {
        engine::log("next scene");
        return engine::Layer::init();
    }
};

class HomeLayer : public engine::Layer {
public:
    static HomeLayer* create() { return ::engine::make<HomeLayer>(); }
    // The scene is a plain engine::Scene; scripts and the trace know it as HomeLayer, after the
    // layer it holds.
    static engine::Scene* createScene() {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(HomeLayer::create());
        return scene;
    }

    bool init() override {
        if (!engine::Layer::init()) return false;
        engine::Texture* texture = engine::Texture::create(100, 100);
        engine::CairoRenderer::fillTexture(texture, engine::Rgba{255, 0, 0, 255});
        // Half of the 640 x 1136 design size in each direction, so a tap at 320 568 hits the
        // button and the middle pixel of a screenshot is red.
        button_ = engine::Sprite::createWithTexture(texture);
        button_->setPosition(320.f, 568.f);
        addChild(button_);

        auto* touches = engine::TouchListener::create();
        touches->onTouchBegan = [this](engine::Touch* t, engine::Event*) { return began(t); };
        // %.0f rounds to whole design units, which keeps small float errors from the
        // screen-to-design scaling out of the compared text.
        touches->onTouchMoved = [](engine::Touch* t, engine::Event*) {
            engine::log("moved %d %.0f %.0f", t->getID(), t->getLocation().x, t->getLocation().y);
        };
        touches->onTouchEnded = [](engine::Touch* t, engine::Event*) {
            engine::log("ended %d %.0f %.0f", t->getID(), t->getLocation().x, t->getLocation().y);
        };
        engine::SceneManager::instance()->getInputDispatcher()->addListener(touches, this);
        auto* keys = engine::KeyListener::create();
        keys->onKeyReleased = [](engine::KeyEvent::KeyCode code, engine::Event*) {
            if (code != engine::KeyEvent::KeyCode::Back) return;
            if (auto* dialogs = engine::hostServices().dialogs)
                dialogs->showAlert("Quit?", "Leave the test?", "", "Yes", "No");
        };
        engine::SceneManager::instance()->getInputDispatcher()->addListener(keys, this);
        return true;
    }

private:
    // Logs the touch before testing for a hit, so the trace shows "began" ahead of the sound and
    // the setting. It returns true for touches outside the button too, since tests also follow
    // drags that start elsewhere. An unset "taps" has to read as 0: the first tap then stores 1.
    bool began(engine::Touch* touch) {
        const engine::Vec2 p = touch->getLocation();
        engine::log("began %d %.0f %.0f", touch->getID(), p.x, p.y);
        if (button_->bounds().containsPoint(toLocal(p))) {
            engine::Audio::instance()->playEffect(kTapSound);
            auto* store = engine::SettingsStore::instance();
            store->setInt("taps", store->getInt("taps") + 1);
            store->flush();
            engine::log("button tapped");
        }
        return true;
    }

    // Set in init before the touch listener is registered, so began can use it without a null
    // check.
    engine::Sprite* button_ = nullptr;
};

// The ad service is given a raw pointer to this object, so the application has to outlive the host
// that runs it.
class TestApp : public engine::AppDelegate, public engine::AdListener {
public:
    bool onLaunch() override {
        auto* manager = engine::SceneManager::instance();
        manager->getView()->setDesignSize(640.f, 1136.f, engine::FitPolicy::STRETCH);
        // The id is only logged: a positive answer to any dialog changes the scene, and a negative
        // one (-2 in the trace) leaves it alone.
        engine::setAlertDismissHandler([](const std::string& id, int button) {
            engine::log("dialog %s answered %d", id.c_str(), button);
            if (button == engine::kAlertPositiveButton) {
                engine::Scene* next = engine::Scene::create();
                next->addChild(NextLayer::create());
                engine::SceneManager::instance()->replaceScene(next);
            }
        });
        // Runs before runScene, so the trace holds the ad request ahead of the first scene entry.
        // The listener is set before load so that the outcome has somewhere to go.
        if (auto* ads = engine::hostServices().ads) {
            ads->initialize();
            ads->setListener(this);
            ads->load("next_level");
        }
        manager->runScene(HomeLayer::createScene());
        return true;
    }
    void onBackground() override {
        engine::SceneManager::instance()->pause();
        engine::Audio::instance()->pauseAllEffects();
    }
    void onForeground() override {
        engine::SceneManager::instance()->resume();
        engine::Audio::instance()->resumeAllEffects();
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
        // Outside a running test there is no test info and the folder is called "suite.test". Two
        // objects in one test share a folder, and the first one destroyed removes it for both.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name =
            std::string(info ? info->test_suite_name() : "suite") + "." + (info ? info->name() : "test");
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        path_ = std::filesystem::path(ZB_TEST_BINARY_DIR) / "platform-scratch" / name;
        // Clears what a run that died before its destructor may have left behind.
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
        // The unnamed stream closes at the end of this statement, so the content is in the file
        // before the path is returned.
        std::ofstream(file, std::ios::binary) << content;
        return file.string();
    }

private:
    std::filesystem::path path_;
};

// The entries of a type, in order.
inline std::vector<const host::TraceEntry*> entriesOf(const host::Trace& trace, const std::string& type) {
    // Holds pointers to the trace's own entries, not copies, so they must not outlive the trace.
    std::vector<const host::TraceEntry*> out;
    for (const auto& e : trace.entries()) {
        if (e.type == type) out.push_back(&e);
    }
    return out;
}

}  // namespace platformtest
