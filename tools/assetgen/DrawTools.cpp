// Medical tools: syringe, pencil, scalpel, scissors, laser, tweezers, pimple remover, ear bud,
// needle and thread, retractor. Tools that are placed by their tip take the tip and the far end as
// unit points ("tip", "end") so the manifest can line the tip up with where the game expects it.

#include "tools/assetgen/Recipes.h"
#include "tools/assetgen/Shapes.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

using namespace palette;

void syringe(Pen& pen, const Params& p) {
    double plunger = std::clamp(p.num("plunger", 1), 0.0, 1.0);
    Color liquid = p.color("liquid", Color::hex("#58c7f3"));
    pen.push();
    axis_frame(pen, p.point("tip", {0.02, 0.85}), p.point("end", {0.95, 0.25}), p.num("thick", 0.15));
    double stopper = 0.27 + 0.33 * plunger, thumb = stopper + 0.36;
    // Needle and hub.
    pen.rect(0.0, 0.45, 0.24, 0.1);
    pen.paint(steel, 0.6);
    pen.poly({{0.21, 0.32}, {0.26, 0.22}, {0.26, 0.78}, {0.21, 0.68}});
    pen.paint(mint);
    // Plunger rod and thumb pad (drawn first, the barrel covers its inner end).
    pen.rect(stopper, 0.4, thumb - stopper, 0.2);
    pen.paint(white.darker(0.08));
    pen.round_rect(thumb, -0.05, 0.035, 1.1, 3);
    pen.paint(rose);
    // Barrel with the liquid and the scale.
    pen.round_rect(0.25, 0.1, 0.37, 0.8, 4);
    pen.fill(ice.with_alpha(0.75));
    if (plunger > 0.02) {
        pen.rect(0.255, 0.18, stopper - 0.255, 0.64);
        pen.fill(liquid);
    }
    pen.rect(stopper, 0.16, 0.025, 0.68);
    pen.paint(navy, 0.4);
    pen.shine(0.44, 0.22, 0.15, 0.05, 0.7);
    for (int i = 1; i < 6; ++i) {
        double u = 0.25 + i * 0.06;
        pen.move(u, 0.1);
        pen.line(u, i % 2 ? 0.32 : 0.42);
    }
    pen.stroke(outline.with_alpha(0.6), std::max(1.0, pen.ol() * 0.45));
    pen.round_rect(0.25, 0.1, 0.37, 0.8, 4);
    pen.outline();
    // Finger flange.
    pen.round_rect(0.6, -0.12, 0.04, 1.24, 3);
    pen.paint(rose);
    pen.pop();
}

void pencil(Pen& pen, const Params& p) {
    Color body = p.color("color", lavender);
    double bw = p.num("body", 0.5);
    pen.push();
    if (p.str("tip", "up") == "down") pen.mirror_y();
    // A shelf pencil stands on the tray's back ledge ("foot": where its end rests, leaning by "lean"
    // degrees) rather than across the tray's front; its tip stays where the line expects it.
    const double foot = p.num("foot", 1), lean = p.num("lean", 0);
    if (foot < 1) {
        const double drift = std::sin(lean * M_PI / 180) * (foot - 0.015) * pen.px_h() / pen.px_w();
        soft_shadow(pen, 0.5 - drift, foot - 0.015, bw * 0.9, 0.022);
        pen.rotate(0.5, 0.015, lean);
        pen.sub(0, 0, 1, foot);
    }
    double l = 0.5 - bw / 2, r = 0.5 + bw / 2;
    pen.poly({{l, 0.2}, {0.5, 0.015}, {r, 0.2}});
    pen.paint(wood.lighter(0.35));
    pen.poly({{0.5 - bw * 0.14, 0.075}, {0.5, 0.015}, {0.5 + bw * 0.14, 0.075}});
    pen.paint(p.color("lead", body.darker(0.35)), 0.5);
    pen.rect(l, 0.2, bw, 0.62);
    pen.paint(body);
    pen.rect(0.5 - bw * 0.12, 0.2, bw * 0.24, 0.62);
    pen.fill(body.lighter(0.35));
    pen.rect(l, 0.82, bw, 0.06);
    pen.paint(steel);
    pen.round_rect(l, 0.88, bw, 0.1, 5);
    pen.paint(pink);
    pen.pop();
}

