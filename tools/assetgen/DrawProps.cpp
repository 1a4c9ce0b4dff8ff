// Props and small textures: snow heaps, snowman, buildings, trees, the tool shelf, particle
// textures and the invisible target picture.

#include "tools/assetgen/Recipes.h"
#include "tools/assetgen/Shapes.h"

#include <cmath>

namespace assetgen {

namespace {

using namespace palette;

void snow_heap(Pen& pen, const Params&) {
    pen.move(0.02, 0.96);
    pen.curve(0.05, 0.4, 0.3, 0.1, 0.5, 0.3);
    pen.curve(0.65, 0.05, 0.95, 0.3, 0.98, 0.96);
    pen.close();
    pen.paint(white);
    pen.move(0.2, 0.75);
    pen.curve(0.35, 0.6, 0.6, 0.65, 0.8, 0.75);
    pen.stroke(ice, std::max(2.0, pen.ol()));
}

void snowman(Pen& pen, const Params& p) {
    // Anchored near its base (0.5, 0.1 from the bottom), so the body sits above that line.
    pen.ellipse(0.5, 0.72, 0.42, 0.2);
    pen.paint(white);
    pen.ellipse(0.5, 0.42, 0.32, 0.15);
    pen.paint(white);
    pen.ellipse(0.5, 0.2, 0.25, 0.12);
    pen.paint(white);
    pen.rect(0.3, 0.03, 0.4, 0.1);
    pen.paint(navy);
    pen.rect(0.2, 0.11, 0.6, 0.03);
    pen.paint(navy);
    pen.poly({{0.5, 0.22}, {0.72, 0.24}, {0.5, 0.26}});
    pen.paint(orange, 0.6);
    pen.dot(0.42, 0.17, std::max(1.5, pen.px_w() * 0.03), outline);
    pen.dot(0.58, 0.17, std::max(1.5, pen.px_w() * 0.03), outline);
    pen.rect(0.25, 0.3, 0.5, 0.04);
    pen.paint(p.color("scarf", rose), 0.7);
    pen.round_rect(0.58, 0.3, 0.1, 0.14, 3);
    pen.paint(p.color("scarf", rose), 0.7);
    for (double v : {0.4, 0.47})
        pen.dot(0.5, v, std::max(1.5, pen.px_w() * 0.025), outline);
}

void building(Pen& pen, const Params& p) {
    bool hospital = p.str("type", "house") == "hospital";
    // The level screen's back button sits over the hospital picture's top-left corner: the
    // hospital stands in the lower right of its picture so its roof stays clear of it.
    pen.push();
    if (hospital) pen.sub(0.26, 0.22, 0.74, 0.78);
    Color wall = p.color("wall", hospital ? white : Color::hex("#ffc6d6"));
    Color roof = p.color("roof", hospital ? sky : rose);
    pen.rect(0.08, 0.38, 0.84, 0.6);
    pen.paint(wall);
    pen.poly({{0.0, 0.4}, {0.5, 0.04}, {1.0, 0.4}});
    pen.paint(roof);
    pen.poly({{0.0, 0.4}, {0.5, 0.04}, {1.0, 0.4}, {0.5, 0.14}});
    pen.fill(white);
    pen.rect(0.42, 0.68, 0.16, 0.3);
    pen.paint(wood);
    for (double u : {0.16, 0.66}) {
        pen.rect(u, 0.5, 0.16, 0.16);
        pen.paint(yellow);
        pen.move(u + 0.08, 0.5);
        pen.line(u + 0.08, 0.66);
        pen.stroke(outline, std::max(1.0, pen.ol() * 0.5));
    }
    if (hospital) {
        pen.ellipse(0.5, 0.3, 0.09, 0.09 * pen.px_w() / pen.px_h());
        pen.paint(white);
        cross_path(pen, 0.5, 0.3, 0.055, 0.02);
        pen.fill(red);
    }
    pen.pop();
}

void pine_tree(Pen& pen, const Params& p) {
    Color c = p.color("color", Color::hex("#2fa36b"));
    pen.rect(0.44, 0.82, 0.12, 0.16);
    pen.paint(wood);
    for (int i = 0; i < 3; ++i) {
        double top = 0.02 + i * 0.22, bottom = 0.4 + i * 0.22, half = 0.25 + i * 0.1;
        pen.poly({{0.5, top}, {0.5 - half, bottom}, {0.5 + half, bottom}});
        pen.paint(c);
        pen.poly({{0.5, top},
                  {0.5 - half * 0.45, top + (bottom - top) * 0.45},
                  {0.5 + half * 0.45, top + (bottom - top) * 0.45}});
        pen.fill(white);
    }
    sparkle(pen, 0.5, 0.03, 0.08, yellow);
}

void shelf(Pen& pen, const Params& p) {
    // A glassy ice shelf: a top board the tools stand on and a front face.
    Color c = p.color("color", Color::hex("#8fd3ff"));
    pen.round_rect(0.005, 0.12, 0.99, 0.2, 14);
    pen.paint(c.lighter(0.45));
    pen.round_rect(0.005, 0.28, 0.99, 0.7, 14);
    pen.paint(c);
    for (int i = 0; i < 7; ++i)
        snowflake(pen, 0.07 + i * 0.143, 0.62, 0.11, white.with_alpha(0.6), std::max(2.0, pen.ol() * 0.7));
    pen.rect(0.02, 0.3, 0.96, 0.04);
    pen.fill(white.with_alpha(0.6));
    // Icicles along the front edge.
    for (int i = 0; i < 16; ++i) {
        double u = 0.03 + i * 0.063;
        pen.poly({{u, 0.97}, {u + 0.02, 0.97}, {u + 0.01, 1.0}});
        pen.fill(white.with_alpha(0.8));
    }
}

void particle_texture(Pen& pen, const Params& p) {
    std::string shape = p.str("shape", "star");
    if (shape == "snowflake") {
        pen.ellipse(0.5, 0.5, 0.46, 0.46);
        pen.fill_radial(white.with_alpha(0.7), white.with_alpha(0), 0.5, 0.5, 0.5);
        snowflake(pen, 0.5, 0.5, 0.42, white, std::max(1.5, pen.px_w() * 0.07));
    } else if (shape == "lash") {
        pen.move(0.45, 0.05);
        pen.curve(0.6, 0.35, 0.4, 0.65, 0.55, 0.95);
        pen.stroke(white, std::max(2.0, pen.px_w() * 0.14));
    } else if (shape == "confetti") {
        pen.round_rect(0.2, 0.3, 0.6, 0.4, 3);
        pen.fill(white);
    } else {
        pen.ellipse(0.5, 0.5, 0.48, 0.48);
        pen.fill_radial(white.with_alpha(0.8), white.with_alpha(0), 0.5, 0.5, 0.5);
        star_path(pen, 0.5, 0.5, 0.46, 0.2, 5);
        pen.fill(white);
    }
}

void hidden(Pen&, const Params&) {
    // Intentionally empty: a fully transparent picture whose only use is its bounding box.
}

} // namespace

void register_prop_recipes() {
    register_recipe("snow_heap", snow_heap);
    register_recipe("snowman", snowman);
    register_recipe("building", building);
    register_recipe("pine_tree", pine_tree);
    register_recipe("shelf", shelf);
    register_recipe("particle", particle_texture);
    register_recipe("hidden", hidden);
}

} // namespace assetgen
