/*
 * Checks the conversion between floating-point numbers and text in both directions. The tests loop
 * over a constant table of function pointers, so one set of expectations holds for each
 * implementation. The first pins exact output strings, the second feeds written text back through
 * the readers, and the third fixes which inputs are accepted and what a refused read leaves
 * behind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/NumberText.h"

namespace {

// Copies the bytes because reading an integer through a float pointer would break the aliasing
// rules. For example, 0x3f800000 becomes 1.
float fromBits(std::uint32_t bits) {
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// Both paths: the one the build uses and the portable one (the same here when the library has no to_chars).
struct Path {
    const char* name;
    std::string (*text)(float);
    bool (*readFloat)(std::string_view, float&);
    bool (*readDouble)(std::string_view, double&);
};
// readNumber is named twice per row: the type of the member being filled picks the float or the
// double overload.
const Path kPaths[] = {
    {"build", engine::floatText, engine::readNumber, engine::readNumber},
    {"portable", engine::portable::floatText, engine::portable::readNumber, engine::portable::readNumber},
};

// The shorter of fixed and exponent form wins: 1e10 takes 5 characters as "1e+10" but 11 written
// out, while 100 takes 3 against 5 for "1e+02".
TEST(NumberText, WritesTheShortestTextTheStoredFilesHold) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.f, "0"},
        {-0.f, "-0"},
        {1.f, "1"},
        {0.1f, "0.1"},
        {0.3f, "0.3"},
        {-2.5f, "-2.5"},
        {100.f, "100"},
        {0.001f, "0.001"},  // a tie between the two forms keeps the fixed one
        {1.5e-5f, "1.5e-05"},
        {1e10f, "1e+10"},
        {123456.7f, "123456.7"},
        {16777216.f, "16777216"},
        {1.f / 3.f, "0.33333334"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::min(), "1.1754944e-38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {std::numeric_limits<float>::infinity(), "inf"},
        {-std::numeric_limits<float>::infinity(), "-inf"},
        {std::numeric_limits<float>::quiet_NaN(), "nan"},
    };
    for (const Path& path : kPaths) {
        for (const auto& c : cases) {
            EXPECT_EQ(path.text(c.value), c.text) << path.name << " path";
        }
    }
}

// Every power of two (where the interval that reads back as the float is lopsided) and a spread of other bit
// patterns: the portable text is the library's, and reads back exactly through both readers.
TEST(NumberText, ThePortableTextIsTheLibrarysAndRoundTrips) {
    std::vector<float> values;
    // Exponent field 0 holds zero and the subnormals, 255 infinity and NaN, so 1 to 254 gives the
    // normal powers of two.
    for (std::uint32_t exponent = 1; exponent < 255; ++exponent) {
        // Adding -1 wraps in unsigned arithmetic and so steps down one bit pattern. At exponent 1
        // that gives 0x007fffff, the largest subnormal.
        for (const std::int32_t step : {-1, 0, 1}) values.push_back(fromBits((exponent << 23) + step));
    }
    // 0x7f800000 is infinity, so the values stay finite. The odd stride varies the low mantissa
    // bits too, over about 130,000 patterns.
    for (std::uint64_t bits = 1; bits < 0x7f800000u; bits += 16381) values.push_back(fromBits(bits));
    for (const float v : values) {
        for (const float signed_v : {v, -v}) {
            const std::string text = engine::portable::floatText(signed_v);
            ASSERT_EQ(text, engine::floatText(signed_v));
            for (const Path& path : kPaths) {
                float back = 0.f;
                ASSERT_TRUE(path.readFloat(text, back)) << path.name << " path reads " << text;
                ASSERT_EQ(back, signed_v) << path.name << " path reads " << text;
            }
        }
    }
}

TEST(NumberText, ReadsOnlyAWholeNumberInRange) {
    const struct {
        const char* text;
        bool asFloat;
        bool asDouble;
        double value;
    } cases[] = {
        {"1.5", true, true, 1.5},      {"-2e3", true, true, -2000},
        {"2E-3", true, true, 0.002},   {".5", true, true, 0.5},
        {"5.", true, true, 5},         {"007", true, true, 7},
        {"inf", true, true, HUGE_VAL}, {"-Infinity", true, true, -HUGE_VAL},
        {"1e50", false, true, 1e50},  // beyond a float
        {"1e400", false, false, 0},    {"1e-400", false, false, 0},
        {"", false, false, 0},         {"-", false, false, 0},
        {".", false, false, 0},        {"+1", false, false, 0},
        {" 1", false, false, 0},       {"1 ", false, false, 0},
        {"1e", false, false, 0},       {"1e+", false, false, 0},
        {"0x10", false, false, 0},     {"1,5", false, false, 0},
        {"--1", false, false, 0},      {"infinit", false, false, 0},
    };
    for (const Path& path : kPaths) {
        for (const auto& c : cases) {
            // 42 is a marker: a refused read must leave the caller's variable as it was.
            float f = 42.f;
            double d = 42.0;
            EXPECT_EQ(path.readFloat(c.text, f), c.asFloat)
                << path.name << " path, float, \"" << c.text << '"';
            EXPECT_EQ(path.readDouble(c.text, d), c.asDouble)
                << path.name << " path, double, \"" << c.text << '"';
            // The cast runs only for rows a float can hold; for 1e50 it would be out of range,
            // which is undefined.
            EXPECT_EQ(f, c.asFloat ? static_cast<float>(c.value) : 42.f)
                << path.name << " \"" << c.text << '"';
            EXPECT_EQ(d, c.asDouble ? c.value : 42.0) << path.name << " \"" << c.text << '"';
        }
        // NaN is unequal even to itself, so it can't be a row in the table compared above.
        double nan = 0.0;
        EXPECT_TRUE(path.readDouble("nan", nan) && std::isnan(nan)) << path.name;
    }
}

}  // namespace
