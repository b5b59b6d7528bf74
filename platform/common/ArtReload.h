#pragma once
// The studio's reload of art without a rebuild: every picture the running scene shows is read again (from
// resources/ first, then the generated art, as at its first load), and the particle definitions are read
// again at their next burst. A file that cannot be read leaves the picture as it was, with one log line.
#include <cstdint>
#include <map>
#include <string>

namespace host {

struct ReloadCount {
    int pictures = 0;  // pictures whose pixels were replaced
    int failed = 0;    // pictures that could not be read again
};

// Reads again every picture of the running scene (and of the scene it fades to) and forgets the particle
// definitions read so far.
ReloadCount reloadSceneArt();

// Watches the files behind the running scene's pictures: changed() is true once after one of them changed
// since the last look, or when a picture of the same name would now be found first (a real one added).
class ArtWatch {
public:
    bool changed();

private:
    std::map<std::string, int64_t> seen_;  // path -> modification time (-1: absent)
};

}  // namespace host