void scalpel(Pen& pen, const Params& p) {
    pen.push();
    axis_frame(pen, p.point("tip", {0.95, 0.05}), p.point("end", {0.08, 0.95}), p.num("thick", 0.13));
    // Blade: a curved steel edge from the tip to the bolster.
    pen.move(0.0, 0.5);
    pen.curve(0.1, 0.15, 0.25, -0.3, 0.36, -0.05);
    pen.line(0.36, 0.75);
    pen.curve(0.25, 0.75, 0.12, 0.7, 0.0, 0.5);
    pen.close();
    pen.paint(steel);
    pen.shine(0.22, 0.2, 0.1, 0.08, 0.8);
    pen.rect(0.36, 0.1, 0.06, 0.8);
    pen.paint(metal);
    pen.round_rect(0.42, 0.05, 0.58, 0.9, 6);
    pen.paint(p.color("handle", blue));
    pen.rect(0.5, 0.3, 0.45, 0.14);
    pen.fill(blue.lighter(0.45));
    pen.pop();
}

void scissors(Pen& pen, const Params& p) {
    double open = p.num("open", 24) * M_PI / 180;
    Color handle = p.color("handle", pink);
    pen.push();
    if (p.str("tips", "left") == "right") pen.mirror_x();
    double pivot_u = 0.58, pivot_v = 0.5;
    // Blades pointing left, spread by the opening angle.
    for (double side : {-1.0, 1.0}) {
        double a = M_PI + side * open / 2;
        double tip_u = pivot_u + std::cos(a) * 0.56,
               tip_v = pivot_v + std::sin(a) * 0.56 * pen.px_w() / pen.px_h();
        double nu = -std::sin(a) * 0.06, nv = std::cos(a) * 0.06 * pen.px_w() / pen.px_h();
        pen.poly({{pivot_u + nu, pivot_v + nv}, {tip_u, tip_v}, {pivot_u - nu * 0.3, pivot_v - nv * 0.3}});
        pen.paint(steel);
    }
    // Handles: two rings behind the pivot.
    for (double side : {-1.0, 1.0}) {
        double a = side * (open / 2 + 0.35);
        double cu = pivot_u + std::cos(a) * 0.27, cv = pivot_v + std::sin(a) * 0.27 * pen.px_w() / pen.px_h();
        pen.capsule({pivot_u, pivot_v}, {cu, cv}, 0.08, handle);
        pen.ellipse(cu + 0.06, cv, 0.1, 0.2);
        pen.paint(handle);
        pen.ellipse(cu + 0.06, cv, 0.05, 0.1);
        pen.paint(white);
    }
    pen.ellipse(pivot_u, pivot_v, 0.03, 0.06);
    pen.paint(yellow);
    pen.pop();
}

// The laser warning sign: a yellow triangle around a burst that sends out a straight line.
void laser_sign(Pen& pen, double cu, double cv, double h) {
    const double hu = h * pen.px_h() / pen.px_w(); // the triangle's height along u, so it stays upright
    pen.push();
    pen.sub(cu - hu * 0.58, cv - h * 0.5, hu * 1.16, h);
    pen.poly({{0.5, 0.02}, {0.98, 0.95}, {0.02, 0.95}});
    pen.paint(yellow, 0.8);
    pen.move(0.2, 0.7);
    pen.line(0.55, 0.7);
    pen.stroke(outline, std::max(1.2, pen.px_h() * 0.08));
    star_path(pen, 0.58, 0.7, 0.2, 0.08, 8);
    pen.fill(outline);
    pen.pop();
}

