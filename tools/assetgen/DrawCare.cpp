// Care items: tissues, cloths, the lamp, cotton, creams and tubes, mascara, wax, bottle, tapes,
// plasters, the nose support.

#include "tools/assetgen/Recipes.h"
#include "tools/assetgen/Shapes.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

using namespace palette;

void tissue_sheet(Pen& pen, double u, double v, double w, double h, const Color& c) {
    pen.move(u, v + h * 0.3);
    pen.curve(u + w * 0.2, v - h * 0.1, u + w * 0.35, v + h * 0.25, u + w * 0.5, v);
    pen.curve(u + w * 0.65, v - h * 0.15, u + w * 0.8, v + h * 0.2, u + w, v + h * 0.1);
    pen.line(u + w * 0.9, v + h);
    pen.line(u + w * 0.1, v + h);
    pen.close();
    pen.paint(c);
}

void tissue_box(Pen& pen, const Params& p) {
    Color box = p.color("color", sky);
    bool empty = p.flag("empty");
    if (!empty) tissue_sheet(pen, 0.3, 0.02, 0.4, 0.38, white);
    pen.round_rect(0.04, 0.3, 0.92, 0.66, 8);
    pen.paint(box);
    pen.round_rect(0.04, 0.3, 0.92, 0.16, 6);
    pen.paint(box.darker(0.12));
    pen.ellipse(0.5, 0.36, 0.22, 0.05);
    pen.paint(box.darker(0.45), 0.6);
    if (!empty) tissue_sheet(pen, 0.34, 0.14, 0.32, 0.24, white);
    for (double u : {0.22, 0.5, 0.78}) {
        snowflake(pen, u, 0.68, 0.09, white, std::max(1.5, pen.ol() * 0.7));
    }
}

void tissue(Pen& pen, const Params& p) {
    Color c = p.color("color", white);
    pen.move(0.08, 0.2);
    pen.curve(0.3, 0.02, 0.5, 0.16, 0.7, 0.05);
    pen.curve(0.85, 0.0, 0.97, 0.12, 0.92, 0.3);
    pen.curve(0.98, 0.55, 0.88, 0.8, 0.95, 0.95);
    pen.curve(0.7, 0.98, 0.4, 0.88, 0.12, 0.96);
    pen.curve(0.02, 0.7, 0.1, 0.45, 0.08, 0.2);
    pen.close();
    pen.paint(c);
    pen.move(0.3, 0.35);
    pen.curve(0.45, 0.45, 0.55, 0.3, 0.7, 0.45);
    pen.move(0.25, 0.65);
    pen.curve(0.4, 0.75, 0.6, 0.6, 0.75, 0.72);
    pen.stroke(ice.darker(0.15), std::max(1.2, pen.ol() * 0.6));
}

