/*
 * Declares the level selection layer, whose taps, dialog answers and reward poll all work on the
 * level held in the global WhichLevel. The two arrays run in parallel, one button and one sign for
 * each level.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/Events.h"
#include "engine/Layer.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/Widget.h"
#include "services/NativeAlert.h"

namespace engine {
class Scene;
class Button;
}  // namespace engine

// The ten levels on a horizontally scrolling strip; locked ones open with a rewarded video.
class LevelScreen : public engine::Layer {
public:
    static engine::Scene* createScene();
    // How its pictures are named, for decoding them ahead.
    static std::vector<std::string> pictures() { return {"LevelScreen_"}; }
    static LevelScreen* create() { return ::engine::make<LevelScreen>(); }
    bool init() override;

    // Handles the level buttons and the home button alike, acting only when a tap ends.
    void ItemtouchEvent(engine::RefCounted* sender, engine::TapPhase eventType);
    void ScrollMaintain();
    void Redirect();
    // Does nothing until a reward is there, then opens WhichLevel and stops its own polling.
    void rewardCalback(float dt);
    void disableTouch();
    void enableTouch();
    void disableKeyback();
    void enableKeyback();
    void onNativeAlertDismissed(int tag, NativeAlert::ButtonType button);

    engine::ScrollView* getStrip() const { return strip_; }
    // Takes 1..10 without a check; 0 or 11 would read outside the array.
    engine::Button* getLevelButton(int level) const { return levels_[level - 1]; }
    engine::Sprite* getVideoSign(int level) const { return videoSigns_[level - 1]; }

private:
    void onKeyReleased(engine::KeyEvent::KeyCode code, engine::Event* event);

    engine::Sprite* background_ = nullptr;
    engine::ScrollView* strip_ = nullptr;
    engine::Button* levels_[10] = {};
    // A visible sign is what marks its level as locked.
    engine::Sprite* videoSigns_[10] = {};
    engine::Button* home_ = nullptr;
    engine::KeyListener* keyListener_ = nullptr;
    engine::Vec2 lastTouch_;
};
