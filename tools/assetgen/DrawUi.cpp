// Interface pictures: round buttons with symbols, level buttons, the title label, the pointing hand,
// the round target marker, the tick and the small board button, and body-part symbols.

#include "tools/assetgen/Recipes.h"
#include "tools/assetgen/Shapes.h"

#include <cmath>

namespace assetgen {

namespace {

using namespace palette;

// Adds a closed outline with eight teeth but doesn't paint it, so the caller can put more shapes
// into the same path. Even steps lie at radius r and odd ones at 0.78 r. Each step gives two
// points 0.18 rad either side of its angle; steps are about 0.393 rad apart, which leaves some
// 0.033 rad for each steep flank.
void gear_path(Pen& pen, double cu, double cv, double r) {
    for (int i = 0; i < 16; ++i) {
        double a0 = i * M_PI / 8, rr = (i % 2 == 0) ? r : r * 0.78;
        for (double d : {-0.18, 0.18}) {
            double a = a0 + d;
            double u = cu + std::cos(a) * rr, v = cv + std::sin(a) * rr;
            // Only the first of the 32 points opens the outline; a second move would break it into
            // pieces.
            if (i == 0 && d < 0) {
                cairo_new_sub_path(pen.cr());
                pen.move(u, v);
            } else {
                pen.line(u, v);
            }
        }
    }
    pen.close();
}

// Draws in fractions of the pen's current frame, so it works at any button size; only the line
// width is in pixels, 8% of the width but at least 3. A name that matches no branch draws nothing.
void symbol(Pen& pen, const std::string& s, const Color& fg) {
    double lw = std::max(3.0, pen.px_w() * 0.08);
    auto slash = [&] {
        pen.move(0.22, 0.22);
        pen.line(0.78, 0.78);
        // The dark stroke goes first and wider: with lw 10 it is 16 across, which leaves a 3 pixel
        // edge on each side of the red one.
        pen.stroke(outline, lw * 1.6);
        pen.move(0.22, 0.22);
        pen.line(0.78, 0.78);
        pen.stroke(red, lw);
    };
    if (s == "play") {
        pen.poly({{0.38, 0.26}, {0.76, 0.5}, {0.38, 0.74}});
        pen.paint(fg, 1.2);
    } else if (s == "gear") {
        gear_path(pen, 0.5, 0.5, 0.32);
        pen.ellipse(0.5, 0.5, 0.11, 0.11);
        // Even-odd turns the inner circle into a hole whichever way the two outlines run. The rule
        // stays set on the cairo context, so it is put back for later shapes.
        cairo_set_fill_rule(pen.cr(), CAIRO_FILL_RULE_EVEN_ODD);
        pen.paint(fg);
        cairo_set_fill_rule(pen.cr(), CAIRO_FILL_RULE_WINDING);
    } else if (s == "menu") {
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c) {
                // Squares start at 0.27 and 0.52 and are 0.2 wide, which leaves a gap of 0.05
                // between them.
                pen.round_rect(0.27 + c * 0.25, 0.27 + r * 0.25, 0.2, 0.2, 4);
                pen.paint(fg);
            }
    } else if (s == "speaker" || s == "speaker_off") {
        pen.poly({{0.24, 0.4}, {0.36, 0.4}, {0.52, 0.26}, {0.52, 0.74}, {0.36, 0.6}, {0.24, 0.6}});
        pen.paint(fg);
        if (s == "speaker") {
            pen.move(0.6, 0.38);
            pen.curve(0.66, 0.45, 0.66, 0.55, 0.6, 0.62);
            pen.move(0.67, 0.3);
            pen.curve(0.78, 0.42, 0.78, 0.58, 0.67, 0.7);
            pen.stroke(fg, lw * 0.7);
        } else {
            slash();
        }
    } else if (s == "note" || s == "note_off") {
        pen.ellipse(0.38, 0.66, 0.1, 0.08);
        pen.paint(fg);
        pen.ellipse(0.64, 0.6, 0.1, 0.08);
        pen.paint(fg);
        // One polygon makes both stems and the slanted beam, and its feet overlap the right sides
        // of the two heads.
        pen.poly({{0.46, 0.66},
                  {0.46, 0.28},
                  {0.72, 0.22},
                  {0.72, 0.6},
                  {0.68, 0.6},
                  {0.68, 0.3},
                  {0.5, 0.34},
                  {0.5, 0.66}});
        pen.paint(fg);
        if (s == "note_off") slash();
    } else if (s == "share") {
        Pt a{0.33, 0.5}, b{0.66, 0.3}, c{0.66, 0.7};
        pen.move(b.x, b.y);
        pen.line(a.x, a.y);
        pen.line(c.x, c.y);
        // The links are stroked before the discs, so the discs cover their ends and the joint at
        // a.
        pen.stroke(outline, lw * 1.5);
        pen.move(b.x, b.y);
        pen.line(a.x, a.y);
        pen.line(c.x, c.y);
        pen.stroke(fg, lw * 0.8);
        for (Pt q : {a, b, c}) {
            pen.ellipse(q.x, q.y, 0.09, 0.09);
            pen.paint(fg);
        }
    } else if (s == "prev" || s == "next" || s == "back") {
        pen.push();
        // The arrow is drawn pointing left, as "prev" and "back" use it; "next" flips it. The push
        // and pop keep the flip from reaching whatever is drawn afterwards.
        if (s == "next") pen.mirror_x();
        pen.poly({{0.22, 0.5}, {0.5, 0.24}, {0.5, 0.4}, {0.78, 0.4}, {0.78, 0.6}, {0.5, 0.6}, {0.5, 0.76}});
        pen.paint(fg);
        pen.pop();
    } else if (s == "close") {
        pen.move(0.32, 0.32);
        pen.line(0.68, 0.68);
        pen.move(0.68, 0.32);
        pen.line(0.32, 0.68);
        // Both bars get their dark edge in one stroke before either gets its colour. Finishing one
        // bar at a time would lay a dark edge across the other at the crossing.
        pen.stroke(outline, lw * 1.9);
        pen.move(0.32, 0.32);
        pen.line(0.68, 0.68);
        pen.move(0.68, 0.32);
        pen.line(0.32, 0.68);
        pen.stroke(fg, lw * 1.1);
    }
}

// A round, raised button face: a darker rim below, the coloured disc, and the outline. Leaves the
// pen framed on the square that holds the disc (the caller pops it).
void badge(Pen& pen, const Color& c) {
    Rect f = pen.pixel_frame();
    pen.push();
    pen.frame(f.fit(1.0));
    // This disc sits 0.04 lower than the face, so its bottom reaches 0.99 against 0.95 and shows
    // as the rim.
    pen.ellipse(0.5, 0.53, 0.46, 0.46);
    pen.fill(c.darker(0.35));
    pen.ellipse(0.5, 0.49, 0.46, 0.46);
    pen.paint(c, 1.25);
}

// The inner disc, shine and symbol are placed in the square frame that badge() leaves behind, so
// the pop has to come last.
void button(Pen& pen, const Params& p) {
    Color c = p.color("color", rose);
    badge(pen, c);
    pen.ellipse(0.5, 0.49, 0.38, 0.38);
    pen.fill(c.lighter(0.15));
    pen.shine(0.36, 0.27, 0.14, 0.07);
    symbol(pen, p.str("symbol", "play"), p.color("symbol_color", white));
    pen.pop();
}

// --- body-part symbols, shared by level buttons, hint cards, the boards and the intro cards ---

void part_eye(Pen& pen, const Params&) {
    pen.move(0.08, 0.55);
    pen.curve(0.3, 0.2, 0.7, 0.2, 0.92, 0.55);
    pen.curve(0.7, 0.85, 0.3, 0.85, 0.08, 0.55);
    pen.close();
    pen.paint(white, 1.2);
    pen.ellipse(0.5, 0.55, 0.15, 0.15);
    pen.paint(Color::hex("#4aa3ff"));
    pen.ellipse(0.5, 0.55, 0.07, 0.07);
    pen.fill(outline);
    pen.dot(0.46, 0.5, std::max(1.5, pen.px_w() * 0.025), white);
    // Five lashes fan out from the middle one, which stands upright. For i = 0 the root is at
    // (0.22, 0.38) and the tip at (0.14, 0.24); i = 4 mirrors it.
    for (int i = 0; i < 5; ++i) {
        double u = 0.22 + i * 0.14;
        pen.move(u, 0.3 + std::abs(i - 2) * 0.04);
        pen.line(u + (i - 2) * 0.04, 0.14 + std::abs(i - 2) * 0.05);
    }
    pen.stroke(outline, std::max(2.0, pen.ol()));
}

void part_face(Pen& pen, const Params&) {
    pen.ellipse(0.5, 0.55, 0.38, 0.4);
    pen.paint(skin, 1.2);
    // The hair is a crescent: one curve over the crown, then a flatter one back across the
    // forehead. It comes after the head so that it covers the top of it.
    pen.move(0.14, 0.5);
    pen.curve(0.15, 0.1, 0.85, 0.1, 0.86, 0.5);
    pen.curve(0.7, 0.3, 0.3, 0.3, 0.14, 0.5);
    pen.paint(hair);
    smiley(pen, 0.5, 0.6, 0.28);
    pen.ellipse(0.27, 0.68, 0.06, 0.035);
    pen.ellipse(0.73, 0.68, 0.06, 0.035);
    pen.fill(pink.with_alpha(0.7));
}

void part_lips(Pen& pen, const Params&) {
    // Built once and reused by every call.
    static const nlohmann::json swollen = {{"swell", 0.3}};
    pen.push();
    pen.sub(0.06, 0.22, 0.88, 0.56);
    draw_recipe(pen, "lips", swollen);
    pen.pop();
}

void part_nose(Pen& pen, const Params&) {
    pen.move(0.5, 0.08);
    pen.curve(0.56, 0.3, 0.6, 0.5, 0.76, 0.68);
    pen.curve(0.86, 0.8, 0.7, 0.9, 0.56, 0.84);
    pen.curve(0.5, 0.9, 0.35, 0.92, 0.26, 0.82);
    pen.curve(0.2, 0.72, 0.32, 0.64, 0.4, 0.66);
    pen.curve(0.44, 0.45, 0.44, 0.25, 0.5, 0.08);
    pen.close();
    pen.paint(skin, 1.2);
    pen.ellipse(0.44, 0.8, 0.05, 0.03);
    pen.ellipse(0.64, 0.8, 0.05, 0.03);
    pen.fill(skin_shade.darker(0.35));
    pen.shine(0.62, 0.7, 0.05, 0.04, 0.7);
}

// The part is looked up by name when the button is drawn, so "part" must be the tail of a
// registered "part:" name.
void level_button(Pen& pen, const Params& p) {
    badge(pen, p.color("color", sky));
    pen.ellipse(0.5, 0.49, 0.36, 0.36);
    pen.paint(white, 0.8);
    pen.push();
    // This square shares the white disc's centre, but its corners lie 0.42 from it while the
    // disc's radius is 0.36. A part that fills its corners would stick out over the disc's edge.
    pen.sub(0.2, 0.19, 0.6, 0.6);
    // The empty object leaves the part with its own defaults; the button's colour is not handed
    // on.
    draw_recipe(pen, "part:" + p.str("part", "face"), nlohmann::json::object());
    pen.pop();
    // Snow on top, as if the button stood outside.
    pen.move(0.18, 0.2);
    pen.curve(0.3, 0.02, 0.7, 0.02, 0.82, 0.2);
    pen.curve(0.7, 0.14, 0.3, 0.14, 0.18, 0.2);
    pen.paint(white, 0.8);
    pen.shine(0.3, 0.3, 0.08, 0.05);
    // Closes the frame that badge() opened.
    pen.pop();
}

// Text and corner radii follow the picture's height, while the plates stretch with its width. At
// 100 pixels high the text is 42 and the outer corners 30 on a plate 64 high, so its ends are
// almost half circles.
void label(Pen& pen, const Params& p) {
    std::string text = p.str("text", "Velmora");
    Rect f = pen.pixel_frame();
    Color c = p.color("color", rose);
    pen.round_rect(0.04, 0.18, 0.92, 0.64, f.h * 0.3);
    pen.paint(white.with_alpha(0.92), 1.4);
    pen.round_rect(0.07, 0.24, 0.86, 0.52, f.h * 0.25);
    pen.fill(ice.with_alpha(0.6));
    double size = f.h * p.num("text_size", 0.42);
    pen.text(0.5, 0.5, size, text, c, std::max(3.0, size * 0.07));
    snowflake(pen, 0.08, 0.2, 0.12, sky.darker(0.2), std::max(3.0, f.h * 0.02));
    snowflake(pen, 0.93, 0.8, 0.1, sky.darker(0.2), std::max(3.0, f.h * 0.02));
}

void hand(Pen& pen, const Params& p) {
    // A pointing hand drawn pointing up, then turned so the finger points up-left (tip near the
    // picture's top-left corner); the scenes turn it further to point at their targets.
    Color glove = p.color("glove", white);
    Rect f = pen.pixel_frame();
    pen.push();
    pen.frame(f.fit(1.0));
    // The turn comes before the narrower sub-frame, so it goes about the middle of the square and
    // carries the whole hand with it.
    pen.rotate(0.5, 0.5, p.num("point", -45));
    pen.sub(0.14, 0.02, 0.72, 0.96);
    pen.round_rect(0.34, 0.02, 0.2, 0.55, 100);
    pen.paint(glove);
    // Painted over the lower part of the finger, which runs down to 0.57, so no outline shows
    // where they join.
    pen.round_rect(0.2, 0.4, 0.62, 0.42, 22);
    pen.paint(glove);
    for (int i = 0; i < 3; ++i) {
        // Each folded finger is 0.13 high at a spacing of 0.12, so the next one slightly overlaps
        // it and no gap opens.
        pen.round_rect(0.54, 0.42 + i * 0.12, 0.3, 0.13, 12);
        pen.paint(glove);
    }
    pen.round_rect(0.08, 0.44, 0.24, 0.14, 12);
    pen.paint(glove);
    pen.round_rect(0.25, 0.8, 0.5, 0.18, 6);
    pen.paint(p.color("cuff", sky));
    pen.shine(0.4, 0.15, 0.04, 0.06, 0.7);
    pen.pop();
}

void marker_ring(Pen& pen, const Params& p) {
    Rect f = pen.pixel_frame();
    pen.push();
    pen.frame(f.fit(1.0));
    Color c = p.color("color", rose);
    pen.ellipse(0.5, 0.5, 0.46, 0.46);
    pen.fill(c.with_alpha(0.25));
    pen.ellipse(0.5, 0.5, 0.44, 0.44);
    // The dark ring and the coloured one share a radius. In a 100 pixel square they are 9 and 6
    // wide, which leaves 1.5 of dark on both sides; the minimum widths keep an edge on tiny
    // markers too.
    pen.stroke(outline, std::max(4.0, f.w * 0.09));
    pen.ellipse(0.5, 0.5, 0.44, 0.44);
    pen.stroke(c, std::max(3.0, f.w * 0.06));
    pen.ellipse(0.5, 0.5, 0.25, 0.25);
    pen.stroke(white, std::max(3.0, f.w * 0.04));
    pen.ellipse(0.5, 0.5, 0.08, 0.08);
    pen.paint(c);
    pen.pop();
}

void tick(Pen& pen, const Params& p) {
    Color c = p.color("color", green);
    // Drawn straight in the picture's frame with no square fit, so a picture that isn't square
    // stretches the tick.
    pen.poly({{0.06, 0.52}, {0.22, 0.36}, {0.4, 0.56}, {0.8, 0.06}, {0.96, 0.22}, {0.4, 0.92}});
    pen.paint(c, 1.2);
    pen.poly({{0.22, 0.42}, {0.4, 0.62}, {0.8, 0.12}, {0.85, 0.17}, {0.4, 0.7}, {0.2, 0.46}});
    pen.fill(white.with_alpha(0.45));
}

void clipboard(Pen& pen, const Params& p) {
    Color c = p.color("color", wood);
    pen.round_rect(0.06, 0.08, 0.88, 0.9, 10);
    pen.paint(c);
    pen.round_rect(0.14, 0.16, 0.72, 0.76, 4);
    pen.paint(white);
    // The clip comes after board and paper because it overlaps the board's top edge.
    pen.round_rect(0.3, 0.02, 0.4, 0.14, 6);
    pen.paint(p.color("clip", rose));
    for (int i = 0; i < 3; ++i) {
        // Rows fall at 0.32, 0.52 and 0.72, with each box centred on its line.
        double v = 0.32 + i * 0.2;
        pen.round_rect(0.2, v - 0.05, 0.12, 0.1, 2);
        pen.outline(0.6);
        pen.move(0.4, v);
        pen.line(0.78, v);
        pen.stroke(steel.darker(0.2), std::max(2.0, pen.ol() * 0.8));
    }
    // Only the first row is ticked; these points are fixed to its box and must move with it.
    pen.move(0.2, 0.32);
    pen.line(0.25, 0.37);
    pen.line(0.33, 0.26);
    pen.stroke(green, std::max(2.0, pen.ol()));
}

void iris(Pen& pen, const Params& p) {
    // The round fade scales this picture about the window centre from 17 to 1 and back. Two needs
    // pull apart: at scale 17 the hole must be wider than the window (radius x 17 > half the window
    // diagonal, 640 for 768 x 1024), and at scale 1 the black must cover the window (the square at
    // least 1024 on a side). A fixed picture cannot close its hole completely, so the hole is the
    // smallest that still clears the window at 17: radius 40 (680 at 17), leaving a closing dot of
    // 80 points at the moment the scenes swap, like a camera iris.
    Rect f = pen.pixel_frame();
    // A radius in pixels, not a fraction of the frame as in the other recipes, so it doesn't grow
    // with the picture.
    double r = p.num("hole_radius", 40);
    cairo_t* cr = pen.cr();
    cairo_rectangle(cr, f.x, f.y, f.w, f.h);
    // Without a new sub-path, cairo would join the rectangle's corner to the start of the arc with
    // a line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, f.x + f.w / 2, f.y + f.h / 2, r, 0, 2 * M_PI);
    // The circle lies inside the rectangle, so even-odd leaves it unpainted and transparent.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

} // namespace

// The drawing functions are private to this file and are reached through these names. The "part:"
// prefix has to match the one level_button() puts together.
void register_ui_recipes() {
    register_recipe("button", button);
    register_recipe("part:eye", part_eye);
    register_recipe("part:face", part_face);
    register_recipe("part:lips", part_lips);
    register_recipe("part:nose", part_nose);
    register_recipe("level_button", level_button);
    register_recipe("label", label);
    register_recipe("hand", hand);
    register_recipe("marker_ring", marker_ring);
    register_recipe("tick", tick);
    register_recipe("clipboard", clipboard);
    register_recipe("iris", iris);
}

} // namespace assetgen
