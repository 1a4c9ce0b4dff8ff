#include "engine/skeleton/Curve.h"

#include <algorithm>

namespace engine {

namespace {
float cubic(float s, float p0, float p1, float p2, float p3) {
    float u = 1 - s;
    return u * u * u * p0 + 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s * p3;
}
} // namespace

float Curve::evaluate(float time, float t0, float v0, float t1, float v1) const {
    if (t1 <= t0) return v1;
    switch (kind) {
    case Kind::Stepped:
        return v0;
    case Kind::Linear:
        return v0 + (v1 - v0) * (time - t0) / (t1 - t0);
    case Kind::Bezier:
        break;
    }
    // Control times outside the segment would make time go back; keep them inside.
    const float x1 = std::clamp(cx1, t0, t1), x2 = std::clamp(cx2, t0, t1);
    // x(s) is monotonic on [0, 1]: bisection finds the curve parameter for `time`.
    float lo = 0, hi = 1;
    for (int i = 0; i < 32; ++i) {
        float mid = (lo + hi) / 2;
        if (cubic(mid, t0, x1, x2, t1) < time)
            lo = mid;
        else
            hi = mid;
    }
    return cubic((lo + hi) / 2, v0, cy1, cy2, v1);
}

Curve Curve::normalisedBezier(float nx1, float ny1, float nx2, float ny2, float t0, float v0, float t1,
                              float v1) {
    return bezier(t0 + nx1 * (t1 - t0), v0 + ny1 * (v1 - v0), t0 + nx2 * (t1 - t0), v0 + ny2 * (v1 - v0));
}

} // namespace engine
