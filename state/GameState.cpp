/*
 * Keeps the game's globals in one struct of the process state and reads and writes the settings
 * store. The public names are references into that struct, so a reset has to assign over it in
 * place for them to stay valid. Level progress is split between the two: the current level is in
 * the struct, the flags that choose the next one are in the store.
 */
#include "state/GameState.h"

#include <algorithm>
#include <cstdio>

#include "engine/ProcessState.h"
#include "engine/SettingsStore.h"

namespace {

// One member per global, with its value at start.
struct GameGlobals {
    int WhichLevel = 0;
    bool isMainScreen = false;
    bool isVideoWatch = false;
    bool isHandMendi = false;
    int HairStyleNo = 0;
    // Only the first two entries start at 1; the other eighteen are 0.
    int MaintainItem[20] = {1, 1};
    int DressMaintain = 1;
    int BoyDressupMaintain[20] = {};
    int MandapMaintainItem[20] = {};
    int CardMaintainItem[20] = {};
};

GameGlobals& globals() {
    return engine::processPart<GameGlobals>();
}

}  // namespace

// These are bound while static objects are initialised, so a static initialiser in another source
// file cannot count on them yet.
int& WhichLevel = globals().WhichLevel;
bool& isMainScreen = globals().isMainScreen;
bool& isVideoWatch = globals().isVideoWatch;
bool& isHandMendi = globals().isHandMendi;
int& HairStyleNo = globals().HairStyleNo;
int (&MaintainItem)[20] = globals().MaintainItem;
int& DressMaintain = globals().DressMaintain;
int (&BoyDressupMaintain)[20] = globals().BoyDressupMaintain;
int (&MandapMaintainItem)[20] = globals().MandapMaintainItem;
int (&CardMaintainItem)[20] = globals().CardMaintainItem;

namespace {

engine::SettingsStore* store() {
    return engine::SettingsStore::instance();
}

std::string numbered(const char* format, int n) {
    // A result over 63 characters would be cut, and two long keys could become one; the formats
    // used here stay far below that.
    char key[64];
    std::snprintf(key, sizeof key, format, n);
    return key;
}

}  // namespace

void setUDbool(const std::string& key, bool value) {
    store()->setBool(key, value);
    store()->flush();
}

bool getUDbool(const std::string& key) {
    return store()->getBool(key, false);
}

void setUDint(const std::string& key, int value) {
    store()->setInt(key, value);
    store()->flush();
}

// A key never written reads as 0, which increaseLevel() takes as not completed.
int getUDint(const std::string& key) {
    return store()->getInt(key, 0);
}

void setUDfloat(const std::string& key, float value) {
    store()->setFloat(key, value);
    store()->flush();
}

float getUDfloat(const std::string& key) {
    return store()->getFloat(key, 0.f);
}

void increaseLevel() {
    const int level = WhichLevel;
    // Replaying a completed level just moves on by one, 10 wrapping to 1, and writes nothing.
    if (getUDint(zumbara::completeKey(level)) == 1) {
        WhichLevel = level == 10 ? 1 : level + 1;
        return;
    }
    // These two writes are not flushed on their own; the next flushed write carries them.
    store()->setInt(zumbara::completeKey(level), 1);
    // A first completion goes to the lowest level whose flag is not yet 1, not to the next number:
    // with flags 1 to 3 set, completing level 2 leads to level 4.
    for (int i = 1; i <= 10; ++i) {
        if (getUDint(zumbara::levelKey(i)) == 1) continue;
        WhichLevel = i;
        store()->setInt(zumbara::levelKey(i), 1);
        return;
    }
    // All ten flags are set, so play goes back to 1 even if some level is still not completed.
    WhichLevel = 1;
}

namespace zumbara {

std::string levelKey(int level) {
    return numbered("levelNum%d", level);
}
std::string completeKey(int level) {
    return numbered("Complete%d", level);
}

// Numbers run within a family before the next one starts: MakeupLockedItem11 is followed by
// GirlDressupLockedItem1.
std::vector<std::string> lockKeys() {
    std::vector<std::string> keys;
    for (const LockKeyFamily& family : kLockKeyFamilies) {
        for (int i = 1; i <= family.count; ++i) keys.push_back(numbered(family.format, i));
    }
    return keys;
}

void resetGameState() {
    globals() = GameGlobals{};
}

}  // namespace zumbara
