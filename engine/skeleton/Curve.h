#pragma once
// Interpolation between two keyframes of one value component.

namespace engine {

struct Curve {
    enum class Kind { Linear, Stepped, Bezier };
    Kind kind = Kind::Linear;
    // Bezier control points in absolute units: time in seconds, value in the value's own units
    // (normalised curves are converted when read, once both keyframes are known).
    float cx1 = 0, cy1 = 0, cx2 = 0, cy2 = 0;

    // The value at `time`, between key (t0, v0) and key (t1, v1).
    float evaluate(float time, float t0, float v0, float t1, float v1) const;

    static Curve linear() { return {}; }
    static Curve stepped() { return {Kind::Stepped}; }
    static Curve bezier(float cx1, float cy1, float cx2, float cy2) {
        return {Kind::Bezier, cx1, cy1, cx2, cy2};
    }
    // From control points normalised 0–1 in time and in value.
    static Curve normalisedBezier(float nx1, float ny1, float nx2, float ny2, float t0, float v0, float t1,
                                  float v1);
};

} // namespace engine
