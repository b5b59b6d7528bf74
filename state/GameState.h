#pragma once
// The game's process-wide state and the access functions of the stored settings. The globals are names for
// the members of one part of the process state (engine/ProcessState.h), so every reset restores them.
#include <string>
#include <vector>

// The current level, 1 to 10; 0 while on the main screen.
extern int& WhichLevel;
// The main screen has been shown in this process.
extern bool& isMainScreen;
// A rewarded video has paid out and no reward poll has consumed it yet.
extern bool& isVideoWatch;
// Which mehndi design is made: true = hand (level 3), false = leg (level 4).
extern bool& isHandMendi;
extern int& HairStyleNo;
// Choices per category, remembered while the process runs; index = category, 0 = nothing chosen.
extern int (&MaintainItem)[20];
extern int& DressMaintain;
extern int (&BoyDressupMaintain)[20];
extern int (&MandapMaintainItem)[20];
extern int (&CardMaintainItem)[20];

// Store access: each set flushes the store.
void setUDbool(const std::string& key, bool value);
bool getUDbool(const std::string& key);
void setUDint(const std::string& key, int value);
int getUDint(const std::string& key);
void setUDfloat(const std::string& key, float value);
float getUDfloat(const std::string& key);

// Records the current level as completed and moves WhichLevel to the level to play next.
void increaseLevel();

namespace zumbara {

// "levelNum%d" and "Complete%d", formatted.
std::string levelKey(int level);
std::string completeKey(int level);

// The families of item-lock keys, each numbered from 1: written as floats (0.0 locked, 1.0 unlocked), read as
// bools. The order is the order of the first-run seeding.
struct LockKeyFamily {
    const char* format;
    int count;
};
inline constexpr LockKeyFamily kLockKeyFamilies[] = {
    {"MakeupLockedItem%d", 11},   {"GirlDressupLockedItem%d", 8}, {"BoyDressupLockedItem%d", 6},
    {"HairstyleLockedItem%d", 3}, {"MahendiLockedItem%d", 1},
};
// Every lock key in seeding order (29 keys).
std::vector<std::string> lockKeys();

// Restores every global to its value at start (resetProcessState() does it as well).
void resetGameState();

}  // namespace zumbara