void cloth(Pen& pen, const Params& p) {
    // A soft folded towel: a padded body, the folded-over top with its rolled front edge, two
    // woven stripes and a fringe, on a soft shadow. No cross: with one it read as a first-aid box.
    Color c = p.color("color", mint);
    soft_shadow(pen, 0.5, 0.88, 0.46, 0.08);
    pen.move(0.07, 0.42);
    pen.curve(0.07, 0.34, 0.12, 0.3, 0.2, 0.3);
    pen.line(0.86, 0.3);
    pen.curve(0.92, 0.3, 0.95, 0.36, 0.95, 0.44);
    pen.line(0.95, 0.74);
    pen.curve(0.95, 0.82, 0.9, 0.86, 0.82, 0.86);
    pen.curve(0.6, 0.84, 0.4, 0.88, 0.18, 0.86);
    pen.curve(0.1, 0.86, 0.07, 0.8, 0.07, 0.74);
    pen.close();
    pen.paint(c.darker(0.08));
    // The folded-over top, its front edge rounded like a roll of fabric.
    pen.move(0.09, 0.3);
    pen.curve(0.09, 0.18, 0.16, 0.13, 0.26, 0.13);
    pen.line(0.82, 0.13);
    pen.curve(0.92, 0.13, 0.95, 0.2, 0.95, 0.3);
    pen.line(0.95, 0.5);
    pen.curve(0.95, 0.6, 0.88, 0.64, 0.8, 0.62);
    pen.curve(0.6, 0.58, 0.4, 0.66, 0.2, 0.62);
    pen.curve(0.12, 0.6, 0.09, 0.56, 0.09, 0.5);
    pen.close();
    pen.paint(c);
    pen.move(0.12, 0.56);
    pen.curve(0.35, 0.62, 0.6, 0.54, 0.92, 0.56);
    pen.stroke(c.darker(0.18), std::max(1.5, pen.ol() * 0.6));
    for (double u : {0.26, 0.34}) {
        pen.move(u, 0.15);
        pen.curve(u - 0.01, 0.3, u + 0.01, 0.45, u - 0.005, 0.6);
    }
    pen.stroke(white.with_alpha(0.85), std::max(2.0, pen.ol() * 0.9));
    for (double u : {0.26, 0.34}) {
        pen.move(u + 0.002, 0.64);
        pen.line(u - 0.004, 0.85);
    }
    pen.stroke(white.with_alpha(0.6), std::max(1.5, pen.ol() * 0.6));
    // Fringe along the right end.
    for (double v = 0.2; v < 0.8; v += 0.07) {
        pen.move(0.95, v);
        pen.line(0.99, v + 0.01);
    }
    pen.stroke(c.darker(0.25), std::max(1.2, pen.ol() * 0.5));
    pen.shine(0.55, 0.2, 0.22, 0.03, 0.5);
}

void drape_with_hole(Pen& pen, const Params& p) {
    // A surgical cloth with an opening; hole given in unit coordinates of the picture.
    Color c = p.color("color", mint);
    Pt hole = p.point("hole", {0.5, 0.5});
    Pt hr = p.point("hole_radius", {0.15, 0.12});
    std::string edge = p.str("edge", "round");
    if (edge == "round") {
        pen.round_rect(0.02, 0.02, 0.96, 0.96, 30);
    } else {
        // Arched bottom edge, to leave the mouth free.
        pen.move(0.02, 0.05);
        pen.line(0.98, 0.05);
        pen.line(0.98, 0.95);
        pen.curve(0.7, 0.7, 0.3, 0.7, 0.02, 0.95);
        pen.close();
    }
    if (hr.x > 0) pen.ellipse(hole.x, hole.y, hr.x, hr.y);
    cairo_set_fill_rule(pen.cr(), CAIRO_FILL_RULE_EVEN_ODD);
    pen.paint(c);
    cairo_set_fill_rule(pen.cr(), CAIRO_FILL_RULE_WINDING);
    // Quilted pattern and a hem.
    for (double u = 0.12; u < 0.95; u += 0.16) {
        pen.move(u, 0.06);
        pen.line(u, 0.1);
    }
    pen.stroke(white.with_alpha(0.7), std::max(1.5, pen.ol() * 0.8));
    if (hr.x > 0) {
        pen.ellipse(hole.x, hole.y, hr.x * 1.15, hr.y * 1.15);
        pen.stroke(c.darker(0.2), std::max(2.0, pen.ol()));
    }
}

void lamp(Pen& pen, const Params& p) {
    // A surgery lamp on an arm: the head sits at "head" (unit point); when lit, a soft cone of light
    // reaches towards the left, which is where the lamp's box meets the face.
    bool on = p.flag("on");
    Pt head = p.point("head", {0.5, 0.42});
    double r = p.num("radius", 0.11);
    double rv = r * pen.px_w() / pen.px_h();
    if (on) {
        pen.move(head.x - r * 0.3, head.y + rv * 0.6);
        pen.line(0.0, 0.55);
        pen.line(0.0, 1.0);
        pen.line(head.x + r * 0.5, head.y + rv * 0.9);
        pen.close();
        pen.fill_radial(Color::hex("#fff6b0").with_alpha(0.85), Color::hex("#fff6b0").with_alpha(0.05),
                        head.x, head.y, 0.6);
    }
    pen.capsule({head.x + r * 0.6, head.y - rv * 0.6}, {1.0, 0.0}, 0.05, metal);
    pen.ellipse(head.x + r * 0.55, head.y - rv * 0.55, r * 0.22, rv * 0.22);
    pen.paint(yellow);
    pen.ellipse(head.x, head.y, r, rv);
    pen.paint(p.color("color", sky));
    pen.ellipse(head.x - r * 0.15, head.y + rv * 0.25, r * 0.7, rv * 0.55);
    pen.paint(on ? Color::hex("#fff7c2") : steel);
    if (on) {
        for (int i = 0; i < 5; ++i) {
            double a = M_PI * (0.55 + i * 0.12);
            pen.move(head.x - r * 0.15 + std::cos(a) * r * 0.9, head.y + rv * 0.25 + std::sin(a) * rv * 0.9);
            pen.line(head.x - r * 0.15 + std::cos(a) * r * 1.35,
                     head.y + rv * 0.25 + std::sin(a) * rv * 1.35);
        }
        pen.stroke(yellow, std::max(2.0, pen.ol()));
    }
    pen.shine(head.x - r * 0.35, head.y - rv * 0.45, r * 0.3, rv * 0.15);
}

