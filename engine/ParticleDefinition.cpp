/*
 * Turns the bytes of an XML property list into a bounded ParticleDefinition, and separately
 * unpacks the picture such a file can carry as text. Parsing indexes the dict by key, checks the
 * required keys, reads the numbers, blend factors and texture strings, then cuts the cost of the
 * effect and derives the emission rate from the reduced values. The texture string is stored as it
 * stands; decodeEmbeddedTexture later takes it through base64 and, where the header calls for it,
 * zlib. Failures come back as false, in most functions with a message in error.
 */
#include "engine/ParticleDefinition.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <pugixml.hpp>
#include <string_view>
#include <unordered_map>

#include "engine/NumberText.h"

namespace engine {
namespace {

// Values beyond this are nonsense on a 640 x 1136 design and would overflow the simulation into infinities.
constexpr double kMaxMagnitude = 1e6;

using FloatField = float* (*)(ParticleDefinition&);

// Pairs a file key with a captureless lambda that returns the address of the field it fills, so
// one loop can read the whole table. A new optional float needs just a new row.
struct FloatKey {
    const char* key;
    FloatField field;
};

// Every optional number of the format; a missing one reads as 0, as the format's own reader does.
constexpr FloatKey kFloatKeys[] = {
    {"particleLifespanVariance", [](ParticleDefinition& d) { return &d.lifeVar; }},
    {"angle", [](ParticleDefinition& d) { return &d.angle; }},
    {"angleVariance", [](ParticleDefinition& d) { return &d.angleVar; }},
    {"speed", [](ParticleDefinition& d) { return &d.speed; }},
    {"speedVariance", [](ParticleDefinition& d) { return &d.speedVar; }},
    {"gravityx", [](ParticleDefinition& d) { return &d.gravity.x; }},
    {"gravityy", [](ParticleDefinition& d) { return &d.gravity.y; }},
    {"radialAcceleration", [](ParticleDefinition& d) { return &d.radialAccel; }},
    {"radialAccelVariance", [](ParticleDefinition& d) { return &d.radialAccelVar; }},
    {"tangentialAcceleration", [](ParticleDefinition& d) { return &d.tangentialAccel; }},
    {"tangentialAccelVariance", [](ParticleDefinition& d) { return &d.tangentialAccelVar; }},
    {"startParticleSizeVariance", [](ParticleDefinition& d) { return &d.startSizeVar; }},
    {"finishParticleSize", [](ParticleDefinition& d) { return &d.endSize; }},
    {"finishParticleSizeVariance", [](ParticleDefinition& d) { return &d.endSizeVar; }},
    {"rotationStart", [](ParticleDefinition& d) { return &d.startSpin; }},
    {"rotationStartVariance", [](ParticleDefinition& d) { return &d.startSpinVar; }},
    {"rotationEnd", [](ParticleDefinition& d) { return &d.endSpin; }},
    {"rotationEndVariance", [](ParticleDefinition& d) { return &d.endSpinVar; }},
    {"startColorRed", [](ParticleDefinition& d) { return &d.startColor.r; }},
    {"startColorGreen", [](ParticleDefinition& d) { return &d.startColor.g; }},
    {"startColorBlue", [](ParticleDefinition& d) { return &d.startColor.b; }},
    {"startColorAlpha", [](ParticleDefinition& d) { return &d.startColor.a; }},
    {"startColorVarianceRed", [](ParticleDefinition& d) { return &d.startColorVar.r; }},
    {"startColorVarianceGreen", [](ParticleDefinition& d) { return &d.startColorVar.g; }},
    {"startColorVarianceBlue", [](ParticleDefinition& d) { return &d.startColorVar.b; }},
    {"startColorVarianceAlpha", [](ParticleDefinition& d) { return &d.startColorVar.a; }},
    {"finishColorRed", [](ParticleDefinition& d) { return &d.endColor.r; }},
    {"finishColorGreen", [](ParticleDefinition& d) { return &d.endColor.g; }},
    {"finishColorBlue", [](ParticleDefinition& d) { return &d.endColor.b; }},
    {"finishColorAlpha", [](ParticleDefinition& d) { return &d.endColor.a; }},
    {"finishColorVarianceRed", [](ParticleDefinition& d) { return &d.endColorVar.r; }},
    {"finishColorVarianceGreen", [](ParticleDefinition& d) { return &d.endColorVar.g; }},
    {"finishColorVarianceBlue", [](ParticleDefinition& d) { return &d.endColorVar.b; }},
    {"finishColorVarianceAlpha", [](ParticleDefinition& d) { return &d.endColorVar.a; }},
    {"sourcePositionx", [](ParticleDefinition& d) { return &d.sourcePosition.x; }},
    {"sourcePositiony", [](ParticleDefinition& d) { return &d.sourcePosition.y; }},
    {"sourcePositionVariancex", [](ParticleDefinition& d) { return &d.posVar.x; }},
    {"sourcePositionVariancey", [](ParticleDefinition& d) { return &d.posVar.y; }},
    {"maxRadius", [](ParticleDefinition& d) { return &d.startRadius; }},
    {"maxRadiusVariance", [](ParticleDefinition& d) { return &d.startRadiusVar; }},
    {"minRadius", [](ParticleDefinition& d) { return &d.endRadius; }},
    {"minRadiusVariance", [](ParticleDefinition& d) { return &d.endRadiusVar; }},
    {"rotatePerSecond", [](ParticleDefinition& d) { return &d.rotatePerSecond; }},
    {"rotatePerSecondVariance", [](ParticleDefinition& d) { return &d.rotatePerSecondVar; }},
};

// Returns a view into the caller's characters, so it is good only as long as they are. Text made
// up entirely of spaces gives an empty view.
std::string_view trim(std::string_view s) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// An index from key text to value node for one dict. The nodes are handles into the pugixml
// document, so the document must outlive this object.
class PlistDict {
public:
    // A property list dict is a flat run of key, value, key, value, so the value is whatever node
    // follows the key. A repeated key keeps its last value. A key with nothing after it stores a
    // null node, whose empty name makes number and string report a wrong type.
    explicit PlistDict(const pugi::xml_node& dict) {
        for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
            values_[key.child_value()] = key.next_sibling();
        }
    }

