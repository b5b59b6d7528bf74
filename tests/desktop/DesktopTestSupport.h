/*
 * Picks the SDL drivers while globals are initialized, so a host built later in a test finds them
 * set. A test launches ProbeApp through its host; the launch puts one ProbeLayer in one scene and
 * registers the layer's listeners with the scene manager's dispatcher. From then on events collect
 * in the layer's public vectors in order of arrival, and tests read them through the app's layer
 * pointer, which is null before the launch.
 */
#pragma once
// What the desktop tests share: SDL on its dummy drivers (unless a test run chose a real display), a scratch
// folder, a short WAV file, and a probe application whose layer records the touches and keys it receives.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/AppDelegate.h"
#include "engine/Events.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ScreenView.h"

namespace desktoptest {

// Set before any test opens SDL; a run under a real display sets its own drivers first.
inline const bool kDummyDrivers = [] {
    // The last argument 0 keeps a value already set: a run started with SDL_VIDEODRIVER=x11 stays
    // on x11.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();

class ScratchDir {
public:
    ScratchDir() {
        // mkdtemp overwrites the six X's in place, so it gets the string's own buffer, and path_
        // takes the name only once the folder exists.
        std::string pattern = (std::filesystem::temp_directory_path() / "zb-desktop-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchDir() {
        // With an error code the removal reports failure instead of throwing; an exception leaving
        // a destructor would end the test program.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return (std::filesystem::path(path_) / name).string(); }

private:
    std::string path_;
};

// A mono 16-bit sine tone.
inline void writeWav(const std::string& path, double seconds, double hertz = 440.0) {
    const int rate = 22050;
    const auto count = static_cast<uint32_t>(seconds * rate);
    std::vector<int16_t> samples(count);
    for (uint32_t i = 0; i < count; ++i) {
        // The peak of 8000 is far inside the 16-bit limit of 32767, so the cast cannot overflow.
        samples[i] = static_cast<int16_t>(8000 * std::sin(2 * M_PI * hertz * i / rate));
    }
    // Writes the machine's own byte order, which matches the format's little-endian fields on a
    // little-endian machine.
    auto u32 = [](std::ofstream& out, uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::ofstream& out, uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // 36 is what follows this field besides the samples: 4 for WAVE, 24 for the fmt chunk and 8
    // for the data header. Half a second is 11025 samples, so 36 + 22050 = 22086.
    u32(out, 36 + count * 2);
    out.write("WAVEfmt ", 8);
    u32(out, 16);
    u16(out, 1);
    u16(out, 1);
    u32(out, rate);
    u32(out, rate * 2);
    u16(out, 2);
    u16(out, 16);
    out.write("data", 4);
    u32(out, count * 2);
    out.write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(count * 2));
}

struct TouchRecord {
    int id;
    engine::TouchEvent::Phase code;
    engine::Vec2 design;
    engine::Vec2 view;
};

// Records every touch (claiming all of them) and every key.
class ProbeLayer : public engine::Layer {
public:
    static ProbeLayer* create() { return ::engine::make<ProbeLayer>(); }
    bool init() override {
        if (!engine::Layer::init()) return false;
        auto* touches = engine::TouchListener::create();
        // The callbacks hold a bare this, so they must not fire once the layer is gone.
        touches->onTouchBegan = [this](engine::Touch* t, engine::Event*) {
            note(t, engine::TouchEvent::Phase::Began);
            return true;
        };
        touches->onTouchMoved = [this](engine::Touch* t, engine::Event*) {
            note(t, engine::TouchEvent::Phase::Moved);
        };
        touches->onTouchEnded = [this](engine::Touch* t, engine::Event*) {
            note(t, engine::TouchEvent::Phase::Ended);
        };
        touches->onTouchCancelled = [this](engine::Touch* t, engine::Event*) {
            note(t, engine::TouchEvent::Phase::Cancelled);
        };
        auto* dispatcher = engine::SceneManager::instance()->getInputDispatcher();
        dispatcher->addListener(touches, this);
        auto* keys = engine::KeyListener::create();
        keys->onKeyPressed = [this](engine::KeyEvent::KeyCode code, engine::Event*) {
            keys_.push_back({static_cast<int>(code), true});
        };
        keys->onKeyReleased = [this](engine::KeyEvent::KeyCode code, engine::Event*) {
            keys_.push_back({static_cast<int>(code), false});
        };
        dispatcher->addListener(keys, this);
        return true;
    }
    std::vector<TouchRecord> touches_;
    std::vector<std::pair<int, bool>> keys_;

private:
    void note(engine::Touch* t, engine::TouchEvent::Phase code) {
        touches_.push_back({t->getID(), code, t->getLocation(), t->getLocationInView()});
    }
};

class ProbeApp final : public engine::AppDelegate {
public:
    bool onLaunch() override {
        auto* manager = engine::SceneManager::instance();
        manager->getView()->setDesignSize(640.f, 1136.f, engine::FitPolicy::STRETCH);
        engine::Scene* scene = engine::Scene::create();
        layer = ProbeLayer::create();
        scene->addChild(layer);
        manager->runScene(scene);
        return true;
    }
    void onBackground() override { ++backgrounds; }
    void onForeground() override { ++foregrounds; }

    ProbeLayer* layer = nullptr;
    // Counts rather than flags, so a notice sent twice shows as 2.
    int backgrounds = 0;
    int foregrounds = 0;
};

}  // namespace desktoptest
