/*
 * Measures how far two pictures of equal size differ while forgiving shifts of up to one pixel,
 * then judges the result against fixed limits. Each pixel is searched for in the other picture's
 * neighbourhood, in both directions, and its difference feeds a running mean, a count of strong
 * pixels and a count per block. The counts become shares once the scan is over, and the verdict
 * and the printed text read only those figures.
 */
#include "tools/picturediff/PictureDiff.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace picturediff {
namespace {

// How far pixel `at` of `a` lies outside the channel ranges of `b` over the 3 × 3 pixels around (x, y).
int outside(const engine::Image& a, const engine::Image& b, int x, int y, size_t at) {
    // Starts as an empty range, lowest at 255 and highest at 0, so the first neighbour sets both
    // ends.
    int lo[4] = {255, 255, 255, 255}, hi[4] = {0, 0, 0, 0};
    // Clamped to the picture, so a corner pixel is held against four neighbours instead of nine.
    for (int ny = std::max(0, y - 1); ny <= std::min(b.height - 1, y + 1); ++ny)
        for (int nx = std::max(0, x - 1); nx <= std::min(b.width - 1, x + 1); ++nx) {
            const size_t n =
                (static_cast<size_t>(ny) * static_cast<size_t>(b.width) + static_cast<size_t>(nx)) * 4;
            for (size_t c = 0; c < 4; ++c) {
                lo[c] = std::min<int>(lo[c], b.rgba[n + c]);
                hi[c] = std::max<int>(hi[c], b.rgba[n + c]);
            }
        }
    int most = 0;
    for (size_t c = 0; c < 4; ++c) {
        const int v = a.rgba[at + c];
        // At most one of the two distances is positive. With a range of 100 to 120, a value of 130
        // gives -30 and 10, so 10 counts; a value inside gives none above zero and leaves the
        // result alone.
        most = std::max({most, lo[c] - v, v - hi[c]});
    }
    return most;
}

} // namespace

bool Difference::withinTolerance() const {
    // The size check is needed: pictures that were not compared keep zeros in every figure, which
    // would pass all the limits. A figure equal to its limit still passes.
    return comparable && mean <= kMaxMean && strongShare <= kMaxStrongShare &&
           worstBlockShare <= kMaxBlockShare;
}

std::string Difference::describe() const {
    if (!comparable) return "pictures of different sizes";
    char text[240];
    std::snprintf(text, sizeof text,
                  "mean %.3f (at most %.1f), %.4f %% of pixels off by more than %d (at most %.2f %%), worst "
                  "%dx%d block at (%d, %d) %.0f %% off (at most %.0f %%), largest %d",
                  mean, kMaxMean, strongShare * 100, kStrong, kMaxStrongShare * 100, kBlock, kBlock,
                  worstBlockX, worstBlockY, worstBlockShare * 100, kMaxBlockShare * 100, largest);
    return text;
}

Difference compare(const engine::Image& a, const engine::Image& b, engine::Image* map) {
    Difference d;
    // Returns before the map is touched, so the caller's image stays as it was.
    if (a.width != b.width || a.height != b.height || a.width <= 0 || a.height <= 0) return d;
    d.comparable = true;
    // Rounded up so the edges are covered: a width of 100 gives 7 blocks, the last 4 pixels wide.
    const int blocksX = (a.width + kBlock - 1) / kBlock, blocksY = (a.height + kBlock - 1) / kBlock;
    std::vector<int> strongInBlock(static_cast<size_t>(blocksX) * static_cast<size_t>(blocksY), 0);
    if (map) *map = engine::Image(a.width, a.height);
    double sum = 0;
    long strong = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const size_t at =
                (static_cast<size_t>(y) * static_cast<size_t>(a.width) + static_cast<size_t>(x)) * 4;
            // A pixel lies in its own neighbourhood: equal ones need no search.
            const bool same = std::memcmp(&a.rgba[at], &b.rgba[at], 4) == 0;
            // One direction can miss a difference. For a lone white pixel of a on black b, b's
            // black lies within a's range there and gives 0, while a's white lies 255 outside b's.
            const int most = same ? 0 : std::max(outside(a, b, x, y, at), outside(b, a, x, y, at));
            sum += most;
            if (map) {
                // The sum of three channels is at most 765, which adds at most 95, so grey runs
                // from 160 to 255 and fits a byte.
                const auto grey =
                    static_cast<uint8_t>(160 + (a.rgba[at] + a.rgba[at + 1] + a.rgba[at + 2]) / 8);
                map->setPixel(x, y,
                              most > kStrong ? engine::Color4B{255, 0, 0, 255}
                                             : engine::Color4B{grey, grey, grey, 255});
            }
            d.largest = std::max(d.largest, most);
            if (most > kStrong) {
                ++strong;
                ++strongInBlock[static_cast<size_t>(y / kBlock) * static_cast<size_t>(blocksX) +
                                static_cast<size_t>(x / kBlock)];
            }
        }
    const double pixels = static_cast<double>(a.width) * a.height;
    d.mean = sum / pixels;
    d.strongShare = static_cast<double>(strong) / pixels;
    for (int by = 0; by < blocksY; ++by)
        for (int bx = 0; bx < blocksX; ++bx) {
            // Edge blocks are divided by their real area: 32 strong pixels in a block of 4 by 16
            // make 50 %, not 12.5 %.
            const int w = std::min(kBlock, a.width - bx * kBlock),
                      h = std::min(kBlock, a.height - by * kBlock);
            const double share = strongInBlock[static_cast<size_t>(by) * static_cast<size_t>(blocksX) +
                                               static_cast<size_t>(bx)] /
                                 static_cast<double>(w * h);
            // Strictly greater, so the first of equal blocks in row order is kept.
            if (share > d.worstBlockShare) {
                d.worstBlockShare = share;
                d.worstBlockX = bx * kBlock;
                d.worstBlockY = by * kBlock;
            }
        }
    return d;
}

} // namespace picturediff
