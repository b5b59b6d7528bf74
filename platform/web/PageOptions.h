#pragma once
// The page's query string as the game's options, and the frame a page of a given size gets. Plain C++, so
// the native tests check it too.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace host {

// Options from the page's query string ("?screen=1080x2340&seed=3&test=1&sound=0"). Unknown keys are left
// alone; a malformed value leaves the default and says so in `problems`.
struct PageOptions {
    std::optional<int> screenWidth, screenHeight;
    std::optional<uint64_t> seed;
    bool test = false;
    bool sound = true;
    bool drawEveryFrame = true;
};
PageOptions parsePageOptions(const std::string& query, std::vector<std::string>& problems);

// The frame size for a page of that many device pixels: the page's own shape when it is portrait; a
// landscape page gets a portrait frame of its height (the game is portrait) shown with bars. Frames with
// more pixels than a tablet's are scaled down, keeping the shape.
void frameSizeForPage(int pageWidth, int pageHeight, int& width, int& height);

}  // namespace host
