// The patient's parts. They are assembled in the game from separate pictures placed at design points,
// so every part that must line up with another takes its own design position ("at") and the design
// positions of the features it must match (the eyes), and converts them to its own pixels.

#include "tools/assetgen/Recipes.h"
#include "tools/assetgen/Shapes.h"

#include <cmath>

namespace assetgen {

namespace {

using namespace palette;

// Holds one picture's pixel size together with its design position, which is what a recipe needs
// to turn a design point into a fraction of its own picture. A recipe that places features by
// design point builds one first and then draws in unit coordinates.
struct Layout {
    double w, h;
    Pt at;
    Pt to_unit(Pt design) const { return design_to_unit(design, at, {1, 1}, w, h); }
};

// The size comes from the pen, so the same recipe works at different output sizes. "fallback" is
// the design position used when the parameters give no "at"; each recipe passes its own, because
// the pictures sit at different points.
Layout layout_of(const Pen& pen, const Params& p, Pt fallback) {
    Rect f = pen.pixel_frame();
    return {f.w, f.h, p.point("at", fallback)};
}

// Callers get exactly two points: a list of another length, including an empty one, is replaced as
// a whole by the default pair. Order matters too, since lashes_open takes the first point as the
// eye on the left.
std::vector<Pt> eyes_of(const Params& p) {
    auto eyes = p.points("eyes");
    if (eyes.size() != 2) eyes = {{276.21, 632.81}, {482.93, 630.87}};
    return eyes;
}

// Draws from back to front: ears, head with the eye openings cut out, cheeks, nose. The openings
// have to match "eyes" and "hole" as lashes_open and eyes_closed receive them, or the lids will
// not sit over the holes.
void face(Pen& pen, const Params& p) {
    Layout L = layout_of(pen, p, {378.11, 641.67});
    Color skin_c = p.color("skin", skin);
    Pt hole = p.point("hole", {96, 84});
    // Ears first, under the face.
    for (double u : {0.035, 0.965}) {
        pen.ellipse(u, 0.56, 0.05, 0.075);
        pen.paint(skin_c);
        pen.ellipse(u, 0.56, 0.025, 0.04);
        pen.fill(skin_shade);
    }
    pen.move(0.5, 0.02);
    pen.curve(0.85, 0.02, 0.98, 0.25, 0.97, 0.5);
    pen.curve(0.96, 0.8, 0.74, 0.985, 0.5, 0.99);
    pen.curve(0.26, 0.985, 0.04, 0.8, 0.03, 0.5);
    pen.curve(0.02, 0.25, 0.15, 0.02, 0.5, 0.02);
    pen.close();
    // The eye ellipses join the head's still unpainted path instead of being painted themselves,
    // so a single paint call handles head and holes together.
    for (Pt e : eyes_of(p)) {
        Pt u = L.to_unit(e);
        // "hole" is a full width and height in pixels: halving gives the radius, and dividing by
        // the picture size makes it a unit radius. A 96 pixel hole in a 480 pixel wide picture
        // gives 96 / 2 / 480 = 0.1.
        pen.ellipse(u.x, u.y, hole.x / 2 / L.w, hole.y / 2 / L.h);
    }
    // With even-odd, a spot inside both the head and an eye ellipse is crossed twice and stays
    // empty. Under the winding rule the result would depend on the direction in which each path
    // runs.
    cairo_set_fill_rule(pen.cr(), CAIRO_FILL_RULE_EVEN_ODD);
    pen.paint(skin_c);
    // The fill rule stays set on the Cairo context, so put the default back before the later
    // shapes are filled.
    cairo_set_fill_rule(pen.cr(), CAIRO_FILL_RULE_WINDING);
    // Rosy cheeks and a small button nose.
    for (Pt c : p.points("cheeks").empty() ? std::vector<Pt>{{245, 560}, {510, 558}} : p.points("cheeks")) {
        // Cheek centres are design points, as the eyes are, so they keep their place relative to
        // them. Their radii are fractions of the picture and grow with it.
        Pt u = L.to_unit(c);
        pen.ellipse(u.x, u.y, 0.085, 0.045);
        pen.fill(pink.with_alpha(0.55));
    }
    Pt n = L.to_unit(p.point("nose", {378, 548}));
    pen.move(n.x - 0.035, n.y + 0.005);
    pen.curve(n.x - 0.02, n.y + 0.035, n.x + 0.02, n.y + 0.035, n.x + 0.035, n.y + 0.005);
    pen.stroke(skin_shade.darker(0.25), std::max(2.0, pen.ol()));
    pen.shine(n.x, n.y - 0.02, 0.015, 0.012, 0.6);
}

void eye_white(Pen& pen, const Params&) {
    pen.ellipse(0.5, 0.5, 0.47, 0.46);
    pen.paint(white);
    pen.ellipse(0.5, 0.2, 0.4, 0.12);
    pen.fill(ice.with_alpha(0.5));
}

// Layers go from the iris inwards, then the two highlights on top. The pupil takes the shared
// outline colour, so "color" changes only the iris and its darker inner disc.
void eyeball(Pen& pen, const Params& p) {
    Color iris = p.color("color", Color::hex("#4aa3ff"));
    pen.ellipse(0.5, 0.5, 0.46, 0.46);
    pen.paint(iris);
    pen.ellipse(0.5, 0.55, 0.3, 0.3);
    pen.fill(iris.darker(0.25));
    pen.ellipse(0.5, 0.52, 0.2, 0.2);
    pen.fill(outline);
    pen.ellipse(0.36, 0.34, 0.12, 0.12);
    pen.fill(white);
    pen.ellipse(0.64, 0.68, 0.06, 0.06);
    pen.fill(white.with_alpha(0.8));
}

// The shape is drawn once, for the left side, and flipped for "right"; any other value of "side"
// gives the left brow. The push and pop keep the flip from reaching later drawing.
void eyebrow(Pen& pen, const Params& p) {
    pen.push();
    if (p.str("side", "left") == "right") pen.mirror_x();
    pen.move(0.05, 0.8);
    pen.curve(0.3, 0.05, 0.7, 0.05, 0.95, 0.55);
    pen.curve(0.7, 0.35, 0.3, 0.4, 0.05, 0.8);
    pen.close();
    pen.paint(p.color("color", hair.darker(0.15)), 0.7);
    pen.pop();
}

// Draws only the lid lines and lashes and leaves the eye itself open. It is a separate picture
// with its own "at", so the eye centres are converted again here and not taken from the face.
void lashes_open(Pen& pen, const Params& p) {
    Layout L = layout_of(pen, p, {375.08, 643.84});
    Pt hole = p.point("hole", {96, 84});
    int side = 0;
    for (Pt e : eyes_of(p)) {
        Pt c = L.to_unit(e);
        // Unit radii of the hole as in face, enlarged by 2% so that the lines run just outside the
        // cut edge.
        double ru = hole.x / 2 / L.w * 1.02, rv = hole.y / 2 / L.h * 1.02;
        // Upper lid: a thick dark arc over the top half of the eye, flicked out at the outer corner.
        double outer = side == 0 ? -1 : 1;
        pen.move(c.x - ru, c.y + rv * 0.1);
        pen.curve(c.x - ru * 0.8, c.y - rv * 1.25, c.x + ru * 0.8, c.y - rv * 1.25, c.x + ru, c.y + rv * 0.1);
        pen.stroke(outline, std::max(4.0, L.h * 0.045));
        // Three lashes step outwards and down along the lid: they start 0.55, 0.75 and 0.95 of the
        // radius from the centre, at heights of 0.75, 0.5 and 0.25 above it. They form one path,
        // stroked once after the loop.
        for (int i = 0; i < 3; ++i) {
            double bu = c.x + outer * ru * (0.55 + i * 0.2), bv = c.y - rv * (0.75 - i * 0.25);
            pen.move(bu, bv);
            pen.line(bu + outer * ru * 0.3, bv - rv * 0.35);
        }
        pen.stroke(outline, std::max(3.0, L.h * 0.03));
        // Lower lid: a thin line.
        pen.move(c.x - ru * 0.8, c.y + rv * 0.7);
        pen.curve(c.x - ru * 0.4, c.y + rv * 1.05, c.x + ru * 0.4, c.y + rv * 1.05, c.x + ru * 0.8,
                  c.y + rv * 0.7);
        pen.stroke(skin_shade.darker(0.3), std::max(1.5, L.h * 0.015));
        ++side;
    }
}

// Covers each eye opening with a skin-coloured patch and draws the shut lid on it. "skin" has to
// be the colour given to face, or the patches show.
void eyes_closed(Pen& pen, const Params& p) {
    Layout L = layout_of(pen, p, {375.08, 633.89});
    Pt hole = p.point("hole", {96, 84});
    int side = 0;
    for (Pt e : eyes_of(p)) {
        Pt c = L.to_unit(e);
        // The margin is 12% here, against 2% for the open lashes, because the patch must hide the
        // whole hole and its rim.
        double ru = hole.x / 2 / L.w * 1.12, rv = hole.y / 2 / L.h * 1.12;
        pen.ellipse(c.x, c.y, ru, rv);
        pen.fill(p.color("skin", skin));
        pen.ellipse(c.x, c.y + rv * 0.1, ru * 0.8, rv * 0.5);
        pen.fill(skin_shade.with_alpha(0.35));
        // Closed lid: a downward smile of lashes.
        double outer = side == 0 ? -1 : 1;
        pen.move(c.x - ru * 0.85, c.y + rv * 0.05);
        pen.curve(c.x - ru * 0.4, c.y + rv * 0.65, c.x + ru * 0.4, c.y + rv * 0.65, c.x + ru * 0.85,
                  c.y + rv * 0.05);
        pen.stroke(outline, std::max(4.0, L.h * 0.04));
        for (int i = 0; i < 4; ++i) {
            double t = 0.2 + i * 0.2;
            // The sine follows the sag of the lid curve: at the middle both reach 0.05 + 0.45 =
            // 0.5 of the radius below the centre. A changed lid curve needs a matching change
            // here, or the lashes come away from it.
            double bu = c.x - ru * 0.85 + t * ru * 1.7, bv = c.y + rv * (0.05 + std::sin(t * M_PI) * 0.45);
            pen.move(bu, bv);
            // Lashes fan out from the middle: the first (t = 0.2) leans left by 0.075 of the
            // radius, the last (t = 0.8) leans right by as much.
            pen.line(bu + (t - 0.5) * ru * 0.25, bv + rv * 0.3);
        }
        pen.stroke(outline, std::max(2.5, L.h * 0.022));
        (void)outer;
        ++side;
    }
}

void hair_back(Pen& pen, const Params& p) {
    Color c = p.color("color", hair);
    pen.move(0.5, 0.02);
    pen.curve(0.95, 0.02, 1.0, 0.4, 0.97, 0.75);
    pen.curve(0.96, 0.9, 0.9, 0.99, 0.8, 0.97);
    pen.line(0.2, 0.97);
    pen.curve(0.1, 0.99, 0.04, 0.9, 0.03, 0.75);
    pen.curve(0.0, 0.4, 0.05, 0.02, 0.5, 0.02);
    pen.close();
    pen.paint(c);
    // One strand line near each side; the sign of the 0.02 bend makes both bow towards the middle.
    for (double u : {0.12, 0.88}) {
        pen.move(u, 0.45);
        pen.curve(u, 0.6, u + (u < 0.5 ? 0.02 : -0.02), 0.75, u, 0.9);
    }
    pen.stroke(c.darker(0.25), std::max(2.0, pen.ol()));
}

void hair_top(Pen& pen, const Params& p) {
    Color c = p.color("color", hair);
    pen.move(0.03, 0.95);
    pen.curve(0.02, 0.3, 0.25, 0.05, 0.5, 0.05);
    pen.curve(0.75, 0.05, 0.98, 0.3, 0.97, 0.95);
    pen.curve(0.7, 0.7, 0.3, 0.7, 0.03, 0.95);
    pen.close();
    pen.fill(c);
    // The same two upper curves again, without the lower one, so that the bottom edge gets no line
    // where the fringe lies over it.
    pen.move(0.03, 0.95);
    pen.curve(0.02, 0.3, 0.25, 0.05, 0.5, 0.05);
    pen.curve(0.75, 0.05, 0.98, 0.3, 0.97, 0.95);
    pen.outline();
    pen.shine(0.35, 0.28, 0.12, 0.05, 0.35);
    // A winter headband with a snowflake clip. The fringe ("patient:fringe") is drawn over the lower
    // half of this picture, so band and clip stay above v = 0.48 and its ends tuck under the fringe.
    Color band = p.color("band", rose);
    pen.move(0.1, 0.42);
    pen.curve(0.22, 0.1, 0.78, 0.1, 0.9, 0.42);
    pen.stroke(outline, std::max(10.0, pen.px_h() * 0.12));
    // The same curve with a narrower stroke leaves a dark rim on both sides. At a height of 200
    // pixels the strokes are 24 and 17 wide, a rim of 3.5 each. Change both copies of the curve
    // together.
    pen.move(0.1, 0.42);
    pen.curve(0.22, 0.1, 0.78, 0.1, 0.9, 0.42);
    pen.stroke(band, std::max(6.0, pen.px_h() * 0.085));
    pen.ellipse(0.78, 0.27, 0.07, 0.15);
    pen.paint(white);
    snowflake(pen, 0.78, 0.27, 0.12, sky.darker(0.2), std::max(2.0, pen.ol() * 0.8));
}

// Outline of the whole fringe, used for its fill. The lower edge is repeated in fringe for the
// line, so the two sets of curves must stay the same.
void fringe_path(Pen& pen) {
    pen.move(0.0, 0.0);
    pen.line(1.0, 0.0);
    pen.curve(1.0, 0.5, 0.95, 0.85, 0.88, 0.98);
    pen.curve(0.82, 0.7, 0.75, 0.55, 0.66, 0.5);
    pen.curve(0.6, 0.4, 0.55, 0.3, 0.5, 0.22);
    pen.curve(0.45, 0.3, 0.4, 0.4, 0.34, 0.5);
    pen.curve(0.25, 0.55, 0.18, 0.7, 0.12, 0.98);
    pen.curve(0.05, 0.85, 0.0, 0.5, 0.0, 0.0);
}

void fringe(Pen& pen, const Params& p) {
    // Side-swept bangs that leave the middle of the forehead free. The top edge lies under the rest
    // of the hair, so only the lower edge gets an outline.
    Color c = p.color("color", hair);
    fringe_path(pen);
    pen.close();
    pen.fill(c);
    // Starts and ends at v = 0.02 and leaves out the straight top, which is how the top edge stays
    // without a line.
    pen.move(1.0, 0.02);
    pen.curve(1.0, 0.5, 0.95, 0.85, 0.88, 0.98);
    pen.curve(0.82, 0.7, 0.75, 0.55, 0.66, 0.5);
    pen.curve(0.6, 0.4, 0.55, 0.3, 0.5, 0.22);
    pen.curve(0.45, 0.3, 0.4, 0.4, 0.34, 0.5);
    pen.curve(0.25, 0.55, 0.18, 0.7, 0.12, 0.98);
    pen.curve(0.05, 0.85, 0.0, 0.5, 0.0, 0.02);
    pen.outline();
    pen.move(0.3, 0.1);
    pen.curve(0.25, 0.3, 0.22, 0.5, 0.16, 0.75);
    pen.move(0.7, 0.1);
    pen.curve(0.75, 0.3, 0.78, 0.5, 0.84, 0.75);
    pen.stroke(c.darker(0.25), std::max(2.0, pen.ol() * 0.8));
}

// Later parts cover earlier ones: the gown goes over the base of the neck, and the scarf over the
// neckline.
void body(Pen& pen, const Params& p) {
    Color gown = p.color("gown", sky);
    Color skin_c = p.color("skin", skin);
    // Neck.
    pen.rect(0.4, 0.0, 0.2, 0.3);
    pen.paint(skin_c);
    pen.rect(0.4, 0.18, 0.2, 0.05);
    pen.fill(skin_shade.with_alpha(0.6));
    // Shoulders and gown.
    pen.move(0.02, 1.0);
    pen.curve(0.0, 0.45, 0.15, 0.28, 0.38, 0.24);
    pen.curve(0.45, 0.34, 0.55, 0.34, 0.62, 0.24);
    pen.curve(0.85, 0.28, 1.0, 0.45, 0.98, 1.0);
    pen.close();
    pen.paint(gown);
    pen.move(0.38, 0.24);
    pen.curve(0.45, 0.44, 0.55, 0.44, 0.62, 0.24);
    pen.stroke(gown.darker(0.25), std::max(2.0, pen.ol()));
    for (int i = 0; i < 6; ++i) {
        // The remainder picks the column and the integer division the row: i = 4 gives column 1,
        // row 1, so u = 0.5 and v = 0.83.
        double u = 0.15 + (i % 3) * 0.35, v = 0.55 + (i / 3) * 0.28;
        snowflake(pen, u, v, 0.05, white.with_alpha(0.9), std::max(1.5, pen.ol() * 0.6));
    }
    // A cosy scarf.
    Color scarf = p.color("scarf", rose);
    pen.move(0.3, 0.28);
    pen.curve(0.4, 0.4, 0.6, 0.4, 0.7, 0.28);
    pen.stroke(outline, std::max(14.0, pen.px_h() * 0.1));
    pen.move(0.3, 0.28);
    pen.curve(0.4, 0.4, 0.6, 0.4, 0.7, 0.28);
    pen.stroke(scarf, std::max(10.0, pen.px_h() * 0.075));
    pen.round_rect(0.6, 0.32, 0.09, 0.3, 6);
    pen.paint(scarf);
}

// Only "sad" has a drawing of its own, a single line that ignores "color". A missing or unknown
// mood gets the open smile.
void mouth(Pen& pen, const Params& p) {
    std::string mood = p.str("mood", "smile");
    Color c = p.color("color", lip);
    if (mood == "sad") {
        pen.move(0.2, 0.7);
        pen.curve(0.35, 0.35, 0.65, 0.35, 0.8, 0.7);
        pen.stroke(outline, std::max(3.0, pen.px_h() * 0.1));
        return;
    }
    pen.move(0.08, 0.3);
    pen.curve(0.3, 0.25, 0.7, 0.25, 0.92, 0.3);
    pen.curve(0.8, 1.0, 0.2, 1.0, 0.08, 0.3);
    pen.close();
    pen.paint(c.darker(0.35));
    pen.move(0.3, 0.75);
    pen.curve(0.4, 0.6, 0.6, 0.6, 0.7, 0.75);
    pen.curve(0.6, 0.9, 0.4, 0.9, 0.3, 0.75);
    pen.close();
    pen.fill(Color::hex("#ff9bb3"));
    pen.move(0.15, 0.32);
    pen.curve(0.3, 0.44, 0.7, 0.44, 0.85, 0.32);
    pen.curve(0.7, 0.35, 0.3, 0.35, 0.15, 0.32);
    pen.fill(white);
    // The mouth's edge is traced again last, so its line lies over the tongue and teeth. Keep
    // these curves equal to those of the first shape.
    pen.move(0.08, 0.3);
    pen.curve(0.3, 0.25, 0.7, 0.25, 0.92, 0.3);
    pen.curve(0.8, 1.0, 0.2, 1.0, 0.08, 0.3);
    pen.close();
    pen.outline(1.1);
}

} // namespace

// The drawing functions are local to this source file, so other code reaches them through these
// registered names. Renaming one means changing whatever asks for it.
void register_patient_recipes() {
    register_recipe("patient:face", face);
    register_recipe("patient:eye_white", eye_white);
    register_recipe("patient:eyeball", eyeball);
    register_recipe("patient:eyebrow", eyebrow);
    register_recipe("patient:lashes_open", lashes_open);
    register_recipe("patient:eyes_closed", eyes_closed);
    register_recipe("patient:hair_back", hair_back);
    register_recipe("patient:hair_top", hair_top);
    register_recipe("patient:fringe", fringe);
    register_recipe("patient:body", body);
    register_recipe("patient:mouth", mouth);
}

} // namespace assetgen
