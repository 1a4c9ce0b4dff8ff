#pragma once
// Game time, advanced only by the frame delta the host passes in (real or virtual).
// Microsecond ticks in 64 bits: monotonic and never wraps within any run.

#include <cstdint>

namespace engine {

class Clock {
public:
    // Negative or non-finite deltas are ignored, so time never goes back.
    void advance(double seconds) {
        if (!(seconds > 0) || seconds > 1e9) return;
        micros_ += static_cast<int64_t>(seconds * 1e6 + 0.5);
    }
    int64_t nowMillis() const { return micros_ / 1000; }
    int64_t nowMicros() const { return micros_; }
    double nowSeconds() const { return static_cast<double>(micros_) / 1e6; }

private:
    int64_t micros_ = 0;
};

} // namespace engine
