#include "app/DecimalText.h"

#include <charconv>
#include <cstring>
#include <system_error>

std::optional<int> parseDecimalInt(const char* text) {
    if (text == nullptr) return std::nullopt;
    const char* first = text;
    const char* last = text + std::strlen(text);
    // from_chars takes '-' but not '+'; a lone sign has no digits and fails below.
    if (first != last && *first == '+') {
        ++first;
        if (first != last && *first == '-') return std::nullopt;
    }
    int value = 0;
    auto [end, ec] = std::from_chars(first, last, value, 10);
    if (ec != std::errc() || end != last) return std::nullopt;
    return value;
}
