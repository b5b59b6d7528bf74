#pragma once
// The grown-up's check before anything leaves the game (a web page, a shared picture): "Tap the number
// seven", the number in words, over ten digit buttons in a random order, with one try and a close button. A
// wrong digit, the close button or the back key closes it and nothing leaves; only the right digit runs what
// waits behind it. Mashing cannot pass it: taps during its fade-in count for nothing, the first counted tap
// off the right digit closes it, and a tap while another finger is down counts for nothing.
//
// The gate is a layer over the running scene (beside the scene's own layer, so a snapshot of that layer never
// shows it). While it is up it takes every touch and every key first and lets none through, so nothing under
// it answers; the scene itself goes on running. Hosts see it through engine/GateBoard.h.
#include <functional>
#include <string>

#include "engine/Events.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"

class ParentalGate : public engine::Layer {
public:
    static constexpr float kFadeSeconds = 0.25f;

    // Shows a gate over the running scene; onPass runs once, after the gate is gone, when it is answered
    // right. Null, and nothing new shown, when a gate is already up or there is no scene.
    static ParentalGate* show(const std::string& purpose, std::function<void()> onPass);
    // The gate up over the running scene, or null.
    static ParentalGate* current();

    bool isAnswering() const { return answering_; }
    int askedDigit() const { return asked_; }
    const std::string& purpose() const { return purpose_; }
    engine::Sprite* digitButton(int digit) const { return digits_[digit]; }
    engine::Sprite* closeButton() const { return close_; }

    bool init() override;
    void onEnter() override;
    void onExit() override;
    ~ParentalGate() override;

private:
    bool onTouchBegan(engine::Touch* touch);
    void finish(bool passed, const char* why);
    void stopListening();

    std::string purpose_;
    std::function<void()> onPass_;
    int asked_ = 0;
    bool answering_ = false;
    bool done_ = false;
    engine::Sprite* panel_ = nullptr;
    engine::Sprite* question_ = nullptr;
    engine::Sprite* close_ = nullptr;
    engine::Sprite* digits_[10] = {};
    engine::TouchListener* touches_ = nullptr;
    engine::KeyListener* keys_ = nullptr;
};