void cotton_swab(Pen& pen, const Params& p) {
    // A cotton bud as a picture book draws it: a thin stick with a fluffy white tip at each end,
    // lying on a soft shadow.
    soft_shadow(pen, 0.5, 0.86, 0.42, 0.07);
    const Pt a{0.17, 0.72}, b{0.83, 0.3};
    pen.capsule(a, b, 0.055, p.color("stick", Color::hex("#e9f3fb")));
    puff(pen, a.x, a.y, 0.2, 0.2, white, 7);
    puff(pen, b.x, b.y, 0.2, 0.2, white, 7);
}

void cotton_ball(Pen& pen, const Params&) {
    // A cloud-white puff of cotton wool (a tinted spot on it read as an egg yolk).
    soft_shadow(pen, 0.5, 0.84, 0.4, 0.1);
    puff(pen, 0.5, 0.5, 0.46, 0.4, white, 9);
}

void stain(Pen& pen, const Params& p) {
    Color c = p.color("color", orange);
    pen.move(0.05, 0.5);
    pen.curve(0.1, 0.1, 0.4, 0.05, 0.5, 0.15);
    pen.curve(0.7, 0.0, 0.95, 0.15, 0.95, 0.5);
    pen.curve(0.98, 0.9, 0.6, 0.98, 0.45, 0.85);
    pen.curve(0.25, 0.98, 0.02, 0.85, 0.05, 0.5);
    pen.close();
    pen.fill(c.with_alpha(p.num("alpha", 0.75)));
}

void tube(Pen& pen, const Params& p) {
    // A cream tube along "tip" (nozzle) → "end" (crimped end).
    Color c = p.color("color", white);
    Color label = p.color("label", pink);
    pen.push();
    axis_frame(pen, p.point("tip", {0.5, 0.03}), p.point("end", {0.5, 0.97}), p.num("thick", 0.42));
    pen.round_rect(0.0, 0.36, 0.1, 0.28, 3);
    pen.paint(label.darker(0.1));
    pen.poly({{0.1, 0.3}, {0.2, 0.12}, {0.2, 0.88}, {0.1, 0.7}});
    pen.paint(c.darker(0.05));
    pen.poly({{0.2, 0.05}, {0.9, 0.0}, {0.9, 1.0}, {0.2, 0.95}});
    pen.paint(c);
    pen.rect(0.88, -0.02, 0.1, 1.04);
    pen.paint(label);
    pen.rect(0.38, 0.2, 0.3, 0.6);
    pen.paint(label.lighter(0.2), 0.6);
    heart_path(pen, 0.53, 0.5, 0.12);
    pen.fill(white);
    pen.shine(0.5, 0.15, 0.25, 0.05);
    pen.pop();
}

void cream_blob(Pen& pen, const Params& p) {
    Color c = p.color("color", Color::hex("#fff4fa"));
    pen.move(0.05, 0.65);
    pen.curve(0.0, 0.3, 0.3, 0.1, 0.5, 0.2);
    pen.curve(0.7, 0.05, 1.0, 0.3, 0.95, 0.6);
    pen.curve(0.92, 0.95, 0.1, 0.98, 0.05, 0.65);
    pen.close();
    pen.paint(c.with_alpha(p.num("alpha", 0.95)), p.num("outline", 0.6));
    pen.shine(0.35, 0.35, 0.15, 0.1, 0.8);
}