void laser_pen(Pen& pen, const Params& p) {
    // A laser: a chunky pointer whose red lens shoots a bold, straight beam that ends in a bright
    // hit, with the laser warning sign on its side. (A slim one read as a marker pen, one with a
    // screen as a thermometer, a cone of light as a torch.)
    Color body = p.color("color", purple);
    const Pt tip = p.point("tip", {0.03, 0.5}), end = p.point("end", {0.97, 0.5});
    soft_shadow(pen, (tip.x + end.x) / 2 + 0.06, std::max(tip.y, end.y) + 0.36, 0.42, 0.07);
    pen.push();
    axis_frame(pen, tip, end, p.num("thick", 0.42));
    const Color ray = Color::hex("#ff1f44");
    if (const double beam = p.num("beam", 0); beam > 0) {
        auto beam_line = [&] {
            pen.move(0.02, 0.5);
            pen.line(-beam, 0.5);
        };
        beam_line();
        pen.stroke(ray.with_alpha(0.3), std::max(8.0, pen.px_h() * 0.42));
        beam_line();
        pen.stroke(ray, std::max(4.0, pen.px_h() * 0.22));
        beam_line();
        pen.stroke(Color::hex("#fff0f3"), std::max(1.5, pen.px_h() * 0.07));
        // The hit: a red burst around a hot white spot (a white star alone looked like a snowflake
        // on the shelf).
        pen.ellipse(-beam, 0.5, 0.1, 0.55);
        pen.fill_radial(ray.with_alpha(0.85), ray.with_alpha(0.0), -beam, 0.5, 0.1);
        star_path(pen, -beam, 0.5, 0.36, 0.15, 8, 22.5);
        pen.paint(ray, 0.5);
        pen.dot(-beam, 0.5, std::max(2.5, pen.px_h() * 0.14), Color::hex("#fff0f3"));
    }
    // Head: a steel collar narrowing to the lens.
    pen.poly({{0.03, 0.3}, {0.2, 0.12}, {0.2, 0.88}, {0.03, 0.7}});
    pen.paint(steel);
    pen.rect(0.15, 0.14, 0.04, 0.72);
    pen.fill(metal);
    // Body: a rounded barrel in the tool's colour with a light top and a grip at the back.
    pen.round_rect(0.19, 0.05, 0.79, 0.9, 16);
    pen.paint(body);
    pen.round_rect(0.22, 0.1, 0.73, 0.26, 8);
    pen.fill(body.lighter(0.35));
    for (double u : {0.86, 0.9, 0.94}) {
        pen.move(u, 0.56);
        pen.line(u, 0.84);
    }
    pen.stroke(body.darker(0.3), std::max(1.2, pen.ol() * 0.6));
    laser_sign(pen, 0.47, 0.52, 0.62);
    pen.ellipse(0.73, 0.5, 0.07, 0.2);
    pen.paint(red);
    pen.shine(0.715, 0.44, 0.025, 0.06, 0.7);
    // The lens glowing red at the tip.
    pen.ellipse(0.03, 0.5, 0.09, 0.55);
    pen.fill_radial(ray.with_alpha(0.8), ray.with_alpha(0.0), 0.03, 0.5, 0.09);
    pen.ellipse(0.035, 0.5, 0.035, 0.2);
    pen.paint(ray, 0.7);
    pen.dot(0.03, 0.5, std::max(2.0, pen.px_h() * 0.07), Color::hex("#fff0f3"));
    pen.pop();
}

