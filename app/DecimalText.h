#pragma once
// Strict decimal-integer parsing for text that arrives from outside (the host shell's callbacks).

#include <optional>

// An optional '-' or '+' then one or more ASCII digits, nothing else (no spaces), in 32-bit signed
// range. Null, empty, non-decimal and out-of-range text give nothing.
std::optional<int> parseDecimalInt(const char* text);