void mascara_box(Pen& pen, const Params& p) {
    Color c = p.color("color", pink);
    pen.round_rect(0.1, 0.35, 0.8, 0.6, 8);
    pen.paint(c);
    pen.poly({{0.1, 0.4}, {0.25, 0.15}, {0.95, 0.15}, {0.9, 0.4}});
    pen.paint(c.lighter(0.3));
    // A strip of lashes printed on the box.
    pen.move(0.25, 0.7);
    pen.curve(0.4, 0.55, 0.6, 0.55, 0.75, 0.7);
    pen.stroke(outline, std::max(2.0, pen.ol()));
    for (int i = 0; i < 6; ++i) {
        double u = 0.3 + i * 0.08;
        pen.move(u, 0.64 - std::sin((u - 0.25) * 6.28) * 0.02);
        pen.line(u - 0.03, 0.52);
    }
    pen.stroke(outline, std::max(1.5, pen.ol() * 0.7));
    sparkle(pen, 0.8, 0.85, 0.06, white);
}

void mascara_wand(Pen& pen, const Params& p) {
    pen.capsule({0.2, 0.85}, {0.55, 0.45}, 0.14, p.color("color", purple));
    pen.capsule({0.55, 0.45}, {0.85, 0.12}, 0.03, steel);
    pen.push();
    axis_frame(pen, {0.66, 0.33}, {0.88, 0.09}, 0.45);
    pen.round_rect(0.0, 0.1, 1.0, 0.8, 4);
    pen.paint(outline.lighter(0.2));
    for (int i = 0; i < 7; ++i) {
        double u = 0.08 + i * 0.14;
        pen.move(u, 0.0);
        pen.line(u, 1.0);
    }
    pen.stroke(outline, 1.5);
    pen.pop();
    pen.shine(0.35, 0.62, 0.05, 0.04);
}

void wax_bowl(Pen& pen, const Params& p) {
    // Drawn in two parts so the wax strips can stand between them: "part" = "down" (the back, the
    // warm wax and its steam) or "up" (the bowl's front: deep, on a foot, with wax running over its
    // lip, so that on its own it still reads as a bowl; a shallow rim read as a contact lens).
    Color c = p.color("color", sky);
    const Color wax = Color::hex("#ffc94d");
    if (p.str("part", "down") == "down") {
        for (double u : {0.3, 0.5, 0.7}) {
            pen.move(u, 0.3);
            pen.curve(u - 0.06, 0.22, u + 0.06, 0.14, u, 0.04);
        }
        pen.stroke(white.with_alpha(0.85), std::max(2.0, pen.ol() * 1.1));
        pen.ellipse(0.5, 0.38, 0.46, 0.16);
        pen.paint(c.darker(0.2));
        pen.ellipse(0.5, 0.4, 0.4, 0.12);
        pen.paint(wax);
        pen.shine(0.4, 0.37, 0.12, 0.03);
        return;
    }
    pen.ellipse(0.5, 0.9, 0.2, 0.06);
    pen.paint(c.darker(0.15));
    // The body from the near half of the rim down to a round bottom.
    pen.move(0.04, 0.38);
    pen.curve(0.04, 0.78, 0.26, 0.9, 0.5, 0.9);
    pen.curve(0.74, 0.9, 0.96, 0.78, 0.96, 0.38);
    pen.curve(0.8, 0.56, 0.2, 0.56, 0.04, 0.38);
    pen.close();
    pen.paint(c);
    // Shade on the right, a light band under the lip and a shine on the left.
    pen.move(0.8, 0.5);
    pen.curve(0.86, 0.62, 0.8, 0.78, 0.66, 0.85);
    pen.curve(0.84, 0.82, 0.94, 0.66, 0.94, 0.46);
    pen.close();
    pen.fill(c.darker(0.12));
    pen.move(0.07, 0.43);
    pen.curve(0.25, 0.6, 0.75, 0.6, 0.93, 0.43);
    pen.stroke(white.with_alpha(0.55), std::max(2.0, pen.ol() * 1.2));
    pen.shine(0.2, 0.64, 0.05, 0.1, 0.6);
    // Warm wax running over the lip.
    pen.move(0.56, 0.53);
    pen.curve(0.57, 0.6, 0.56, 0.66, 0.6, 0.69);
    pen.curve(0.64, 0.72, 0.67, 0.66, 0.65, 0.6);
    pen.line(0.66, 0.52);
    pen.curve(0.63, 0.53, 0.6, 0.535, 0.56, 0.53);
    pen.close();
    pen.paint(wax, 0.7);
    // A little heart on the front.
    heart_path(pen, 0.36, 0.7, 0.06);
    pen.paint(pink, 0.6);
}

