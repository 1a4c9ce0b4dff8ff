/*
 * Writes floating-point values as short text and reads them back, in two ways: one on to_chars and
 * from_chars, one on printf and strtod. A macro picks which of them shortestText and parseNumber
 * use, while the portable one is compiled in every build. The portable writer finds the digits
 * first, then lays them out both plain and scientific and keeps the shorter.
 */
#include "engine/base/NumberText.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

// libc++ before 17 (the browser build's) has no floating-point to_chars or from_chars.
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 170000
#define VELMORA_NO_FLOAT_CHARCONV 1
#endif

namespace engine {
namespace {

template <class T> T readBack(const char* text);
// Parses in the type's own precision: going through double could round a float twice.
template <> float readBack<float>(const char* text) {
    return std::strtof(text, nullptr);
}
template <> double readBack<double>(const char* text) {
    return std::strtod(text, nullptr);
}

// The fewest significant digits that read back as `v`, then to_chars' choice: plain decimal or
// scientific, whichever is shorter (plain on a tie).
template <class T> std::string shortestPortable(T v, int maxDigits) {
    // NaN, infinity and zero leave early, since the digit search and layout below work on finite,
    // nonzero values; NaN would never compare equal to its read-back.
    if (std::isnan(v)) return std::signbit(v) ? "-nan" : "nan";
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
    if (v == 0) return std::signbit(v) ? "-0" : "0";
    char buf[64];
    for (int digits = 1; digits <= maxDigits; ++digits) {
        // One digit stands before the point, so the precision is digits - 1. For 0.1f the first
        // try, 1e-01, already reads back equal; 9 digits suffice for a float and 17 for a double.
        std::snprintf(buf, sizeof buf, "%.*e", digits - 1, static_cast<double>(v));
        if (readBack<T>(buf) == v) break;
    }
    const std::string sci = buf; // [-]d[.ddd]e±XX
    const bool negative = sci[0] == '-';
    const size_t e = sci.find('e');
    std::string mantissa;
    for (size_t i = negative ? 1 : 0; i < e; ++i)
        if (sci[i] != '.') mantissa += sci[i];
    const int exponent = std::atoi(sci.c_str() + e + 1);

    std::string scientific = negative ? "-" : "";
    scientific += mantissa[0];
    if (mantissa.size() > 1) scientific += "." + mantissa.substr(1);
    char exp[16];
    std::snprintf(exp, sizeof exp, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    scientific += exp;

    std::string plain = negative ? "-" : "";
    const int n = static_cast<int>(mantissa.size());
    if (exponent < 0) {
        // For 0.00015 the mantissa is 15 and the exponent -4, so three zeros follow the point.
        // Both forms then take 7 characters, and the tie goes to plain.
        plain += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + mantissa;
    } else if (n <= exponent + 1) {
        // A whole number: to_chars writes it exactly (as long as the shortest form, and closer).
        char whole[400];
        // The sign is already in plain, hence fabs. The largest double has 309 digits, which fit.
        std::snprintf(whole, sizeof whole, "%.0f", std::fabs(static_cast<double>(v)));
        plain += whole;
    } else {
        // 12.5 has mantissa 125 and exponent 1, so two digits go before the point.
        plain += mantissa.substr(0, static_cast<size_t>(exponent + 1)) + "." +
                 mantissa.substr(static_cast<size_t>(exponent + 1));
    }
    return plain.size() <= scientific.size() ? plain : scientific;
}

#ifndef VELMORA_NO_FLOAT_CHARCONV
template <class T> std::string shortestStandard(T v) {
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("nan");
}
#endif

} // namespace

std::string shortestTextPortable(float v) {
    return shortestPortable(v, 9);
}
std::string shortestTextPortable(double v) {
    return shortestPortable(v, 17);
}

bool parseNumberPortable(std::string_view text, double& out) {
    if (text.empty() || text.size() > 400) return false;
    // strtod would skip leading blanks and accept a plus sign, which from_chars refuses.
    const char first = text[0];
    if (first == '+' || first == ' ' || first == '\t' || first == '\n' || first == '\r' || first == '\f' ||
        first == '\v')
        return false;
    for (char c : text)
        if (c == 'x' || c == 'X' || c == 'p' || c == 'P') return false;
    const std::string copy(text);
    char* end = nullptr;
    // strtod leaves errno alone on success, so an older ERANGE would otherwise look like a failure
    // here.
    errno = 0;
    const double v = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return false;
    // Out of range, as from_chars reports it (overflow; underflow to zero or denormals).
    if (errno == ERANGE) return false;
    out = v;
    return true;
}

#ifdef VELMORA_NO_FLOAT_CHARCONV
std::string shortestText(float v) {
    return shortestTextPortable(v);
}
std::string shortestText(double v) {
    return shortestTextPortable(v);
}
bool parseNumber(std::string_view text, double& out) {
    return parseNumberPortable(text, out);
}
#else
std::string shortestText(float v) {
    return shortestStandard(v);
}
std::string shortestText(double v) {
    return shortestStandard(v);
}
bool parseNumber(std::string_view text, double& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars is content with a numeric prefix, so the end check is what refuses 12px.
    return ec == std::errc() && end == text.data() + text.size();
}
#endif

} // namespace engine