void laser_arm(Pen& pen, const Params& p) {
    // A laser machine on a long jointed arm: the emitter sits at "emitter", the arm leaves the
    // picture at "base". The finger holds the head, so the head is what the player sees move.
    Pt e = p.point("emitter", {0.0, 0.065});
    Pt base = p.point("base", {0.85, 1.0});
    Pt joint = p.point("joint", {0.6, 0.55});
    Color body = p.color("color", purple);
    pen.capsule({joint.x, joint.y}, base, 0.09, metal);
    pen.capsule({e.x + 0.2, e.y + 0.09}, joint, 0.07, steel);
    pen.ellipse(joint.x, joint.y, 0.06, 0.03);
    pen.paint(yellow);
    pen.push();
    axis_frame(pen, {e.x + 0.01, e.y + 0.005}, {e.x + 0.42, e.y + 0.16}, 0.33);
    pen.poly({{0.0, 0.4}, {0.14, 0.18}, {0.14, 0.82}, {0.0, 0.6}});
    pen.paint(steel);
    pen.round_rect(0.14, 0.0, 0.86, 1.0, 12);
    pen.paint(body);
    pen.round_rect(0.35, 0.22, 0.3, 0.56, 6);
    pen.paint(body.lighter(0.5));
    pen.ellipse(0.5, 0.5, 0.06, 0.16);
    pen.paint(red);
    pen.shine(0.3, 0.2, 0.12, 0.08);
    pen.pop();
}

void glow(Pen& pen, const Params& p) {
    Color c = p.color("color", Color::hex("#ff2d55"));
    double size = p.num("size", 1);
    pen.ellipse(0.5, 0.5, 0.5 * size, 0.5 * size);
    pen.fill_radial(c.with_alpha(0.9), c.with_alpha(0), 0.5, 0.5, 0.5 * size);
    sparkle(pen, 0.5, 0.5, 0.42 * size, white.with_alpha(0.9));
    pen.ellipse(0.5, 0.5, 0.12 * size, 0.12 * size);
    pen.fill(white);
}

void tweezers(Pen& pen, const Params& p) {
    pen.push();
    axis_frame(pen, p.point("tip", {0.9, 0.08}), p.point("end", {0.12, 0.92}), p.num("thick", 0.22));
    Color c = p.color("color", mint);
    pen.poly({{0.0, 0.47}, {0.95, 0.05}, {1.0, 0.2}, {0.05, 0.5}});
    pen.paint(c);
    pen.poly({{0.0, 0.53}, {0.95, 0.95}, {1.0, 0.8}, {0.05, 0.5}});
    pen.paint(c.darker(0.1));
    pen.round_rect(0.9, 0.02, 0.1, 0.96, 4);
    pen.paint(steel);
    for (double u : {0.55, 0.62, 0.69}) {
        pen.move(u, 0.22 + (u - 0.5) * 0.1);
        pen.line(u + 0.03, 0.2 + (u - 0.5) * 0.1);
    }
    pen.stroke(outline.with_alpha(0.5), 1.2);
    pen.pop();
}

// The extractor itself: a small open wire loop at `loop`, a thin steel stem and a ridged grip ending
// at `end`.
void extractor(Pen& pen, Pt loop, Pt end, double thick, const Color& grip, double loop_scale = 1) {
    pen.push();
    axis_frame(pen, loop, end, thick);
    auto lu = [&](double u) { return 0.22 - (0.22 - u) * loop_scale; };
    auto lv = [&](double v) { return 0.5 + (v - 0.5) * loop_scale; };
    for (double pass : {0.0, 1.0}) {
        pen.move(0.22, 0.5);
        pen.curve(lu(0.12), lv(-0.2), lu(-0.08), lv(-0.15), lu(-0.08), 0.5);
        pen.curve(lu(-0.08), lv(1.15), lu(0.12), lv(1.2), 0.22, 0.5);
        if (pass == 0)
            pen.stroke(outline, std::max(3.5, pen.ol() * 2.2));
        else
            pen.stroke(steel, std::max(1.5, pen.ol() * 0.9));
    }
    pen.capsule({0.22, 0.5}, {0.98, 0.5}, 0.09, steel);
    pen.round_rect(0.5, 0.2, 0.44, 0.6, 6);
    pen.paint(grip);
    for (double u = 0.55; u < 0.9; u += 0.05) {
        pen.move(u, 0.28);
        pen.line(u, 0.72);
    }
    pen.stroke(grip.darker(0.25), std::max(1.2, pen.ol() * 0.55));
    pen.shine(0.66, 0.32, 0.14, 0.07);
    pen.pop();
}