void wax_strip(Pen& pen, const Params& p) {
    std::string style = p.str("style", "stick");
    Color wax = Color::hex("#ffc94d");
    if (style == "stick") {
        pen.round_rect(0.28, 0.05, 0.44, 0.9, 8);
        pen.paint(wood.lighter(0.4));
        pen.round_rect(0.24, 0.6, 0.52, 0.36, 8);
        pen.paint(wax);
        pen.shine(0.42, 0.7, 0.06, 0.05);
        return;
    }
    // A fabric strip on the skin ("applied") or peeled off with hair on it ("pulled").
    pen.round_rect(0.05, 0.2, 0.9, 0.6, 6);
    pen.paint(white);
    pen.round_rect(0.12, 0.3, 0.76, 0.4, 5);
    pen.fill(wax.with_alpha(0.8));
    if (style == "pulled") {
        for (int i = 0; i < 9; ++i) {
            double u = 0.18 + i * 0.08;
            pen.move(u, 0.45 + (i % 2) * 0.08);
            pen.line(u + 0.03, 0.6 + (i % 3) * 0.04);
        }
        pen.stroke(hair.darker(0.3), std::max(1.5, pen.ol() * 0.7));
        pen.move(0.95, 0.5);
        pen.line(1.0, 0.35);
        pen.stroke(outline, pen.ol());
    }
}

void bottle(Pen& pen, const Params& p) {
    Color c = p.color("color", Color::hex("#9be7ff"));
    pen.round_rect(0.34, 0.02, 0.32, 0.14, 4);
    pen.paint(steel);
    pen.rect(0.38, 0.14, 0.24, 0.12);
    pen.paint(ice);
    pen.round_rect(0.12, 0.24, 0.76, 0.74, 14);
    pen.paint(c.with_alpha(0.85));
    pen.round_rect(0.16, 0.5, 0.68, 0.44, 10);
    pen.fill(p.color("liquid", green).with_alpha(0.8));
    pen.rect(0.16, 0.38, 0.68, 0.2);
    pen.paint(white, 0.5);
    cross_path(pen, 0.5, 0.48, 0.07, 0.025);
    pen.fill(red);
    pen.shine(0.28, 0.4, 0.05, 0.12);
}

void plaster(Pen& pen, const Params& p) {
    // A sticking plaster / tape: pad in the middle, dotted ends.
    Color c = p.color("color", Color::hex("#ffc9a3"));
    pen.round_rect(0.02, 0.12, 0.96, 0.76, 1000);
    pen.paint(c);
    pen.round_rect(0.34, 0.2, 0.32, 0.6, 6);
    pen.paint(p.color("pad", white));
    for (double u : {0.12, 0.2, 0.8, 0.88})
        for (double v : {0.38, 0.62})
            pen.dot(u, v, std::max(1.0, pen.px_h() * 0.04), c.darker(0.25));
}

void plaster_box(Pen& pen, const Params& p) {
    Color c = p.color("color", Color::hex("#ff7c7c"));
    pen.round_rect(0.06, 0.12, 0.88, 0.82, 10);
    pen.paint(c);
    pen.round_rect(0.06, 0.12, 0.88, 0.18, 8);
    pen.paint(c.lighter(0.25));
    pen.round_rect(0.32, 0.42, 0.36, 0.36, 6);
    pen.paint(white);
    cross_path(pen, 0.5, 0.6, 0.12, 0.045);
    pen.fill(red);
}

