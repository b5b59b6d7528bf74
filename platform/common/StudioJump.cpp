/*
 * Builds script text for two kinds of jump. A level jump is written from a fixed sequence of
 * commands, while a moment jump copies the tour line by line and stops at the wanted shot. Both
 * tour functions recognise shots through the same helper, so a name that is listed is also one
 * that can be found.
 */
#include "platform/common/StudioJump.h"

#include <sstream>

#include "platform/common/Script.h"

namespace host {
namespace {

// The shot's name of a "shot NAME.png" line, or empty.
std::string shotName(const std::string& line) {
    std::vector<std::string> words;
    std::string error;
    // A line that does not split, or has more or fewer than two words, counts as an ordinary line
    // and not as a shot.
    if (!splitWords(line, words, error) || words.size() != 2 || words[0] != "shot") return "";
    const std::string& file = words[1];
    const std::string png = ".png";
    // The size test is strict, so a file called just ".png" keeps its name instead of becoming
    // empty, which would mean "not a shot".
    if (file.size() > png.size() && file.compare(file.size() - png.size(), png.size(), png) == 0)
        return file.substr(0, file.size() - png.size());
    return file;
}

}  // namespace

std::string levelJumpScript(int level, const std::string& shot) {
    std::ostringstream s;
    s << "# Level " << level << ", reached as a player who has completed every level before it.\n"
      << "ad interstitial none\n";
    // Level 1 has nothing before it, so the line is left out; level 5 gives "complete levels 4".
    if (level > 1) s << "complete levels " << level - 1 << "\n";
    // The loading screen, the main screen and its play button, the level screen settling: as a launch plays.
    s << "wait 7.2\n"
         "expect scene MainScreen\n"
         "wait 2.5\n"
         "tap \"MainScreen_PlayBtn.png\"\n"
         "wait 1.7\n"
         "expect scene LevelScreen\n"
         "wait 1.0\n"
      << "enter level " << level << "\n"
      << "wait 1.3\n";
    if (!shot.empty()) s << "shot \"" << shot << "\"\n";
    return s.str();
}

std::vector<std::string> tourMoments(const std::string& tour) {
    std::vector<std::string> moments;
    std::istringstream in(tour);
    for (std::string line; std::getline(in, line);) {
        const std::string name = shotName(line);
        if (!name.empty()) moments.push_back(name);
    }
    return moments;
}

bool momentJumpScript(const std::string& tour, const std::string& moment, bool keepShot, std::string& script,
                      std::string& error) {
    std::istringstream in(tour);
    std::ostringstream out;
    for (std::string line; std::getline(in, line);) {
        const std::string shot = shotName(line);
        // Tested before the line is copied, so the moment's shot goes in only through keepShot.
        // With the lines "wait 1", "shot a.png", "tap x", "shot b.png" and moment "b", the script
        // is "wait 1", "tap x", plus the last line when keepShot is set.
        if (shot == moment) {
            if (keepShot) out << line << '\n';
            script = out.str();
            return true;
        }
        // Only the moment's own picture is written.
        if (shot.empty()) out << line << '\n';
    }
    error = "the contact tour has no moment \"" + moment + "\"; its moments are (--moment list):";
    for (const std::string& name : tourMoments(tour)) error += "\n  " + name;
    return false;
}

}  // namespace host
