#pragma once
// Numbers as text for the stored files (settings, particle files): the shortest text that reads back as
// exactly the same float, and a strict reader of a whole decimal number. Where the standard library has
// floating-point to_chars and from_chars they do the work; elsewhere (libc++ 14, the web build) the portable
// path below gives the same text, chosen at compile time. Both are always built, so the native tests hold one
// against the other.
#include <string>
#include <string_view>

namespace engine {

// The shortest decimal text that reads back as exactly v: "0.1", "1e+10", "-0", "inf", "nan".
std::string floatText(float v);
// A whole decimal number ("-1.5", "2e-3", "inf"; no leading '+' or space, nothing after it). False, and out
// untouched, for anything else or a value out of the type's range.
bool readNumber(std::string_view text, float& out);
bool readNumber(std::string_view text, double& out);

namespace portable {
std::string floatText(float v);
bool readNumber(std::string_view text, float& out);
bool readNumber(std::string_view text, double& out);
}  // namespace portable

}  // namespace engine
