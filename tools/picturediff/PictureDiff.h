#pragma once
// How far two pictures of one scene drawn by two renderers are apart, and whether that is within
// the tolerance the GLES and software backends are held to.
//
// Linear sampling (GLES) and nearest sampling (the software backend) of a picture at a fraction of a
// pixel, or scaled, give a pixel between the texels around it; a picture drawn wrong (a wrong blend,
// upside down, a clip left out) gives colours that are nowhere near. So a pixel's difference is how
// far each channel lies outside the range of that channel over the other picture's 3 × 3 pixels
// around it, the larger of both ways and of the four channels (0..255). Two pictures match when
//   - at most kMaxStrongShare of the pixels are off by more than kStrong, and
//   - the mean difference is at most kMaxMean, and
//   - no kBlock × kBlock block has more than kMaxBlockShare of its pixels off by more than kStrong
//     (a region drawn wrong, however small against the whole picture).
// Over every screen and scene of the walkthroughs, at 768 × 1024 and 1080 × 1920, right pictures
// come to a mean of at most 0.25, 0.16 % strong pixels and 15 % in the worst block; the limits are
// some three times that. A wrong blend, a picture upside down or a clip left out exceed them many
// times over (tests/engine/gles/SamePicturesToleranceTest.cpp).

#include "engine/render/Image.h"

#include <string>

namespace picturediff {

constexpr int kStrong = 24;
constexpr double kMaxStrongShare = 0.005;
constexpr double kMaxMean = 1.0;
constexpr int kBlock = 16;
constexpr double kMaxBlockShare = 0.4;

struct Difference {
    bool comparable = false; // same size
    double mean = 0;         // mean per-pixel difference
    double strongShare = 0;  // share of pixels off by more than kStrong
    double worstBlockShare = 0;
    int worstBlockX = 0, worstBlockY = 0; // its top-left pixel
    int largest = 0;                      // the largest per-pixel difference
    bool withinTolerance() const;
    std::string describe() const;
};

// `map`, when given, gets a picture of where they differ: `a` faded to grey, pixels off by more
// than kStrong in red.
Difference compare(const engine::Image& a, const engine::Image& b, engine::Image* map = nullptr);

} // namespace picturediff
