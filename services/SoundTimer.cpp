/*
 * Uses a node's running actions as the clock, so any action on it, not just the wait started here,
 * counts as busy.
 */
#include "services/SoundTimer.h"

#include "engine/Actions.h"
#include "engine/Node.h"

bool isSoundTimerIdle(const engine::Node* timer) {
    return timer && timer->runningActionCount() == 0;
}

void startSoundTimer(engine::Node* timer, float seconds) {
    if (timer) timer->run(engine::act::wait(seconds));
}
