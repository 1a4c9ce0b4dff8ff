/*
 * Sorts a window size into a layout class by exact lookup in two tables of portrait sizes, then by
 * coarse limits. needsUniformFit builds on that result and compares the shape with 3:4 only for
 * sizes that got no flag.
 */
#include "shared/DeviceClass.h"

#include <cmath>

namespace {

struct PixelSize {
    int w, h;
};

constexpr PixelSize kSmallPhones[] = {{320, 480}, {640, 960}};
constexpr PixelSize kTallPhones[] = {{320, 568}, {640, 1136}, {750, 1334}, {1242, 2208}};

constexpr int kTallPhoneBottomRoom = 44;

template <class List> bool matches(const List& list, int w, int h) {
    for (const PixelSize& s : list)
        if (s.w == w && s.h == h) return true;
    return false;
}

} // namespace

DeviceClass classifyDevice(int width, int height) {
    DeviceClass c;
    if (width <= height) {
        // The tables must come before the limits: 750 x 1334 is over 1000 high and would otherwise
        // end up with no flag.
        if (matches(kSmallPhones, width, height)) {
            c.isIphone = true;
        } else if (matches(kTallPhones, width, height)) {
            c.isIphone5 = true;
            c.i5Height = kTallPhoneBottomRoom;
        } else if (width == 1536 || height == 2048) {
            // tablet class: no flag
        } else if (width > 1000 || height > 1000) {
            // large screens: no flag
        } else {
            c.isIphone = true;
        }
    } else {
        // Landscape sizes are the portrait sizes turned; the bottom room is a portrait-only rule.
        if (matches(kSmallPhones, height, width))
            c.isIphone = true;
        else if (matches(kTallPhones, height, width))
            c.isIphone5 = true;
    }
    return c;
}

bool needsUniformFit(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    const DeviceClass c = classifyDevice(width, height);
    if (c.isIphone || c.isIphone5) return false;
    constexpr double kTabletShape = 3.0 / 4.0, kTolerance = 0.05;
    const double shape = static_cast<double>(width) / static_cast<double>(height);
    // The deviation is relative: 800 x 1280 gives 0.625 / 0.75 = 0.83, which is 17 % off, so true;
    // 768 x 1024 gives exactly 1, so false.
    return std::fabs(shape / kTabletShape - 1.0) > kTolerance;
}
