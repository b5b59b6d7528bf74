#include "bench/MemoryScripts.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace bench {
namespace {

namespace fs = std::filesystem;

bool startsWith(const std::string& s, const std::string& prefix) {
    return s.rfind(prefix, 0) == 0;
}

// "VmRSS:   123456 kB" and its kin, in MB; -1 when the process or the field is gone.
double statusMb(pid_t pid, const char* field) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    const std::string key = std::string(field) + ":";
    for (std::string line; std::getline(in, line);) {
        if (startsWith(line, key)) return std::atof(line.c_str() + key.size()) / 1024.0;
    }
    return -1;
}

// The lines of the level's section of the whole game: from its header to the next one.
bool section(const std::vector<std::string>& game, int level, size_t& begin, size_t& end) {
    const std::string header = "# ==== Level " + std::to_string(level) + ",";
    begin = game.size();
    for (size_t i = 0; i < game.size(); ++i) {
        if (startsWith(game[i], header)) begin = i;
        if (begin < i && startsWith(game[i], "# ====")) {
            end = i;
            return true;
        }
    }
    return false;
}

// A slow drag of the level strip, held still before the lift so that it stops where the finger left it.
void dragStrip(std::vector<std::string>& out, int dx) {
    out.push_back("down 320 600");
    for (int k = 1; k <= 60; ++k) {
        out.push_back("wait 2 frames");
        out.push_back("move " + std::to_string(static_cast<int>(std::lround(320 + dx * k / 60.0))) + " 600");
    }
    out.insert(out.end(), {"wait 0.5", "up " + std::to_string(320 + dx) + " 600", "wait 1"});
}

const std::vector<std::string> kToLevelScreen = {"wait 1", "tap \"home.png\"", "wait 1.5",
                                                 "expect scene LevelScreen", "wait 2.2"};

}  // namespace

std::string markName(size_t n) {
    return "zb-memory-mark-" + std::to_string(n);
}

void addMark(std::vector<std::string>& lines, size_t n) {
    lines.push_back("signal " + markName(n));
    lines.push_back("wait for " + markName(n) + kMarkAnswer);
}

bool readScript(const std::string& path, std::vector<std::string>& lines) {
    std::ifstream in(path);
    if (!in) return false;
    lines.clear();
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return true;
}

bool writeScript(const std::string& path, const std::vector<std::string>& lines) {
    std::ofstream out(path, std::ios::trunc);
    for (const std::string& line : lines) out << line << '\n';
    out.flush();
    return out.good();
}