    // Tells that the key is there, not that its value has a usable type.
    bool has(const char* key) const { return values_.count(key) != 0; }

    // A <real> or <integer> (an empty one is 0; <true/> and <false/> are 1 and 0). Missing: `fallback`.
    bool number(const char* key, double fallback, double& out, std::string& error) const {
        auto it = values_.find(key);
        if (it == values_.end()) {
            out = fallback;
            return true;
        }
        // From here on the key exists, so fallback no longer matters: an empty <real/> gives 0
        // even where the caller passed another fallback.
        const std::string_view type = it->second.name();
        if (type == "true" || type == "false") {
            out = type == "true" ? 1.0 : 0.0;
            return true;
        }
        if (type != "real" && type != "integer") {
            error = std::string("key ") + key + " is not a number";
            return false;
        }
        std::string_view text = trim(it->second.child_value());
        if (text.empty()) {
            out = 0.0;
            return true;
        }
        // readNumber refuses a leading plus, so one is dropped here: "+1.5" is read as 1.5.
        if (text.front() == '+') text.remove_prefix(1);
        double value = 0.0;
        // The finite check is needed because readNumber accepts "inf" and "nan" as numbers, and
        // clamping would let a nan through.
        if (!readNumber(text, value) || !std::isfinite(value)) {
            error =
                std::string("bad number for ") + key + ": \"" + std::string(it->second.child_value()) + "\"";
            return false;
        }
        // An oversized value is cut rather than refused: 5e7 becomes 1e6. This also keeps the
        // later casts to float and long long in range.
        out = std::clamp(value, -kMaxMagnitude, kMaxMagnitude);
        return true;
    }

