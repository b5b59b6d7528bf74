#pragma once
// The studio's jumps: a script that takes the game to one level (--level N) or to one moment of the contact
// tour (--moment NAME). Both are plain scripts, so a headless run plays them as it plays any other and the
// window plays them fast before the player takes over.
#include <string>
#include <vector>

namespace host {

// From the first launch: levels 1 to level-1 completed, the main screen and the level screen passed as a
// player passes them, then level `level` entered. `shot` non-empty ends the script with that screenshot.
std::string levelJumpScript(int level, const std::string& shot = "");

// The moments of a tour: the names of its "shot NAME.png" lines, without ".png", in order.
std::vector<std::string> tourMoments(const std::string& tour);

// The tour's lines up to the moment's shot, without the shots before it; the moment's shot is kept when
// keepShot. False with the reason (the moments there are) when the tour has no such moment.
bool momentJumpScript(const std::string& tour, const std::string& moment, bool keepShot, std::string& script,
                      std::string& error);

}  // namespace host
