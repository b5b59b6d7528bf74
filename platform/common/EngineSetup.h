#pragma once
// What every host does to start the engine for a run and to take it down again, so that a run starts as a
// fresh process would, whatever ran before it in this process (see engine/ProcessState.h).
#include "engine/ProcessState.h"

namespace host {

inline constexpr double kFrameSeconds = 1.0 / 60.0;

// Resets the process state and installs what the host supplies, with 1/60 s frames.
void startEngine(engine::HostInstall install);

// Waits for pictures being saved, then resets the process state (every host crossing and sink with it).
void stopEngine();

}  // namespace host
