/*
 * Finds the parsed definition for a particle file name, loading it on the first request and
 * answering later ones, failures included, from memory.
 */
#include "engine/ParticleCache.h"

#include "engine/Files.h"
#include "engine/Log.h"

namespace engine {

// The returned pointer stays good until clear: each entry has its own heap block, which later
// insertions do not move.
const ParticleCache::Entry* ParticleCache::find(const std::string& fileName) {
    if (auto it = entries_.find(fileName); it != entries_.end()) return it->second.get();
    if (failed_.count(fileName)) return nullptr;
    Files* files = Files::instance();
    const std::vector<std::string> paths = files->allPathsFor(fileName);
    if (paths.empty()) log("ParticleSystem: cannot find particle file %s", fileName.c_str());
    for (const std::string& path : paths) {
        const std::vector<uint8_t> bytes = files->readBytes(path);
        if (bytes.empty()) {
            log("ParticleSystem: cannot read particle file %s (empty or unreadable)", path.c_str());
            continue;
        }
        auto entry = std::make_unique<Entry>();
        std::string error;
        if (!parseParticleDefinition(bytes.data(), bytes.size(), entry->definition, error)) {
            log("ParticleSystem: bad particle file %s: %s", path.c_str(), error.c_str());
            continue;
        }
        if (!entry->definition.clamped.empty()) {
            log("ParticleSystem: particle file %s asks too much (%s); clamped", path.c_str(),
                entry->definition.clamped.c_str());
        }
        entry->path = path;
        return entries_.emplace(fileName, std::move(entry)).first->second.get();
    }
    // Reached when there were no paths as well as when each one failed. The check near the top
    // then answers null until clear.
    failed_.insert(fileName);
    return nullptr;
}

// Frees the entries, so pointers handed out by find must not be used afterwards.
void ParticleCache::clear() {
    entries_.clear();
    failed_.clear();
    textureFailed_.clear();
}

}  // namespace engine
