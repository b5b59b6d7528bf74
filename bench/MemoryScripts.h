#pragma once
// What the memory figures run and how they read it: scripts made from the whole-game playthrough (the game
// in one process with its heaviest choices, and the soak that replays every level), the marks at which a
// script holds still while the bench reads the child's memory, the run itself, and the fitted growth.
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

namespace bench {

inline constexpr int kLevelCount = 10;

// A mark: the script writes the file markName(n) into its data folder and waits for the same name with
// kMarkAnswer appended, which the bench writes once it has read the child's memory.
std::string markName(size_t n);
inline constexpr const char* kMarkAnswer = "-go";
void addMark(std::vector<std::string>& lines, size_t n);

bool readScript(const std::string& path, std::vector<std::string>& lines);
bool writeScript(const std::string& path, const std::vector<std::string>& lines);

// A run of a program that follows the marks: its resident memory at each mark and its high-water mark at the
// last one, both of the program exec'd alone (read from /proc, never from the rusage of a forked child).
struct ChildRun {
    bool started = false;
    int status = 0;
    double seconds = 0;
    std::vector<double> marksMb;
    double peakMb = 0;
};
ChildRun runChild(const std::vector<std::string>& args, const std::string& dataDir);
// Empty when the run passed and reached every mark; else what went wrong.
std::string runFault(const ChildRun& run, size_t marksExpected);

// Least-squares slope of values over their index (0 for fewer than two).
double fitSlope(const std::vector<double>& values);

class GameScripts {
public:
    // The hairstyle with the most steps, whose pictures are the most any level holds.
    static constexpr int kHeaviestStyle = 7;

    // Reads full_game.zs and the hairstyle playthrough of the heaviest style from the folder; the error,
    // or empty.
    std::string load(const std::string& playthroughDir);
    // The whole game from the first launch to the groom's celebration in one process (the playthrough's
    // restart left out), the hairstyle played in its heaviest style.
    std::vector<std::string> wholeGame() const;
    // The whole game, then the level screen and each level `rounds` times from it, each round ending at the
    // level screen with a mark (mark 0 after the whole game, then one per round); empty if a level has no
    // section to replay.
    std::vector<std::string> soak(int rounds) const;
    // One round of a level: into it from the level screen, its part of the whole game without the checks
    // (a level replayed is not a level played first: its locks are open, its dialogs do not come), and home.
    std::vector<std::string> round(int level) const;

private:
    std::vector<std::string> game_;  // wholeGame()
};

}  // namespace bench
