#pragma once
// Writes every placeholder of a manifest into <out>/images, leaving alone what resources/ already holds.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/Manifest.h"

namespace artkit {

struct GenerateOptions {
    std::string resourcesDir;  // real assets: <resourcesDir>/images/<name> (or <resourcesDir>/<name>) wins
    std::string outDir;        // placeholders go to <outDir>/images
    bool onlyMissing = false;  // keep placeholders that exist already
    unsigned threads = 0;      // 0: one per core
    bool labels = false;       // write the names on the pictures (debugging)
};

struct GenerateReport {
    size_t written = 0;
    size_t keptReal = 0;         // a real asset exists; no placeholder made
    size_t keptExisting = 0;     // --only-missing and the placeholder is there
    size_t removedShadowed = 0;  // old placeholders that a real asset now replaces
    std::vector<std::string> errors;

    bool ok() const { return errors.empty(); }
};

// The finished file for one asset (PNG, JPEG, WAV or property list); empty with error set on failure.
std::vector<uint8_t> renderAsset(const AssetSpec& assetSpec, std::string& error, bool labels = false);

// True when a real asset of this name exists under the resources directory.
bool realAssetExists(const std::string& resourcesDir, const std::string& name);

// Where a generated asset goes under the output folder.
std::string outputPath(const std::string& outDir, const AssetSpec& assetSpec);

GenerateReport generateAssets(const Manifest& manifest, const GenerateOptions& options);

}  // namespace artkit