void nose_support(Pen& pen, const Params& p) {
    // A nose splint: a nose-shaped white shell with its nostril edge, held by two skin-coloured
    // tape strips across it. (Blue with dots it read as a hat.)
    Color c = p.color("color", white);
    Color tape = p.color("tape", Color::hex("#ffd0b0"));
    soft_shadow(pen, 0.5, 0.9, 0.4, 0.07);
    pen.move(0.5, 0.06);
    pen.curve(0.6, 0.08, 0.66, 0.45, 0.76, 0.66);
    pen.curve(0.84, 0.8, 0.8, 0.9, 0.68, 0.9);
    pen.curve(0.6, 0.9, 0.56, 0.84, 0.5, 0.84);
    pen.curve(0.44, 0.84, 0.4, 0.9, 0.32, 0.9);
    pen.curve(0.2, 0.9, 0.16, 0.8, 0.24, 0.66);
    pen.curve(0.34, 0.45, 0.4, 0.08, 0.5, 0.06);
    pen.close();
    pen.paint(c);
    pen.move(0.5, 0.14);
    pen.curve(0.55, 0.3, 0.58, 0.5, 0.6, 0.66);
    pen.stroke(ice.darker(0.1), std::max(1.5, pen.ol() * 0.6));
    for (double v : {0.34, 0.58}) {
        pen.round_rect(0.04, v, 0.92, 0.12, 4);
        pen.paint(tape, 0.8);
        for (double u : {0.1, 0.9}) {
            pen.move(u, v + 0.02);
            pen.line(u, v + 0.1);
        }
        pen.stroke(tape.darker(0.2), std::max(1.0, pen.ol() * 0.45));
    }
    pen.shine(0.44, 0.22, 0.04, 0.08, 0.8);
}

void cotton_piece(Pen& pen, const Params& p) {
    // A soft piece of cotton wool, flatter and wider than the cotton ball, laid over the nose.
    // (A dome with dots read as a thimble.)
    Color c = p.color("color", white).with_alpha(p.num("alpha", 1));
    soft_shadow(pen, 0.5, 0.86, 0.44, 0.08);
    puff(pen, 0.3, 0.58, 0.32, 0.26, c, 7);
    puff(pen, 0.66, 0.54, 0.34, 0.28, c, 7);
    puff(pen, 0.5, 0.44, 0.3, 0.24, c, 7);
}

void buds_cup(Pen& pen, const Params& p) {
    for (int i = 0; i < 4; ++i) {
        double u = 0.3 + i * 0.13;
        pen.capsule({u, 0.55}, {u + (i - 1.5) * 0.06, 0.12}, 0.04, white);
        pen.ellipse(u + (i - 1.5) * 0.06, 0.12, 0.06, 0.07);
        pen.paint(white);
    }
    pen.poly({{0.2, 0.42}, {0.8, 0.42}, {0.72, 0.96}, {0.28, 0.96}});
    pen.paint(p.color("color", mint));
    pen.rect(0.24, 0.58, 0.52, 0.08);
    pen.fill(white.with_alpha(0.7));
}

} // namespace

void register_care_recipes() {
    register_recipe("tissue_box", tissue_box);
    register_recipe("tissue", tissue);
    register_recipe("cloth", cloth);
    register_recipe("drape_with_hole", drape_with_hole);
    register_recipe("lamp", lamp);
    register_recipe("cotton_swab", cotton_swab);
    register_recipe("cotton_ball", cotton_ball);
    register_recipe("stain", stain);
    register_recipe("tube", tube);
    register_recipe("cream_blob", cream_blob);
    register_recipe("mascara_box", mascara_box);
    register_recipe("mascara_wand", mascara_wand);
    register_recipe("wax_bowl", wax_bowl);
    register_recipe("wax_strip", wax_strip);
    register_recipe("bottle", bottle);
    register_recipe("plaster", plaster);
    register_recipe("plaster_box", plaster_box);
    register_recipe("nose_support", nose_support);
    register_recipe("cotton_piece", cotton_piece);
    register_recipe("buds_cup", buds_cup);
}

} // namespace assetgen
