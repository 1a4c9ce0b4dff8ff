#pragma once
// Numbers as text, the same in every build: the shortest text that reads back as the same value
// (std::to_chars' plain form), and reading a whole text as a number (std::from_chars' general form).
// The browser's standard library has neither for floating point, so there they are built on printf
// and strtod with the same results.

#include <string>
#include <string_view>

namespace engine {

std::string shortestText(float v);
std::string shortestText(double v);

// The whole text must be the number: no blanks, no '+', no hex; false when it is not, or out of range.
bool parseNumber(std::string_view text, double& out);

// The printf-based forms, which the builds without floating-point to_chars/from_chars use. Public so
// that the native tests can hold them to the standard library's results.
std::string shortestTextPortable(float v);
std::string shortestTextPortable(double v);
bool parseNumberPortable(std::string_view text, double& out);

} // namespace engine
