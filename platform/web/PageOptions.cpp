/*
 * Reads a query string into options and works out the frame size for a page. The query is cut at &
 * and then at the first =, and only then are the two halves decoded, so an encoded & or = stays
 * inside its value. Both entry points work from their arguments alone and share no state;
 * complaints are appended to the caller's list.
 */
#include "platform/web/PageOptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace host {
namespace {

// The most pixels a frame gets: a tablet's. A larger page shows it scaled up by the browser.
constexpr int kMaxFramePixels = 1536 * 2048;
// The game is portrait; a landscape page shows a frame of the design's shape with bars.
constexpr double kPortraitShape = 1136.0 / 640.0;

// The whole text has to be digits: "12px" stops short of the end, "-3" and "" do not parse, and a
// number over 64 bits gives an error code.
bool parseNumber(const std::string& text, uint64_t& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

std::string percentDecoded(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size()) {
            // Both characters must be hex digits, which the pointer check proves: "%41" becomes A
            // and skips two more characters, while "%4g" keeps its percent sign and the rest
            // follows as plain text.
            unsigned value = 0;
            const auto [ptr, ec] = std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16);
            if (ec == std::errc() && ptr == text.data() + i + 3) {
                out += static_cast<char>(value);
                i += 2;
            } else {
                out += '%';
            }
        } else {
            out += text[i];
        }
    }
    return out;
}

// A bare key such as "?test" has an empty value and counts as on. Any other word, "TRUE" included,
// is off and is not reported.
bool flag(const std::string& value) {
    return value.empty() || value == "1" || value == "true" || value == "on" || value == "yes";
}

}  // namespace

PageOptions parsePageOptions(const std::string& query, std::vector<std::string>& problems) {
    PageOptions options;
    size_t start = !query.empty() && query[0] == '?' ? 1 : 0;
    while (start < query.size()) {
        size_t end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        const std::string pair = query.substr(start, end - start);
        // After the last pair this passes the end of the query, which ends the loop.
        start = end + 1;
        if (pair.empty()) continue;
        const size_t eq = pair.find('=');
        const std::string key = percentDecoded(pair.substr(0, eq));
        const std::string value = eq == std::string::npos ? "" : percentDecoded(pair.substr(eq + 1));
        if (key == "screen") {
            const size_t x = value.find('x');
            uint64_t w = 0, h = 0;
            // The limits are checked before the casts to int, and the two sizes are set together
            // or not at all; "1080x" fails on its empty height.
            if (x != std::string::npos && parseNumber(value.substr(0, x), w) &&
                parseNumber(value.substr(x + 1), h) && w >= 1 && h >= 1 && w <= 16384 && h <= 16384) {
                options.screenWidth = static_cast<int>(w);
                options.screenHeight = static_cast<int>(h);
            } else {
                problems.push_back("screen=" + value + " is not WIDTHxHEIGHT (1 to 16384 each)");
            }
        } else if (key == "seed") {
            uint64_t seed = 0;
            if (parseNumber(value, seed)) {
                options.seed = seed;
            } else {
                problems.push_back("seed=" + value + " is not a whole number");
            }
        } else if (key == "test") {
            options.test = flag(value);
        } else if (key == "sound") {
            options.sound = flag(value);
        } else if (key == "draw") {
            if (value == "every") {
                options.drawEveryFrame = true;
            } else if (value == "shown") {
                options.drawEveryFrame = false;
            } else {
                problems.push_back("draw=" + value + " is neither every nor shown");
            }
        }
    }
    return options;
}

void frameSizeForPage(int pageWidth, int pageHeight, int& width, int& height) {
    // A page size of zero or less counts as 1, so the area below is never zero.
    double w = std::max(pageWidth, 1), h = std::max(pageHeight, 1);
    // A 1920 x 1080 page keeps its height and gets 1080 / 1.775, a width of 608 after rounding.
    if (w > h) w = h / kPortraitShape;
    const double area = w * h;
    if (area > kMaxFramePixels) {
        // The area grows with the square of the side, hence the root: 3072 x 4096 is four times
        // the limit, so the scale is 0.5 and the frame 1536 x 2048.
        const double scale = std::sqrt(kMaxFramePixels / area);
        w *= scale;
        h *= scale;
    }
    // A very thin page can scale to less than half a pixel, so each side is held to at least 1.
    width = std::max(1, static_cast<int>(std::lround(w)));
    height = std::max(1, static_cast<int>(std::lround(h)));
}

}  // namespace host