    // A missing key is a success that leaves out as it was, so the caller must start with the
    // default it wants and check for emptiness itself.
    bool string(const char* key, std::string& out, std::string& error) const {
        auto it = values_.find(key);
        if (it == values_.end()) return true;
        if (std::string_view(it->second.name()) != "string") {
            error = std::string("key ") + key + " is not a string";
            return false;
        }
        out = std::string(trim(it->second.child_value()));
        return true;
    }

private:
    std::unordered_map<std::string, pugi::xml_node> values_;
};

// Accepts whole numbers from 0 to 65535: 770 passes, while 770.5 and -1 are errors. Callers pass
// the same field as fallback and out, which works because fallback is taken by value before out is
// written.
bool readBlendFactor(const PlistDict& dict, const char* key, unsigned fallback, unsigned& out,
                     std::string& error) {
    double v = 0.0;
    if (!dict.number(key, fallback, v, error)) return false;
    if (v < 0.0 || v > 0xffff || v != std::floor(v)) {
        error = std::string("bad blend factor for ") + key;
        return false;
    }
    out = static_cast<unsigned>(v);
    return true;
}

// Maps a character of the standard base64 alphabet to its six bits, or -1 for anything else. That
// includes '=', which decodeBase64 handles before calling this.
int base64Value(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

namespace {

// Appends to a comma-separated list; the list stays empty when nothing was cut, which is how
// callers tell.
void note(std::string& notes, const std::string& what) {
    notes += (notes.empty() ? "" : ", ") + what;
}

// Bounds what drawing one system costs: each particle's size and life, then the number alive times the area
// each covers at its largest.
void boundCost(ParticleDefinition& d) {
    // Size and variance are capped separately, so their sum can still reach twice
    // kMaxParticleSize; the area computed below uses that sum.
    auto clampSize = [&](float& value, float& variance, const char* name) {
        if (value > kMaxParticleSize || variance > kMaxParticleSize)
            note(d.clamped, std::string(name) + " size");
        value = std::min(value, kMaxParticleSize);
        variance = std::min(variance, kMaxParticleSize);
    };
    clampSize(d.startSize, d.startSizeVar, "start");
    // kSameAsStart is a marker and not a size, so it must not be clamped.
    if (d.endSize != ParticleDefinition::kSameAsStart) clampSize(d.endSize, d.endSizeVar, "end");
    if (d.life > kMaxParticleLife || d.lifeVar > kMaxParticleLife) note(d.clamped, "lifespan");
    d.life = std::min(d.life, kMaxParticleLife);
    d.lifeVar = std::min(d.lifeVar, kMaxParticleLife);
    // The widest a particle can get at either end of its life. With the same-as-start marker the
    // end counts as 0 here, as the start term already covers it.
    const double largest =
        std::max(d.startSize + d.startSizeVar,
                 d.endSize == ParticleDefinition::kSameAsStart ? 0.f : d.endSize + d.endSizeVar);
    const double area = largest * largest;
    if (area > 0.0 && d.maxParticles * area > kMaxParticleCoverage) {
        // A largest size of 100 makes each particle count as 10000 square units. The quotient is
        // below maxParticles whenever this branch runs, so it fits an int, and the lower bound of
        // 1 keeps an effect of huge particles from vanishing.
        const int fits = std::max(1, static_cast<int>(kMaxParticleCoverage / area));
        note(d.clamped, std::to_string(d.maxParticles) + " particles of " +
                            std::to_string(static_cast<int>(largest)) + " units to " + std::to_string(fits));
        d.maxParticles = fits;
    }
}

}  // namespace

// Resets out first, then fills it step by step, so after a false return it may be half filled and
// must not be used. On success out.clamped lists the limits that were applied to counts, sizes and
// lifespan.
bool parseParticleDefinition(const uint8_t* data, size_t size, ParticleDefinition& out, std::string& error) {
    out = ParticleDefinition();
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(data, size);
    if (!parsed) {
        error = std::string("not an XML file (") + parsed.description() + ")";
        return false;
    }
    // The dict is normally inside a plist element, but a bare dict as the root is accepted too.
    pugi::xml_node root = doc.child("plist").child("dict");
    if (!root) root = doc.child("dict");
    if (!root) {
        error = "not a property list";
        return false;
    }
    const PlistDict dict(root);
    // Checked before reading because number treats a missing key as a success with the fallback,
    // which would hide the absence. A key that is present but empty passes and reads as 0.
    for (const char* key :
         {"emitterType", "maxParticles", "duration", "particleLifespan", "startParticleSize"}) {
        if (!dict.has(key)) {
            error = std::string("missing key ") + key;
            return false;
        }
    }

    double type = 0, maxParticles = 0, duration = 0, life = 0, startSize = 0;
    // The chain stops at the first failure, so error names the first bad key in this order.
    if (!dict.number("emitterType", 0, type, error) || !dict.number("maxParticles", 0, maxParticles, error) ||
        !dict.number("duration", 0, duration, error) || !dict.number("particleLifespan", 0, life, error) ||
        !dict.number("startParticleSize", 0, startSize, error)) {
        return false;
    }
    // Exact comparison works since 0 and 1 are exact in a double; <true/> and <false/> are
    // accepted as 1 and 0 as well.
    if (type != 0.0 && type != 1.0) {
        error = "unknown emitterType " + std::to_string(type);
        return false;
    }
    if (maxParticles < 0.0) {
        error = "negative maxParticles";
        return false;
    }
    out.mode = type == 0.0 ? EmitterMode::Gravity : EmitterMode::Radius;
    if (maxParticles > kMaxParticlesPerSystem)
        note(out.clamped, "maxParticles " + std::to_string(static_cast<long long>(maxParticles)));
    // The limit is applied while the value is still a double, then the fraction is dropped: 12.7
    // gives 12.
    out.maxParticles = static_cast<int>(std::min<double>(maxParticles, kMaxParticlesPerSystem));
    out.duration = static_cast<float>(duration);
    out.life = static_cast<float>(life);
    out.startSize = static_cast<float>(startSize);

    // Writes each field in the table, replacing the defaults set by the reset above even when the
    // file lacks the key.
    for (const FloatKey& k : kFloatKeys) {
        double v = 0.0;
        if (!dict.number(k.key, 0.0, v, error)) return false;
        *k.field(out) = static_cast<float>(v);
    }
    // Missing blend factors keep the usual blending rather than reading as ZERO, which would hide everything.
    if (!readBlendFactor(dict, "blendFuncSource", out.blend.src, out.blend.src, error) ||
        !readBlendFactor(dict, "blendFuncDestination", out.blend.dst, out.blend.dst, error)) {
        return false;
    }
    if (!dict.string("textureFileName", out.textureFileName, error) ||
        !dict.string("textureImageData", out.textureImageData, error)) {
        return false;
    }
    if (out.textureFileName.empty() && out.textureImageData.empty()) {
        error = "no texture (neither textureFileName nor textureImageData)";
        return false;
    }
    // Must come before the emission rate, since it can lower both maxParticles and life. For
    // example, 100 particles living 2 seconds give 50 a second; a life of 0 or less gives a rate
    // of 0 instead of a division by zero.
    boundCost(out);
    out.emissionRate = out.life > 0.f ? static_cast<float>(out.maxParticles) / out.life : 0.f;
    return true;
}

// Gathers four characters into 24 bits and writes them as three bytes, so "TWFu" gives "Man".
// Spaces and line breaks are skipped, and empty text succeeds with empty output. After a false
// return out may hold the bytes decoded so far.
bool decodeBase64(const std::string& text, std::vector<uint8_t>& out) {
    out.clear();
    out.reserve(text.size() / 4 * 3);
    uint32_t bits = 0;
    int count = 0;
    size_t padding = 0;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        const int v = base64Value(c);
        // Nothing but padding and spaces may follow the padding.
        if (v < 0 || padding > 0) return false;
        bits = (bits << 6) | static_cast<uint32_t>(v);
        if (++count == 4) {
            out.push_back(static_cast<uint8_t>(bits >> 16));
            out.push_back(static_cast<uint8_t>(bits >> 8));
            out.push_back(static_cast<uint8_t>(bits));
            bits = 0;
            count = 0;
        }
    }
    // The final '=' signs are optional for a short last group: "TQ" and "TQ==" both give "M".
    // After a complete group there must be none, so "TWFu=" is refused.
    if (padding > 2) return false;
    switch (count) {
        case 0:
            return padding == 0;
        case 1:
            return false;  // six bits cannot end a byte
        case 2:
            // Two characters hold 12 bits: the top 8 are the byte and the low 4 are dropped.
            out.push_back(static_cast<uint8_t>(bits >> 4));
            return true;
        default:
            // Three characters hold 18 bits, giving two bytes with the low 2 bits dropped: "TWE"
            // gives "Ma".
            out.push_back(static_cast<uint8_t>(bits >> 10));
            out.push_back(static_cast<uint8_t>(bits >> 2));
            return true;
    }
}

// Inflates into a buffer that doubles as needed up to maxOutput, so a small input cannot grow into
// unlimited memory. Succeeds only when zlib reports the end of the stream; on failure out is left
// empty.
bool inflateData(const uint8_t* data, size_t size, size_t maxOutput, std::vector<uint8_t>& out,
                 std::string& error) {
    out.clear();
    // zlib counts its input in a uInt, so a larger size would be cut short by the cast below.
    if (size > UINT_MAX) {
        error = "compressed data too large";
        return false;
    }
    z_stream zs{};
    // 15 + 32: the largest window, and a gzip or zlib header detected automatically.
    if (inflateInit2(&zs, 15 + 32) != Z_OK) {
        error = "cannot start the decompressor";
        return false;
    }
    zs.next_in = const_cast<Bytef*>(data);
    zs.avail_in = static_cast<uInt>(size);
    // Starts at four times the input, but at least 4096 bytes and at most maxOutput: 3000 bytes
    // start with 12000, 500 with 4096.
    out.resize(std::min<size_t>(maxOutput, std::max<size_t>(4096, size * 4)));
    bool ok = false;
    for (;;) {
        // The buffer is full and the stream has not ended, so either grow it or give up at the
        // limit.
        if (zs.total_out == out.size()) {
            if (out.size() >= maxOutput) {
                error = "embedded data larger than " + std::to_string(maxOutput) + " bytes";
                break;
            }
            out.resize(std::min(maxOutput, out.size() * 2));
        }
        // Set again on each pass because resize may have moved the buffer; zlib advances next_in
        // by itself.
        zs.next_out = out.data() + zs.total_out;
        zs.avail_out = static_cast<uInt>(out.size() - zs.total_out);
        const int ret = inflate(&zs, Z_NO_FLUSH);
        if (ret == Z_STREAM_END) {
            ok = true;
            break;
        }
        // No progress possible: the input ran out before the end of the stream. Without this check the
        // loop would spin forever on truncated data.
        if (ret == Z_BUF_ERROR && zs.avail_out != 0) {
            error = "truncated compressed data";
            break;
        }
        // Z_BUF_ERROR with a full buffer is not a failure: the next pass makes room. Other codes
        // end here, including a request for a preset dictionary, where zs.msg may be null.
        if (ret != Z_OK && ret != Z_BUF_ERROR) {
            error = std::string("corrupt compressed data (") + (zs.msg ? zs.msg : "inflate failed") + ")";
            break;
        }
    }
    // Trims the unused tail, or empties out after a failure. The breaks above all lead here, so
    // inflateEnd frees the zlib state on success and failure alike.
    out.resize(ok ? zs.total_out : 0);
    inflateEnd(&zs);
    return ok;
}

// Leaves out untouched when the base64 is bad. kMaxEmbeddedTextureBytes limits the result whether
// or not it was compressed.
bool decodeEmbeddedTexture(const std::string& base64, std::vector<uint8_t>& out, std::string& error) {
    std::vector<uint8_t> raw;
    if (!decodeBase64(base64, raw)) {
        error = "bad base64 in textureImageData";
        return false;
    }
    // gzip (1f 8b) or zlib (78 xx with a valid check) is inflated; anything else is taken as picture bytes.
    const bool gzip = raw.size() >= 2 && raw[0] == 0x1f && raw[1] == 0x8b;
    // The low four bits name the deflate method, and the first two bytes read as one number must
    // divide by 31: 78 9c is 30876, or 31 times 996. PNG (89 50) and JPEG (ff d8) data fail the
    // first test and stay as they are.
    const bool zlib = raw.size() >= 2 && (raw[0] & 0x0f) == 8 && ((raw[0] << 8) | raw[1]) % 31 == 0;
    if (!gzip && !zlib) {
        if (raw.size() > kMaxEmbeddedTextureBytes) {
            error = "embedded texture too large";
            return false;
        }
        out = std::move(raw);
        return true;
    }
    if (!inflateData(raw.data(), raw.size(), kMaxEmbeddedTextureBytes, out, error)) {
        error = "textureImageData: " + error;
        return false;
    }
    return true;
}

}  // namespace engine
