// Full-screen backgrounds: the clinic room, the title's sky, village and snow, the level map, the
// intro backdrop, the splash and the board's popup backdrop.

#include "tools/assetgen/Recipes.h"
#include "tools/assetgen/Shapes.h"

#include <cmath>

namespace assetgen {

namespace {

using namespace palette;

double rnd(unsigned& seed) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) / double(1 << 24);
}

void flakes(Pen& pen, unsigned seed, int count, double size, const Color& c) {
    double width = std::max(1.5, pen.px_w() * 0.0025);
    for (int i = 0; i < count; ++i) {
        double u = rnd(seed), v = rnd(seed), r = size * (0.5 + rnd(seed));
        snowflake(pen, u, v, r, c, width);
    }
}

void hills(Pen& pen, double v, double amp, const Color& c, double phase) {
    // The snow runs past the picture's sides and bottom so that only the ridge is outlined: where
    // the picture ends inside a wider screen, no line marks its edge.
    auto ridge = [&](double u) {
        return v - amp * std::sin(u * 6.0 + phase) - amp * 0.5 * std::sin(u * 13.0 + phase * 2);
    };
    pen.move(-0.05, 1.05);
    pen.line(-0.05, ridge(-0.05));
    for (int i = 0; i <= 26; ++i) {
        double u = -0.05 + i * (1.1 / 26);
        pen.line(u, ridge(u));
    }
    pen.line(1.05, 1.05);
    pen.close();
    pen.paint(c, 0.8);
}

void room(Pen& pen, const Params& p) {
    // "band": the part of the picture [top, bottom] that holds the room as drawn at full size; the
    // wall goes on above it and the floor below, for a picture that one screen shows scaled up and
    // another unscaled and squeezed.
    std::vector<double> band = p.nums("band");
    double top = 0, bottom = 1;
    pen.push();
    if (band.size() == 2 && band[1] > band[0]) {
        pen.sub(0, band[0], 1, band[1] - band[0]);
        top = -band[0] / (band[1] - band[0]);
        bottom = (1 - band[0]) / (band[1] - band[0]);
    }
    pen.rect(0, top, 1, 0.82 - top);
    pen.fill_linear(p.color("wall", Color::hex("#d9f1ff")), Color::hex("#b7e3fb"), 0, 0.82);
    // Wallpaper of faint snowflakes.
    flakes(pen, 7, 28, 0.025, white.with_alpha(0.7));
    // A window with a snowy night outside.
    pen.round_rect(0.08, 0.06, 0.3, 0.24, 10);
    pen.paint(wood.lighter(0.3), 1.2);
    pen.rect(0.1, 0.075, 0.26, 0.21);
    pen.fill_linear(Color::hex("#3b5ea8"), Color::hex("#8ec5ff"), 0.075, 0.285);
    hills(pen, 0.26, 0.01, white, 1.0);
    pen.rect(0.1, 0.075, 0.26, 0.21);
    pen.outline();
    pen.move(0.23, 0.075);
    pen.line(0.23, 0.285);
    pen.move(0.1, 0.18);
    pen.line(0.36, 0.18);
    pen.stroke(wood.lighter(0.3), std::max(4.0, pen.px_w() * 0.01));
    // A first-aid cabinet on the right.
    pen.round_rect(0.7, 0.08, 0.2, 0.16, 10);
    pen.paint(white, 1.2);
    cross_path(pen, 0.8, 0.16, 0.045, 0.015);
    pen.fill(red);
    // Floor.
    pen.rect(0, 0.82, 1, bottom - 0.82);
    pen.paint(Color::hex("#9ad7f3"), 0.8);
    const double slant = -0.06 / 0.18 * (bottom - 0.82);
    for (int i = 0; i < 8; ++i) {
        pen.move(i / 7.0, 0.82);
        pen.line(i / 7.0 + slant, bottom);
    }
    pen.stroke(Color::hex("#7cc4e8"), 2);
    pen.pop();
}

