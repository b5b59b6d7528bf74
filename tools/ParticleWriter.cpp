/*
 * Turns one particle asset into an XML property list, with the texture picture packed inside it.
 * writeParticlePlist finds the row of kStyles that matches the asset's kind, feeds its numbers key
 * by key into a PlistDict and takes the finished document from str(). Texture bytes, when given,
 * go through gzip and then base64 before they become a string entry. No mutable state is shared
 * between calls.
 */
#include "tools/ParticleWriter.h"

#include <zlib.h>

#include <cstdio>
#include <string_view>

namespace artkit {

namespace {

// GL blend factors as the format stores them.
constexpr int kOne = 1, kSrcAlpha = 770, kOneMinusSrcAlpha = 771;

// Rows of kStyles fill this struct by position, so a field added, removed or moved here needs the
// same change in each row. Two neighbouring numbers in the wrong order would still compile.
struct Style {
    std::string_view name;
    int emitterType;  // 0 gravity, 1 radial
    double duration;  // -1: until stopped
    int maxParticles;
    double life, lifeVar;
    double angle, angleVar, speed, speedVar;
    double gravityX, gravityY;
    double startSize, startSizeVar, endSize;
    double posVarX, posVarY;
    double startAlpha, endAlpha, colourVar;
    double maxRadius, rotatePerSecond;
    bool additive;
    float r, g, b;  // default colour
};

// Directions: 90 is up, 270 down (the format's degrees, counter-clockwise from +x).
// clang-format off
// name, emitter, duration, max, life, life var, angle, angle var, speed, speed var, gravity x, gravity y, start size,
// start size var, end size, position var x, position var y, start alpha, end alpha, colour var, max radius,
// rotate per second, additive, r, g, b
constexpr Style kStyles[] = {
    {"burst", 0, 0.3, 60, 0.6, 0.2, 90, 180, 180, 60, 0, -100, 28, 10, 6, 10, 10, 1, 0, 0.1, 0, 0, true, 1, 0.9, 0.4},
    {"celebration", 0, 1.0, 240, 1.2, 0.4, 90, 180, 320, 120, 0, -250, 34, 14, 8, 60, 60, 1, 0, 0.5, 0, 0, true, 1, 0.7, 0.8},
    {"twinkle", 1, 0.4, 40, 0.5, 0.15, 0, 180, 0, 0, 0, 0, 22, 6, 4, 0, 0, 1, 0, 0.1, 70, 220, true, 1, 1, 0.6},
    {"shower", 0, -1, 160, 0.55, 0.1, 270, 12, 420, 60, 0, -500, 14, 5, 10, 14, 4, 0.85, 0.2, 0.05, 0, 0, false, 0.75, 0.9, 1},
    {"steam", 0, -1, 60, 1.6, 0.4, 90, 20, 60, 20, 0, 25, 30, 10, 90, 20, 6, 0.5, 0, 0.05, 0, 0, false, 1, 1, 1},
    {"stream", 0, -1, 120, 0.7, 0.1, 270, 4, 120, 20, 0, -600, 16, 4, 12, 6, 2, 0.9, 0.5, 0.05, 0, 0, false, 0.35, 0.7, 1},
    {"powder", 0, -1, 150, 0.7, 0.15, 270, 8, 90, 30, 0, -450, 10, 5, 8, 14, 4, 1, 0.6, 0.08, 0, 0, false, 0.8, 0.7, 0.4},
    {"drip", 0, -1, 20, 0.9, 0.1, 270, 3, 30, 10, 0, -400, 14, 3, 10, 4, 0, 1, 0.7, 0.05, 0, 0, false, 1, 0.9, 0.3},
};
// clang-format on

const Style* styleNamed(const std::string& name) {
    // The match is exact and case-sensitive. The pointer refers to the constant table, so it stays
    // valid for the whole run; null means an unknown name.
    for (const auto& s : kStyles)
        if (s.name == name) return &s;
    return nullptr;
}

class PlistDict {
public:
    // Four significant digits are kept: 128 / 255.0 is written as 0.502, and a default of 0.9f,
    // which a float can't hold exactly, still comes out as 0.9.
    void real(const char* key, double v) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.4g", v);
        entry(key, "real", buf);
    }
    void integer(const char* key, int v) { entry(key, "integer", std::to_string(v)); }
    void string(const char* key, const std::string& v) { entry(key, "string", v); }
    std::string str() const {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
               "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
               "<plist version=\"1.0\">\n<dict>\n" +
               body_ + "</dict>\n</plist>\n";
    }

private:
    // Appends to body_, so keys appear in call order and a key passed twice is written twice. The
    // value goes in verbatim and must hold no XML markup characters; numbers, base64 text and the
    // texture name have none.
    void entry(const char* key, const char* type, const std::string& value) {
        body_ += std::string("    <key>") + key + "</key>\n    <" + type + ">" + value + "</" + type + ">\n";
    }
    std::string body_;
};

void colour(PlistDict& d, const char* prefix, double r, double g, double b, double a, double var,
            double alphaVar) {
    const std::string p = prefix;
    d.real((p + "ColorRed").c_str(), r);
    d.real((p + "ColorGreen").c_str(), g);
    d.real((p + "ColorBlue").c_str(), b);
    d.real((p + "ColorAlpha").c_str(), a);
    d.real((p + "ColorVarianceRed").c_str(), var);
    d.real((p + "ColorVarianceGreen").c_str(), var);
    d.real((p + "ColorVarianceBlue").c_str(), var);
    d.real((p + "ColorVarianceAlpha").c_str(), alphaVar);
}

}  // namespace

