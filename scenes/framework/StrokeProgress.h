#pragma once
// Progress of a stroke drawn along a line: how far (in whole percent) the finger has gone from a
// reference x, by the device class's reference and divisor. Tall phones and other screens write
// their reference in design x (times sx); the 320 × 480 screen has an absolute one.

namespace treatment {

struct StrokeRule {
    float tallReference, tallDivisor;   // isIphone5; reference × sx
    float smallReference, smallDivisor; // a 320 × 480 screen; reference as it is
    float reference, divisor;           // every other screen; reference × sx
};

// The director's frame is exactly 320 × 480 pixels.
bool isSmallScreen();

// truncate(truncate(|x − reference|) / divisor) with the device class's pair.
int strokeProgress(float touchX, const StrokeRule& rule);

} // namespace treatment
