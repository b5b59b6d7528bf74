#pragma once
// Particle definition files read and parsed once per run: a scene that bursts the same effect again and again
// reads nothing more, and a file that cannot be used is logged once and then remembered, not re-read at every
// burst. A file that cannot be used gives way to the next place its name is found (a broken real asset to its
// placeholder). Forgotten with the texture cache, when the scene manager is reset.
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/ParticleDefinition.h"

namespace engine {

class ParticleCache {
public:
    struct Entry {
        std::string path;  // the resolved file it came from
        ParticleDefinition definition;
    };

    // The definition for a file name, or null (after one log line per name) when no place holds a usable one.
    const Entry* find(const std::string& fileName);
    // The particle files (by resolved path) whose texture could not be had: later bursts of one say nothing
    // more and do not decode its embedded picture again.
    bool textureFailed(const std::string& path) const { return textureFailed_.count(path) != 0; }
    void noteTextureFailure(const std::string& path) { textureFailed_.insert(path); }
    void clear();

private:
    std::map<std::string, std::unique_ptr<Entry>> entries_;  // by file name as asked
    std::set<std::string> failed_;
    std::set<std::string> textureFailed_;  // by resolved path
};

}  // namespace engine