// A little round face with red spots: on the shelf the extractor presses one of them, which pops,
// and where one was taken off a sparkle is left, so what the tool does shows at a glance. (On its
// own, or with its loop around a spot, it read as a dentist's mirror, a magic wand or a magnifier.)
void spotty_face(Pen& pen, double cu, double cv, double r, double k, Pt pressed) {
    const Color spot = Color::hex("#ff5f73");
    pen.ellipse(cu, cv, r, r * k);
    pen.paint(skin);
    // Hair: a fringe over the forehead and a bun, the girl's own colour.
    pen.ellipse(cu, cv - r * 0.98 * k, r * 0.34, r * 0.28 * k);
    pen.paint(hair);
    pen.move(cu - r * 0.98, cv - r * 0.05 * k);
    pen.curve(cu - r * 1.02, cv - r * 1.2 * k, cu + r * 1.02, cv - r * 1.2 * k, cu + r * 0.98,
              cv - r * 0.05 * k);
    pen.curve(cu + r * 0.7, cv - r * 0.55 * k, cu + r * 0.2, cv - r * 0.45 * k, cu, cv - r * 0.62 * k);
    pen.curve(cu - r * 0.2, cv - r * 0.45 * k, cu - r * 0.7, cv - r * 0.55 * k, cu - r * 0.98,
              cv - r * 0.05 * k);
    pen.close();
    pen.paint(hair);
    pen.shine(cu - r * 0.35, cv - r * 0.75 * k, r * 0.22, r * 0.08 * k, 0.35);
    // Closed, smiling eyes, rosy cheeks and a smile.
    for (double side : {-1.0, 1.0}) {
        pen.move(cu + side * r * 0.5, cv - r * 0.06 * k);
        pen.curve(cu + side * r * 0.42, cv - r * 0.2 * k, cu + side * r * 0.22, cv - r * 0.2 * k,
                  cu + side * r * 0.14, cv - r * 0.06 * k);
        pen.stroke(outline, std::max(1.5, pen.ol() * 0.9));
    }
    pen.ellipse(cu - r * 0.56, cv + r * 0.22 * k, r * 0.17, r * 0.11 * k);
    pen.fill(pink.with_alpha(0.6));
    pen.move(cu - r * 0.2, cv + r * 0.38 * k);
    pen.curve(cu - r * 0.1, cv + r * 0.55 * k, cu + r * 0.1, cv + r * 0.55 * k, cu + r * 0.2,
              cv + r * 0.38 * k);
    pen.stroke(outline, std::max(1.5, pen.ol() * 0.9));
    // One spot still on the far cheek, a sparkle where one was taken off, and the pressed one.
    pen.ellipse(cu - r * 0.6, cv + r * 0.5 * k, r * 0.1, r * 0.1 * k);
    pen.paint(spot, 0.5);
    star_path(pen, cu - r * 0.15, cv + r * 0.75 * k, r * 0.2, r * 0.06, 4);
    pen.paint(yellow, 0.5);
    pen.ellipse(pressed.x, pressed.y, r * 0.15, r * 0.15 * k);
    pen.paint(spot, 0.6);
    pen.ellipse(cu, cv, r, r * k);
    pen.outline();
    // It pops: a white burst springs out of it, with drops flying off (over the face's rim).
    const Pt burst{pressed.x + r * 0.12, pressed.y - r * 0.32 * k};
    star_path(pen, burst.x, burst.y, r * 0.34, r * 0.17, 7, -70);
    pen.paint(Color::hex("#fffbe6"), 0.6);
    for (double a : {-110.0, -65.0, -20.0}) {
        const double c = std::cos(a * M_PI / 180), s = std::sin(a * M_PI / 180);
        pen.ellipse(burst.x + c * r * 0.42, burst.y + s * r * 0.42 * k, r * 0.05, r * 0.05 * k);
        pen.paint(Color::hex("#fffbe6"), 0.5);
    }
}

