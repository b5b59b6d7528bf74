#pragma once
// What every host does to start the engine for a run and to take it down again, so that a run starts as a
// fresh process would, whatever ran before it in this process.
#include <string>
#include <vector>

namespace host {

inline constexpr double kFrameSeconds = 1.0 / 60.0;

// Drops the engine's singletons of an earlier run, sets the file roots and the writable folder (none: the
// engine's own default), and gives the director a view of the screen size, the cairo renderer and 1/60 s
// frames.
void startEngine(const std::vector<std::string>& resourceRoots, const std::string& writableDir,
                 const std::string& viewName, int screenWidth, int screenHeight);

// Waits for pictures being saved, then takes the engine down with every host crossing and sink installed.
void stopEngine();

}  // namespace host
