#pragma once
// Answering the parental gate in a test world, through the whole input path as a grown-up would.
#include "engine/SceneManager.h"
#include "services/ParentalGate.h"

namespace gatetest {

// Frames until the gate up takes answers (its fade-in is over); the gate, or null when none is up.
inline ParentalGate* waitForAnswers() {
    for (int i = 0; i < 60 && ParentalGate::current() && !ParentalGate::current()->isAnswering(); ++i)
        engine::SceneManager::instance()->step(1.f / 60.f);
    return ParentalGate::current();
}

// A digit other than the one asked.
inline int wrongDigit(const ParentalGate& gate) {
    return (gate.askedDigit() + 3) % 10;
}

}  // namespace gatetest
