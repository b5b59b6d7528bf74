#pragma once
// The placeholder manifest: one line per asset name or printf-style name pattern ("%d" with a range), telling
// the generator what to make and how large. Host-side only; the game never reads it.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace artkit {

enum class AssetType { Picture, Sound, Particle, Runtime };

struct Colour {
    uint8_t r = 0, g = 0, b = 0, a = 255;
};

// One concrete file, a manifest line expanded over its range.
struct AssetSpec {
    std::string name;  // file name, e.g. "SpaView_PTool4.png"
    AssetType type = AssetType::Picture;
    std::string kind;  // picture kind, sound timbre or particle style
    int width = 0;     // pictures
    int height = 0;
    double seconds = 0;  // sounds
    std::optional<Colour> colour;
    std::map<std::string, std::string> attrs;  // tip=, from=, bend=, span=, art=, label=
    int line = 0;                              // manifest line it came from
};

struct Manifest {
    std::vector<AssetSpec> assets;
    std::vector<std::string> errors;  // "file:line: reason"
    size_t lineCount = 0;             // non-comment lines
    size_t picturePatternCount = 0;   // picture lines (each may cover a range)

    bool ok() const { return errors.empty(); }
    const AssetSpec* find(const std::string& name) const;
};

// Parses manifest text; every bad line is reported and skipped, the rest is kept.
Manifest parseManifest(const std::string& text, const std::string& sourceName = "manifest");
// Reads and parses a file; a missing file is one error.
Manifest loadManifest(const std::string& path);

// "%d" replaced by each number of first..last; a name without "%d" yields itself.
std::vector<std::string> expandPattern(const std::string& pattern, int first, int last);
// True when name is what printf would make of the pattern for some integers ("%d", "%i", "%u", "%0Nd").
bool matchesPattern(const std::string& pattern, const std::string& name);
bool hasFormatDirective(const std::string& s);

// Picture kinds (the painter's table in ArtPainter.cpp), sound timbres and particle styles the generator can
// make. tools/README.md names the same words; a test keeps them in step.
const std::vector<std::string>& pictureKinds();
const std::vector<std::string>& soundTimbres();
const std::vector<std::string>& particleStyles();
// The subjects an art= option may name (the illustrator's table in ArtSubjects.cpp).
bool isArtSubject(const std::string& word);

// Parses "dx,dy" (an attribute value); false when malformed.
bool parsePoint(const std::string& text, double& x, double& y);

}  // namespace artkit