void sky_backdrop(Pen& pen, const Params& p) {
    pen.rect(0, 0, 1, 1);
    pen.fill_linear(p.color("top", Color::hex("#5aa9f5")), p.color("bottom", Color::hex("#d8f3ff")));
    // Soft aurora ribbons.
    for (int i = 0; i < 3; ++i) {
        double v = 0.12 + i * 0.07;
        pen.move(0, v);
        pen.curve(0.3, v - 0.08, 0.6, v + 0.08, 1.0, v - 0.03);
        pen.stroke((i == 1 ? mint : lavender).with_alpha(0.35), pen.px_h() * 0.03);
    }
    // The moon clear of the title sign, and far enough right that the copy of this sky scaled up
    // behind a tall screen's design area leaves it off screen rather than showing a second moon.
    pen.ellipse(0.93, 0.075, 0.048, 0.048 * pen.px_w() / pen.px_h());
    pen.paint(Color::hex("#fff5c4"));
    unsigned seed = 3;
    for (int i = 0; i < 30; ++i)
        sparkle(pen, rnd(seed), rnd(seed) * 0.5, 0.008 + rnd(seed) * 0.01, white.with_alpha(0.9));
    for (Pt c : std::vector<Pt>{{0.2, 0.3}, {0.65, 0.38}}) {
        for (int k = 0; k < 3; ++k)
            pen.ellipse(c.x + k * 0.06, c.y - (k == 1 ? 0.02 : 0), 0.07, 0.035);
        pen.fill(white.with_alpha(0.9));
    }
}

void house_shape(Pen& pen, double u, double v, double w, double h, const Color& wall, const Color& roof) {
    pen.rect(u, v, w, h);
    pen.paint(wall);
    pen.poly({{u - w * 0.1, v}, {u + w / 2, v - h * 0.6}, {u + w * 1.1, v}});
    pen.paint(roof);
    pen.poly({{u - w * 0.1, v}, {u + w / 2, v - h * 0.6}, {u + w * 1.1, v}, {u + w / 2, v - h * 0.45}});
    pen.fill(white);
    pen.rect(u + w * 0.35, v + h * 0.45, w * 0.3, h * 0.55);
    pen.paint(wood);
    pen.rect(u + w * 0.1, v + h * 0.15, w * 0.2, h * 0.22);
    pen.paint(yellow);
    pen.rect(u + w * 0.7, v + h * 0.15, w * 0.2, h * 0.22);
    pen.paint(yellow);
}

void village(Pen& pen, const Params& p) {
    // The title's town: snowy hills with small houses and the hospital; the sky stays transparent.
    hills(pen, 0.62, 0.03, Color::hex("#e8f6ff"), 0.5);
    house_shape(pen, 0.06, 0.55, 0.14, 0.08, Color::hex("#ffb3c7"), rose);
    house_shape(pen, 0.78, 0.53, 0.15, 0.09, Color::hex("#b9f0d9"), green);
    // The hospital in the middle; the play button covers its middle, so its red-cross signs hang
    // at both ends of the roof where a child sees them.
    pen.rect(0.36, 0.45, 0.3, 0.2);
    pen.paint(white);
    pen.rect(0.34, 0.43, 0.34, 0.03);
    pen.paint(sky);
    for (double u : {0.37, 0.65}) {
        pen.round_rect(u - 0.035, 0.375, 0.07, 0.05, 6);
        pen.paint(white);
        cross_path(pen, u, 0.4, 0.022, 0.008);
        pen.fill(red);
    }
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c) {
            pen.rect(0.38 + c * 0.07, 0.48 + r * 0.07, 0.04, 0.04);
            pen.paint(Color::hex("#8fd3ff"), 0.7);
        }
    hills(pen, 0.68, 0.025, white, 2.0);
    for (double u : {0.25, 0.72, 0.92}) {
        pen.poly({{u, 0.52}, {u - 0.05, 0.64}, {u + 0.05, 0.64}});
        pen.paint(Color::hex("#2fa36b"));
        pen.poly({{u, 0.52}, {u - 0.03, 0.57}, {u + 0.03, 0.57}});
        pen.fill(white);
    }
    // The foreground between the doctor and the patient: a snowman with presents and
    // footprints, so the bottom of the screen is not empty snow.
    for (int i = 0; i < 7; ++i) {
        double u = 0.2 + i * 0.035, v = 0.84 - i * 0.008 + (i % 2) * 0.01;
        pen.ellipse(u, v, 0.008, 0.005);
    }
    pen.fill(Color::hex("#cfe6f5"));
    pen.push();
    pen.sub(0.41, 0.68, 0.16, 0.18);
    draw_recipe(pen, "snowman", nlohmann::json::object());
    pen.pop();
    const struct {
        double u, v, w, h;
        Color box, ribbon;
    } presents[] = {{0.56, 0.8, 0.07, 0.05, rose, yellow},
                    {0.62, 0.815, 0.05, 0.035, mint, rose},
                    {0.33, 0.81, 0.06, 0.045, lavender, white}};
    for (const auto& g : presents) {
        pen.rect(g.u, g.v, g.w, g.h);
        pen.paint(g.box, 0.8);
        pen.rect(g.u + g.w * 0.42, g.v, g.w * 0.16, g.h);
        pen.fill(g.ribbon);
        pen.ellipse(g.u + g.w * 0.4, g.v - 0.006, g.w * 0.18, 0.008);
        pen.ellipse(g.u + g.w * 0.6, g.v - 0.006, g.w * 0.18, 0.008);
        pen.paint(g.ribbon, 0.6);
    }
    (void)p;
}