void pimple_remover(Pen& pen, const Params& p) {
    const Pt tip = p.point("tip", {0.6, 0.04}), end = p.point("end", {0.45, 0.97});
    const Color grip = p.color("color", lavender);
    const double k = pen.px_w() / pen.px_h(); // a unit of u in units of v: circles stay round
    if (!p.flag("face")) {
        // The tool in the hand: the loop is where the game probes, a tenth of the way along.
        soft_shadow(pen, (tip.x + end.x) / 2, std::max(tip.y, end.y) + 0.06, 0.36, 0.06);
        const Pt loop{tip.x + (end.x - tip.x) * 0.1, tip.y + (end.y - tip.y) * 0.1};
        extractor(pen, loop, end, p.num("thick", 0.16), grip);
        return;
    }
    const double r = p.num("face_r", 0.3);
    const Pt face = p.point("face_at", {0.36, 0.5});
    soft_shadow(pen, 0.5, 0.93, 0.46, 0.06);
    spotty_face(pen, face.x, face.y, r, k, tip);
    // A small loop pressed against the spot's lower side, not around it (around it, it read as a
    // magnifier over the spot).
    const double len = std::hypot(end.x - tip.x, (end.y - tip.y) / k);
    const double push = r * 0.22 / len;
    extractor(pen, {tip.x + (end.x - tip.x) * push, tip.y + (end.y - tip.y) * push}, end,
              p.num("thick", 0.16), grip, 0.75);
}

void ear_bud(Pen& pen, const Params& p) {
    pen.push();
    axis_frame(pen, p.point("tip", {0.55, 0.04}), p.point("end", {0.5, 0.97}), p.num("thick", 0.14));
    pen.rect(0.1, 0.4, 0.8, 0.2);
    pen.paint(p.color("stick", sky));
    for (double u : {0.07, 0.93}) {
        pen.ellipse(u, 0.5, 0.08, 0.45);
        pen.paint(white);
    }
    pen.pop();
}

void needle_thread(Pen& pen, const Params& p) {
    std::string style = p.str("style", "needle");
    Color thread = p.color("thread", blue);
    if (style == "spool" || style == "spool_needle") {
        // A wooden spool wound with thread, seen from the side: round flanges top and bottom,
        // the thread between them, a loose end; with a needle stuck in it.
        soft_shadow(pen, 0.5, 0.93, 0.34, 0.05);
        pen.ellipse(0.5, 0.88, 0.3, 0.07);
        pen.paint(wood);
        pen.rect(0.28, 0.34, 0.44, 0.52);
        pen.paint(thread);
        for (int i = 0; i < 6; ++i) {
            double v = 0.38 + i * 0.08;
            pen.move(0.28, v);
            pen.curve(0.4, v + 0.03, 0.6, v + 0.03, 0.72, v);
        }
        pen.stroke(thread.lighter(0.45), std::max(1.0, pen.ol() * 0.6));
        pen.ellipse(0.5, 0.32, 0.3, 0.07);
        pen.paint(wood.lighter(0.15));
        pen.ellipse(0.5, 0.32, 0.08, 0.025);
        pen.fill(wood.darker(0.35));
        pen.move(0.72, 0.7);
        pen.curve(0.9, 0.72, 0.92, 0.88, 0.8, 0.95);
        pen.stroke(thread, pen.ol() * 0.9);
        if (style == "spool_needle") {
            pen.capsule({0.3, 0.04}, {0.56, 0.56}, 0.035, steel);
            pen.ellipse(0.325, 0.09, 0.018, 0.032);
            pen.fill(white);
            pen.move(0.325, 0.09);
            pen.curve(0.12, 0.04, 0.06, 0.3, 0.28, 0.45);
            pen.stroke(thread, pen.ol() * 0.9);
        }
        return;
    }
    // A curved surgical needle with its thread.
    pen.move(0.18, 0.72);
    pen.curve(0.2, 0.2, 0.75, 0.12, 0.85, 0.5);
    pen.stroke(outline, std::max(4.0, pen.px_w() * 0.07));
    pen.move(0.18, 0.72);
    pen.curve(0.2, 0.2, 0.75, 0.12, 0.85, 0.5);
    pen.stroke(steel, std::max(2.0, pen.px_w() * 0.045));
    pen.move(0.18, 0.72);
    pen.curve(0.12, 0.95, 0.45, 0.75, 0.5, 0.95);
    pen.stroke(thread, std::max(2.0, pen.ol() * 0.9));
    pen.dot(0.85, 0.5, std::max(1.5, pen.px_w() * 0.02), outline);
}