ChildRun runChild(const std::vector<std::string>& args, const std::string& dataDir) {
    ChildRun run;
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0) return run;
    if (pid == 0) {
        const int devNull = open("/dev/null", O_WRONLY);
        if (devNull >= 0) {
            dup2(devNull, STDOUT_FILENO);
            dup2(devNull, STDERR_FILENO);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    run.started = true;
    for (;;) {
        const fs::path mark = fs::path(dataDir) / markName(run.marksMb.size());
        if (fs::exists(mark)) {
            run.marksMb.push_back(statusMb(pid, "VmRSS"));
            run.peakMb = statusMb(pid, "VmHWM");
            std::ofstream(mark.string() + kMarkAnswer).flush();
            continue;
        }
        const pid_t done = waitpid(pid, &run.status, WNOHANG);
        if (done == pid || done < 0) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return run;
}

std::string runFault(const ChildRun& run, size_t marksExpected) {
    if (!run.started) return "the executable could not be run";
    const bool passed = WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0;
    if (passed && run.marksMb.size() == marksExpected) return "";
    if (passed)
        return "the script ended after " + std::to_string(run.marksMb.size()) + " of " +
               std::to_string(marksExpected) + " marks";
    return "the script did not pass (status " +
           std::to_string(WIFEXITED(run.status) ? WEXITSTATUS(run.status) : 128 + WTERMSIG(run.status)) +
           ", " + std::to_string(run.marksMb.size()) + " marks)";
}

double fitSlope(const std::vector<double>& values) {
    const size_t n = values.size();
    if (n < 2) return 0;
    double meanX = 0, meanY = 0;
    for (size_t i = 0; i < n; ++i) {
        meanX += static_cast<double>(i);
        meanY += values[i];
    }
    meanX /= static_cast<double>(n);
    meanY /= static_cast<double>(n);
    double sxy = 0, sxx = 0;
    for (size_t i = 0; i < n; ++i) {
        const double dx = static_cast<double>(i) - meanX;
        sxy += dx * (values[i] - meanY);
        sxx += dx * dx;
    }
    return sxy / sxx;
}

std::string GameScripts::load(const std::string& playthroughDir) {
    std::vector<std::string> full, style;
    const std::string stylePath =
        playthroughDir + "level05_hairstyle_style" + std::to_string(kHeaviestStyle) + ".zs";
    if (!readScript(playthroughDir + "full_game.zs", full)) return "full_game.zs cannot be read";
    if (!readScript(stylePath, style)) return stylePath + " cannot be read";
    // The restart's section runs from its header to the next level's.
    std::vector<std::string> game;
    bool inRestart = false;
    for (const std::string& line : full) {
        if (startsWith(line, "# ==== The game is killed")) inRestart = true;
        if (startsWith(line, "# ==== Level 6")) inRestart = false;
        if (!inRestart) game.push_back(line);
    }
    if (game.size() == full.size()) return "full_game.zs has no restart section to leave out";
    // The hairstyle: the game's own from its selection to the style tapped, the heaviest style's from
    // there to its celebration, then the game's own next.
    size_t begin = 0, end = 0;
    if (!section(game, 5, begin, end)) return "full_game.zs has no hairstyle section";
    size_t next = end;
    for (size_t i = begin; i < end; ++i) {
        if (startsWith(game[i], "tap \"next.png\"")) next = i;
    }
    size_t from = style.size(), to = style.size();
    for (size_t i = 0; i < style.size(); ++i) {
        if (from == style.size() && startsWith(style[i], "# Style ")) from = i;
        if (startsWith(style[i], "expect setting levelNum6")) to = i + 1;
    }
    if (next == end || from >= to) return stylePath + " has no style to take into the whole game";
    std::vector<std::string> out(game.begin(), game.begin() + static_cast<long>(begin) + 2);
    out.insert(out.end(), style.begin() + static_cast<long>(from), style.begin() + static_cast<long>(to));
    out.push_back("wait 0.5");
    out.insert(out.end(), game.begin() + static_cast<long>(next), game.end());
    game_ = std::move(out);
    return "";
}

std::vector<std::string> GameScripts::wholeGame() const {
    return game_;
}

std::vector<std::string> GameScripts::round(int level) const {
    size_t begin = 0, end = 0;
    if (!section(game_, level, begin, end)) return {};
    // The first level's section starts with the first launch; a round starts in the scene.
    if (level == 1) {
        while (begin < end && !startsWith(game_[begin], "expect scene SpaView")) ++begin;
    }
    // Up to the level's own next (its last); the last level has none.
    size_t next = end;
    for (size_t i = begin; i < end; ++i) {
        if (startsWith(game_[i], "tap \"next.png\"")) next = i;
    }
    end = next;
    std::vector<std::string> out;
    dragStrip(out, 8000);  // to level 1 at the strip's left end
    if (level > 1) dragStrip(out, -737 * (level - 1));
    out.insert(out.end(), {"ad interstitial none", "tap 320 522", "wait 1.5"});
    bool lockAsked = false;
    for (size_t i = begin; i < end; ++i) {
        const std::string& line = game_[i];
        // A locked item opened by a video the first time is open now: the tap that asked goes with the
        // dialog; the tap after it takes the item.
        if (startsWith(line, "expect dialog") && line.find("free") != std::string::npos) {
            for (size_t k = out.size(); k-- > 0;) {
                if (startsWith(out[k], "tap ") || startsWith(out[k], "down ")) {
                    out.erase(out.begin() + static_cast<long>(k));
                    break;
                }
            }
            // The mehndi's designs answer a replay's taps otherwise than the first play's (its paste tool
            // never comes), so its rounds end there, the paste made and the design list shown. (Ended after
            // the tap that asked, a round would leave the question open, and the scene it holds alive.)
            if (level == 3 || level == 4) break;
            lockAsked = true;
            continue;
        }
        if (startsWith(line, "dialog ")) {
            if (!lockAsked) out.push_back(line);
            lockAsked = false;
            continue;
        }
        if (line.empty() || startsWith(line, "#") || startsWith(line, "expect ") || startsWith(line, "shot "))
            continue;
        out.push_back(line);
    }
    out.insert(out.end(), kToLevelScreen.begin(), kToLevelScreen.end());
    return out;
}

std::vector<std::string> GameScripts::soak(int rounds) const {
    std::vector<std::string> out;
    // Run with the trace kept out of memory, whose expectations would see nothing: only those of the scene
    // stay.
    for (const std::string& line : game_) {
        if (startsWith(line, "# ==== The whole game is completed")) break;
        if (startsWith(line, "expect ") && !startsWith(line, "expect scene ")) continue;
        out.push_back(line);
    }
    out.insert(out.end(), kToLevelScreen.begin() + 1, kToLevelScreen.end());
    size_t mark = 0;
    addMark(out, mark++);
    for (int level = 1; level <= kLevelCount; ++level) {
        const std::vector<std::string> one = round(level);
        if (one.empty()) return {};
        for (int r = 0; r < rounds; ++r) {
            out.insert(out.end(), one.begin(), one.end());
            addMark(out, mark++);
        }
    }
    return out;
}

}  // namespace bench