void snowfront(Pen& pen, const Params& p) {
    hills(pen, 0.86, 0.02, white, 3.5);
    flakes(pen, 11, 40, 0.012, white.with_alpha(0.85));
    (void)p;
}

void level_map(Pen& pen, const Params& p) {
    pen.rect(0, 0, 1, 1);
    // Even at the top: a tall screen shows the top fifth of a scaled-up copy above the design area.
    pen.fill_linear(Color::hex("#9fdcff"), Color::hex("#eaf8ff"), 0.2, 0.32);
    hills(pen, 0.25, 0.02, Color::hex("#f4fbff"), 1.3);
    hills(pen, 0.55, 0.03, white, 0.2);
    // A dotted path through the four level buttons (given as design points).
    auto path = p.points("path");
    Rect f = pen.pixel_frame();
    if (!path.empty()) {
        for (size_t i = 0; i < path.size(); ++i) {
            Pt u = design_to_unit(path[i], p.point("at", {384, 512}), {1, 1}, f.w, f.h);
            if (i == 0)
                pen.move(u.x, u.y);
            else
                pen.line(u.x, u.y);
        }
        pen.stroke(Color::hex("#bfe4ff"), f.w * 0.06);
        for (size_t i = 0; i < path.size(); ++i) {
            Pt u = design_to_unit(path[i], p.point("at", {384, 512}), {1, 1}, f.w, f.h);
            if (i == 0)
                pen.move(u.x, u.y);
            else
                pen.line(u.x, u.y);
        }
        double dashes[] = {f.w * 0.01, f.w * 0.025};
        cairo_set_dash(pen.cr(), dashes, 2, 0);
        pen.stroke(white, f.w * 0.015);
        cairo_set_dash(pen.cr(), nullptr, 0, 0);
    }
    flakes(pen, 5, 25, 0.012, sky.lighter(0.5));
}

void intro(Pen& pen, const Params& p) {
    pen.rect(0, 0, 1, 1);
    pen.fill_linear(p.color("top", Color::hex("#ffd1e3")), p.color("bottom", Color::hex("#c9ecff")));
    flakes(pen, 21, 36, 0.03, white.with_alpha(0.8));
    pen.ellipse(0.5, 0.5, 0.48, 0.36);
    pen.fill_radial(white.with_alpha(0.8), white.with_alpha(0.0), 0.5, 0.5, 0.5);
}

void splash(Pen& pen, const Params& p) {
    pen.rect(0, 0, 1, 1);
    pen.fill_linear(Color::hex("#7fd3f7"), Color::hex("#3d8bfd"));
    flakes(pen, 13, 30, 0.03, white.with_alpha(0.35));
    // The studio emblem: a heart with a medical cross and a snowflake, no words.
    pen.push();
    pen.sub(0.25, 0.33, 0.5, 0.34);
    Rect f = pen.pixel_frame();
    pen.frame(f.fit(1.0));
    heart_path(pen, 0.5, 0.55, 0.42);
    pen.paint(rose, 2);
    cross_path(pen, 0.5, 0.5, 0.17, 0.06);
    pen.paint(white);
    snowflake(pen, 0.78, 0.22, 0.12, white, std::max(3.0, f.w * 0.015));
    pen.pop();
    (void)p;
}

void popup(Pen& pen, const Params& p) {
    pen.rect(0, 0, 1, 1);
    pen.fill(p.color("color", Color::hex("#1b2a4acc")));
    flakes(pen, 17, 20, 0.02, white.with_alpha(0.25));
}

} // namespace

void register_background_recipes() {
    register_recipe("background:room", room);
    register_recipe("background:sky", sky_backdrop);
    register_recipe("background:village", village);
    register_recipe("background:snowfront", snowfront);
    register_recipe("background:level", level_map);
    register_recipe("background:intro", intro);
    register_recipe("background:splash", splash);
    register_recipe("background:popup", popup);
}

} // namespace assetgen
