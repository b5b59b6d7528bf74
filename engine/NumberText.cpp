#include "engine/NumberText.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <system_error>

// Floating-point to_chars and from_chars arrived late in some standard libraries (libc++ 14 has neither).
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define ZB_STD_FLOAT_CHARS 1
#else
#define ZB_STD_FLOAT_CHARS 0
#endif

namespace engine {
namespace portable {
namespace {

// M x 10^q, the shortest digits of a, as its shortest text: the fixed form unless the exponent form is
// shorter (a tie keeps the fixed). A fixed whole number is written exactly, as printf's %f would: 67108872,
// never the 67108870 that the shortest digits padded with zeros would give.
std::string decimalText(bool negative, float a, std::uint64_t m, int q) {
    std::string digits = std::to_string(m);
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
        ++q;
    }
    const int n = static_cast<int>(digits.size());
    const int e = q + n - 1;  // the exponent of the first digit
    std::string fixed;
    if (q >= 0) {
        char whole[48];
        std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(a));
        fixed = whole;
    } else if (e >= 0) {
        fixed =
            digits.substr(0, static_cast<size_t>(e + 1)) + "." + digits.substr(static_cast<size_t>(e + 1));
    } else {
        fixed = "0." + std::string(static_cast<size_t>(-e - 1), '0') + digits;
    }
    std::string scientific = digits.substr(0, 1);
    if (n > 1) scientific += "." + digits.substr(1);
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "e%c%02d", e < 0 ? '-' : '+', e < 0 ? -e : e);
    scientific += exponent;
    const std::string& shortest = fixed.size() <= scientific.size() ? fixed : scientific;
    return negative ? "-" + shortest : shortest;
}

bool readsBackAs(std::uint64_t m, int q, float v) {
    char text[48];
    std::snprintf(text, sizeof text, "%llue%d", static_cast<unsigned long long>(m), q);
    return std::strtof(text, nullptr) == v;
}

// The grammar the standard reader takes in its general format: [-] digits [. digits] [e [+-] digits], or
// [-] inf / infinity / nan / nan(chars), the words in any case. At least one digit in the mantissa.
bool isDecimalNumber(std::string_view s) {
    size_t i = 0;
    if (i < s.size() && s[i] == '-') ++i;
    const auto word = [&](std::string_view w) {
        if (s.size() - i < w.size()) return false;
        for (size_t k = 0; k < w.size(); ++k) {
            if ((s[i + k] | 0x20) != w[k]) return false;
        }
        i += w.size();
        return true;
    };
    if (word("infinity") || word("inf")) return i == s.size();
    if (word("nan")) {
        if (i == s.size()) return true;
        if (s[i] != '(' || s.back() != ')') return false;
        for (size_t k = i + 1; k + 1 < s.size(); ++k) {
            const char c = s[k];
            if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
        }
        return true;
    }
    const auto digits = [&] {
        const size_t from = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
        return i - from;
    };
    size_t mantissa = digits();
    if (i < s.size() && s[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        if (digits() == 0) return false;
    }
    return i == s.size();
}

template <class T>
bool readPortable(std::string_view text, T& out) {
    if (!isDecimalNumber(text)) return false;
    const std::string copy(text);
    errno = 0;
    char* end = nullptr;
    T value;
    if constexpr (sizeof(T) == sizeof(float)) {
        value = std::strtof(copy.c_str(), &end);
    } else {
        value = std::strtod(copy.c_str(), &end);
    }
    // A value too large for the type, or so small that it reads as zero, is out of range.
    if (end != copy.c_str() + copy.size() || (errno == ERANGE && (std::isinf(value) || value == 0)))
        return false;
    out = value;
    return true;
}

}  // namespace

std::string floatText(float v) {
    if (std::isnan(v)) return std::signbit(v) ? "-nan" : "nan";
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
    const bool negative = std::signbit(v);
    if (v == 0.f) return negative ? "-0" : "0";
    const float a = std::fabs(v);
    // The fewest significant digits that read back as v: at each count the nearest decimal first, then its
    // neighbours (at a power of two the interval that rounds to v is lopsided, and the nearest may miss it).
    for (int precision = 1;; ++precision) {
        char text[48];
        std::snprintf(text, sizeof text, "%.*e", precision - 1, static_cast<double>(a));
        std::uint64_t m = 0;
        const char* p = text;
        for (; *p != 'e'; ++p) {
            if (*p != '.') m = m * 10 + static_cast<std::uint64_t>(*p - '0');
        }
        const int q = std::atoi(p + 1) - (precision - 1);
        for (const std::uint64_t candidate : {m, m - 1, m + 1}) {
            if (candidate > 0 && readsBackAs(candidate, q, a)) return decimalText(negative, a, candidate, q);
        }
    }
}

bool readNumber(std::string_view text, float& out) {
    return readPortable(text, out);
}
bool readNumber(std::string_view text, double& out) {
    return readPortable(text, out);
}

}  // namespace portable

#if ZB_STD_FLOAT_CHARS
std::string floatText(float v) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}

namespace {
template <class T>
bool readStandard(std::string_view text, T& out) {
    if (text.empty()) return false;
    T value;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}
}  // namespace

bool readNumber(std::string_view text, float& out) {
    return readStandard(text, out);
}
bool readNumber(std::string_view text, double& out) {
    return readStandard(text, out);
}
#else
std::string floatText(float v) {
    return portable::floatText(v);
}
bool readNumber(std::string_view text, float& out) {
    return portable::readNumber(text, out);
}
bool readNumber(std::string_view text, double& out) {
    return portable::readNumber(text, out);
}
#endif

}  // namespace engine
