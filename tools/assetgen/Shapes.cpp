/*
 * Builds small shapes from pen paths in unit coordinates of the current frame. The functions
 * ending in _path leave a closed path for the caller to fill or stroke, while the others colour
 * their shape themselves. Several convert radii by the frame's smaller side to stay round in
 * stretched frames. axis_frame changes the pen and does not restore it, so callers need their own
 * push and pop around it.
 */
#include "tools/assetgen/Shapes.h"

#include <cmath>
#include <vector>

namespace assetgen {

void axis_frame(Pen& pen, Pt a, Pt b, double thickness) {
    // Length and angle are taken in pixels, because unit distances are distorted when the frame is
    // not square.
    Pt pa = pen.at(a.x, a.y), pb = pen.at(b.x, b.y);
    double length = std::hypot(pb.x - pa.x, pb.y - pa.y);
    double width = length * thickness;
    double angle = std::atan2(pb.y - pa.y, pb.x - pa.x) * 180 / M_PI;
    // The outline weight is carried over the re-framing, so lines match the surrounding drawing.
    double keep = pen.ol();
    // The band is laid out level from a, then turned about its left middle, which is a itself.
    // From (100, 100) to (100, 200) with thickness 0.2 it is 100 by 20 pixels at (100, 90), turned
    // by 90 degrees.
    pen.frame({pa.x, pa.y - width / 2, length, width});
    pen.rotate(0, 0.5, angle);
    pen.set_ol(keep);
}

void star_path(Pen& pen, double cu, double cv, double r_outer, double r_inner, int points, double turn_deg) {
    // Radii are in units of the frame's smaller side, so stars stay round in stretched frames.
    double scale = std::min(pen.px_w(), pen.px_h());
    // In a 200 by 100 frame ru is 0.5 and rv is 1, so a radius of 0.4 measures 40 pixels both
    // ways.
    double ru = scale / pen.px_w(), rv = scale / pen.px_h();
    for (int i = 0; i < points * 2; ++i) {
        // Tips and notches alternate: five points make ten corners, 36 degrees apart. The default
        // turn of -90 puts the first tip at the top, as v grows downwards.
        double r = (i % 2 == 0) ? r_outer : r_inner;
        double a = (turn_deg + i * 180.0 / points) * M_PI / 180;
        double u = cu + std::cos(a) * r * ru, v = cv + std::sin(a) * r * rv;
        if (i == 0) {
            cairo_new_sub_path(pen.cr());
            pen.move(u, v);
        } else {
            pen.line(u, v);
        }
    }
    pen.close();
}

// Runs from the bottom tip up the left lobe to the notch and back down the mirrored right lobe.
// The radius is not corrected for the frame's shape, so the heart stretches with it.
void heart_path(Pen& pen, double cu, double cv, double r) {
    pen.move(cu, cv + r * 0.9);
    pen.curve(cu - r * 1.4, cv + r * 0.1, cu - r * 0.9, cv - r * 1.1, cu, cv - r * 0.4);
    pen.curve(cu + r * 0.9, cv - r * 1.1, cu + r * 1.4, cv + r * 0.1, cu, cv + r * 0.9);
    pen.close();
}

void snowflake(Pen& pen, double cu, double cv, double r, const Color& c, double width_px) {
    double scale = std::min(pen.px_w(), pen.px_h());
    double ru = scale / pen.px_w(), rv = scale / pen.px_h();
    for (int i = 0; i < 6; ++i) {
        // Six arms 60 degrees apart, the first pointing up.
        double a = i * M_PI / 3 - M_PI / 2;
        double ex = std::cos(a), ey = std::sin(a);
        pen.move(cu, cv);
        pen.line(cu + ex * r * ru, cv + ey * r * rv);
        // Each arm carries two pairs of side twigs, at 55% and 80% of its length, leaning about 40
        // degrees off the arm. They join the same path, so one stroke draws the whole flake.
        for (double t : {0.55, 0.8}) {
            double bx = cu + ex * r * t * ru, by = cv + ey * r * t * rv;
            for (double side : {-1.0, 1.0}) {
                double b = a + side * 0.7;
                pen.move(bx, by);
                pen.line(bx + std::cos(b) * r * 0.3 * ru, by + std::sin(b) * r * 0.3 * rv);
            }
        }
    }
    pen.stroke(c, width_px);
}

// `arm` is half the thickness of a bar and `r` half its length, so arm must stay below r: 0.05 and
// 0.018 give bars 0.1 long and 0.036 thick.
void cross_path(Pen& pen, double cu, double cv, double r, double arm) {
    pen.poly({{cu - arm, cv - r},
              {cu + arm, cv - r},
              {cu + arm, cv - arm},
              {cu + r, cv - arm},
              {cu + r, cv + arm},
              {cu + arm, cv + arm},
              {cu + arm, cv + r},
              {cu - arm, cv + r},
              {cu - arm, cv + arm},
              {cu - r, cv + arm},
              {cu - r, cv - arm},
              {cu - arm, cv - arm}});
}

void sparkle(Pen& pen, double cu, double cv, double r, const Color& c) {
    // The small inner radius pinches the four-pointed star into thin rays.
    star_path(pen, cu, cv, r, r * 0.28, 4);
    pen.fill(c);
}

void smiley(Pen& pen, double cu, double cv, double r) {
    pen.ellipse(cu - r * 0.35, cv - r * 0.15, r * 0.1, r * 0.14);
    pen.ellipse(cu + r * 0.35, cv - r * 0.15, r * 0.1, r * 0.14);
    pen.fill(palette::outline);
    pen.move(cu - r * 0.4, cv + r * 0.2);
    // The control points lie 0.5 r below the centre, but the curve reaches just 0.425 r at its
    // middle.
    pen.curve(cu - r * 0.2, cv + r * 0.5, cu + r * 0.2, cv + r * 0.5, cu + r * 0.4, cv + r * 0.2);
    pen.stroke(palette::outline, std::max(1.5, pen.ol() * 1.1));
}

void soft_shadow(Pen& pen, double cu, double cv, double ru, double rv) {
    pen.push();
    Pt c = pen.at(cu, cv);
    double rx = ru * pen.px_w(), ry = rv * pen.px_h();
    cairo_t* cr = pen.cr();
    cairo_save(cr);
    // Drawing a unit circle under a scale of its own makes the round gradient elliptical. Dropping
    // the old transform means that just the centre follows the pen's rotation; the ellipse stays
    // level.
    cairo_identity_matrix(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_scale(cr, rx, ry);
    PatternPtr shade(cairo_pattern_create_radial(0, 0, 0, 0, 0, 1));
    cairo_pattern_add_color_stop_rgba(shade.get(), 0, 0.18, 0.14, 0.25, 0.28);
    cairo_pattern_add_color_stop_rgba(shade.get(), 0.6, 0.18, 0.14, 0.25, 0.16);
    cairo_pattern_add_color_stop_rgba(shade.get(), 1, 0.18, 0.14, 0.25, 0);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_set_source(cr, shade.get());
    cairo_fill(cr);
    cairo_restore(cr);
    pen.pop();
}

void puff(Pen& pen, double cu, double cv, double ru, double rv, const Color& c, int bumps) {
    const double kx = std::min(pen.px_w(), pen.px_h()) / pen.px_w();
    const double ky = std::min(pen.px_w(), pen.px_h()) / pen.px_h();
    struct Bump {
        double u, v, r;
    };
    std::vector<Bump> all;
    for (int i = 0; i < bumps; ++i) {
        // Slightly uneven bumps look like cotton rather than a flower.
        double a = 2 * M_PI * i / bumps + 0.3;
        // The factor runs between 0.7 and 1, and the sine of the index gives the same puff on
        // every run.
        double wobble = 0.85 + 0.15 * std::sin(i * 2.7);
        all.push_back({cu + std::cos(a) * ru * 0.62 * kx, cv + std::sin(a) * rv * 0.62 * ky,
                       0.42 * std::min(ru, rv) * wobble});
    }
    all.push_back({cu, cv, 0.68 * std::min(ru, rv)});
    // Bump radii are stored against the smaller radius and stretched here: ru 0.4 with rv 0.2
    // makes each bump twice as wide as it is high in pixels.
    const double sx = kx * ru / std::min(ru, rv), sy = ky * rv / std::min(ru, rv);
    auto bumpsPath = [&](double shrink, double lift) {
        for (const Bump& b : all) {
            // Without a new sub-path, a line would join each ellipse to the one before.
            cairo_new_sub_path(pen.cr());
            pen.ellipse(b.u, b.v - lift, b.r * sx * 0.9 * shrink, b.r * sy * 0.9 * shrink);
        }
    };
    // The order of the passes matters. The first gives the outline, the second covers the lines
    // left between bumps, and the third, smaller and lifted, leaves the second showing as a rim
    // below.
    bumpsPath(1, 0);
    pen.paint(c);
    bumpsPath(1, 0);
    pen.fill(c.mix(Color::hex("#c7dcee"), 0.7)); // the cool shade left at the lower edges
    bumpsPath(0.86, 0.07 * rv * ky);
    pen.fill(c);
    pen.ellipse(cu - 0.22 * ru * kx, cv - 0.32 * rv * ky, ru * 0.26 * kx, rv * 0.16 * ky);
    pen.fill(palette::white.with_alpha(0.9));
    // A few fibres at the rim.
    for (int i = 0; i < 3; ++i) {
        // The three fibres start at 36, 147.6 and 259.2 degrees, spread unevenly around the core.
        double a = 2 * M_PI * (i * 0.31 + 0.1);
        double u = cu + std::cos(a) * ru * 0.45 * kx, v = cv + std::sin(a) * rv * 0.45 * ky;
        pen.move(u, v);
        pen.curve(u + 0.04 * kx * ru, v - 0.05 * ky * rv, u + 0.09 * kx * ru, v + 0.02 * ky * rv,
                  u + 0.13 * kx * ru, v - 0.03 * ky * rv);
    }
    pen.stroke(Color::hex("#b9cfe0"), std::max(1.2, pen.ol() * 0.45));
}

} // namespace assetgen
