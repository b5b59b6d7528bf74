#pragma once
// Answering the parental gate in a test world, through the whole input path as a grown-up would.
#include "engine/SceneManager.h"
#include "engine/ScreenView.h"
#include "services/ParentalGate.h"

namespace gatetest {

// Frames until the gate up takes answers (its fade-in is over); the gate, or null when none is up.
inline ParentalGate* waitForAnswers() {
    for (int i = 0; i < 60 && ParentalGate::current() && !ParentalGate::current()->isAnswering(); ++i)
        engine::SceneManager::instance()->step(1.f / 60.f);
    return ParentalGate::current();
}

// Taps a digit of the gate up (the one it asks for, or another) through the view, once it takes answers.
// False when no gate is up.
inline bool answerGate(bool right) {
    ParentalGate* gate = waitForAnswers();
    if (!gate) return false;
    const engine::Sprite* button =
        gate->digitButton(right ? gate->askedDigit() : (gate->askedDigit() + 3) % 10);
    const engine::Size size = button->size();
    engine::ScreenView* view = engine::SceneManager::instance()->getView();
    const engine::Vec2 v = view->designToView(button->toWorld({size.width / 2, size.height / 2}));
    view->handleTouchBegin(9, v.x, v.y);
    view->handleTouchEnd(9, v.x, v.y);
    return true;
}

// A digit other than the one asked.
inline int wrongDigit(const ParentalGate& gate) {
    return (gate.askedDigit() + 3) % 10;
}

}  // namespace gatetest