void retractor(Pen& pen, const Params& p) {
    // A steel rod with a hook at the tip and a ring to hold; the tip points along "tip".
    pen.push();
    axis_frame(pen, p.point("tip", {0.5, 0.02}), p.point("end", {0.5, 0.98}), p.num("thick", 0.3));
    pen.move(0.02, 0.2);
    pen.curve(0.0, 0.7, 0.08, 0.75, 0.12, 0.45);
    pen.stroke(outline, pen.px_h() * 0.28);
    pen.move(0.02, 0.2);
    pen.curve(0.0, 0.7, 0.08, 0.75, 0.12, 0.45);
    pen.stroke(steel, pen.px_h() * 0.18);
    pen.rect(0.1, 0.38, 0.62, 0.24);
    pen.paint(steel);
    pen.ellipse(0.84, 0.5, 0.14, 0.46);
    pen.paint(p.color("color", yellow));
    pen.ellipse(0.84, 0.5, 0.07, 0.22);
    pen.paint(white);
    pen.pop();
}

void long_scissors(Pen& pen, const Params& p) {
    // Long surgical scissors, closed: slim steel blades towards "tip", the pivot screw, and two
    // coloured finger rings towards "end". (A hook with one ring read as a key.)
    const Pt tip = p.point("tip", {0.5, 0.02}), end = p.point("end", {0.5, 0.98});
    Color rings = p.color("color", blue);
    pen.push();
    axis_frame(pen, tip, end, p.num("thick", 0.3));
    for (double side : {-1.0, 1.0}) {
        pen.move(0.01, 0.5);
        pen.curve(0.15, 0.5 + side * 0.06, 0.35, 0.5 + side * 0.16, 0.52, 0.5 + side * 0.1);
        pen.line(0.52, 0.5);
        pen.close();
        pen.paint(side < 0 ? steel : steel.darker(0.08));
    }
    pen.move(0.04, 0.5);
    pen.line(0.45, 0.5);
    pen.stroke(white.with_alpha(0.7), std::max(1.0, pen.ol() * 0.4));
    for (double side : {-1.0, 1.0}) {
        pen.capsule({0.52, 0.5}, {0.76, 0.5 + side * 0.26}, 0.05, steel);
        pen.ellipse(0.84, 0.5 + side * 0.28, 0.1, 0.22);
        pen.paint(rings);
        pen.ellipse(0.84, 0.5 + side * 0.28, 0.05, 0.11);
        pen.paint(white);
    }
    pen.ellipse(0.52, 0.5, 0.03, 0.1);
    pen.paint(yellow);
    pen.pop();
}

} // namespace

void register_tool_recipes() {
    register_recipe("long_scissors", long_scissors);
    register_recipe("syringe", syringe);
    register_recipe("pencil", pencil);
    register_recipe("scalpel", scalpel);
    register_recipe("scissors", scissors);
    register_recipe("laser_pen", laser_pen);
    register_recipe("laser_arm", laser_arm);
    register_recipe("glow", glow);
    register_recipe("tweezers", tweezers);
    register_recipe("pimple_remover", pimple_remover);
    register_recipe("ear_bud", ear_bud);
    register_recipe("needle_thread", needle_thread);
    register_recipe("retractor", retractor);
}

} // namespace assetgen