std::string base64(const std::vector<uint8_t>& bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    // The test is i + 2 < size rather than i < size - 2, because the unsigned subtraction would
    // wrap for inputs under two bytes. Three bytes form a 24-bit number, cut into four 6-bit
    // indexes from the top.
    for (; i + 2 < bytes.size(); i += 3) {
        const uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        for (int k = 18; k >= 0; k -= 6) out += kAlphabet[(v >> k) & 63];
    }
    if (i < bytes.size()) {
        // One or two bytes are left over, and '=' pads the last group to four characters. For
        // bytes 1 and 2, v is 0x010200, the indexes are 0, 16 and 8, and the result is "AQI=".
        const bool two = i + 1 < bytes.size();
        const uint32_t v = (bytes[i] << 16) | (two ? bytes[i + 1] << 8 : 0);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += two ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::vector<uint8_t> gzip(const std::vector<uint8_t>& bytes) {
    z_stream zs{};
    // 16 + 15 window bits: a gzip header and trailer around the deflate data.
    if (deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + 15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
    // deflateBound needs the initialised stream so that it counts the gzip wrapper too. With room
    // for the worst case, a single deflate call can finish the job.
    std::vector<uint8_t> out(deflateBound(&zs, uLong(bytes.size())) + 32);
    zs.next_in = const_cast<Bytef*>(bytes.data());
    zs.avail_in = uInt(bytes.size());
    zs.next_out = out.data();
    zs.avail_out = uInt(out.size());
    const int rc = deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    // Any other code means an incomplete stream, which is dropped. Even empty input yields a
    // header and trailer, so an empty result can only mean failure.
    return rc == Z_STREAM_END ? out : std::vector<uint8_t>{};
}

// On failure the result is empty and error is set. Success leaves error as it was, so callers
// should judge by the returned string.
std::string writeParticlePlist(const AssetSpec& assetSpec, const std::vector<uint8_t>& texturePng,
                               std::string& error) {
    const Style* s = styleNamed(assetSpec.kind);
    if (!s) {
        error = "unknown particle style '" + assetSpec.kind + "'";
        return "";
    }
    double r = s->r, g = s->g, b = s->b;
    // The manifest colour replaces only the default red, green and blue. Its alpha is not used,
    // because opacity comes from the style's startAlpha and endAlpha.
    if (assetSpec.colour)
        r = assetSpec.colour->r / 255.0, g = assetSpec.colour->g / 255.0, b = assetSpec.colour->b / 255.0;
    PlistDict d;
    d.integer("emitterType", s->emitterType);
    d.real("duration", s->duration);
    d.integer("maxParticles", s->maxParticles);
    d.real("particleLifespan", s->life);
    d.real("particleLifespanVariance", s->lifeVar);
    d.real("angle", s->angle);
    d.real("angleVariance", s->angleVar);
    d.real("speed", s->speed);
    d.real("speedVariance", s->speedVar);
    d.real("gravityx", s->gravityX);
    d.real("gravityy", s->gravityY);
    d.real("radialAcceleration", 0);
    d.real("radialAccelVariance", 0);
    d.real("tangentialAcceleration", 0);
    d.real("tangentialAccelVariance", 0);
    d.real("startParticleSize", s->startSize);
    d.real("startParticleSizeVariance", s->startSizeVar);
    d.real("finishParticleSize", s->endSize);
    d.real("finishParticleSizeVariance", 0);
    d.real("rotationStart", 0);
    d.real("rotationStartVariance", s->additive ? 180 : 0);
    d.real("rotationEnd", 0);
    d.real("rotationEndVariance", 0);
    d.real("sourcePositionx", 0);
    d.real("sourcePositiony", 0);
    d.real("sourcePositionVariancex", s->posVarX);
    d.real("sourcePositionVariancey", s->posVarY);
    d.real("maxRadius", s->maxRadius);
    // The spread follows the radius: twinkle's 70 gives 10, and the gravity styles get 0.
    d.real("maxRadiusVariance", s->maxRadius / 7);
    d.real("minRadius", 0);
    d.real("rotatePerSecond", s->rotatePerSecond);
    d.real("rotatePerSecondVariance", s->rotatePerSecond / 4);
    colour(d, "start", r, g, b, s->startAlpha, s->colourVar, 0);
    colour(d, "finish", r, g, b, s->endAlpha, s->colourVar, 0);
    d.integer("blendFuncSource", kSrcAlpha);
    // Additive particles brighten where they overlap, while the others cover the background like
    // ordinary transparent pictures.
    d.integer("blendFuncDestination", s->additive ? kOne : kOneMinusSrcAlpha);
    d.string("textureFileName", kParticleTextureName);
    if (!texturePng.empty()) {
        const auto packed = gzip(texturePng);
        if (packed.empty()) {
            error = "zlib: cannot compress the particle texture";
            return "";
        }
        d.string("textureImageData", base64(packed));
    }
    return d.str();
}

}  // namespace artkit
