// Marks on the skin and small body parts: lines, spots, pimples, swellings, wounds and stitches,
// hair patches, lips, lashes, the nose bone and its crack, arrows.

#include "tools/assetgen/Recipes.h"
#include "tools/assetgen/Shapes.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

using namespace palette;

// Builds a path and leaves the stroking to the caller. The curve touches the first and last
// points, but passes through the midpoints between inner points, which merely pull on it. A single
// point gives a bare move with nothing to stroke.
void smooth_path(Pen& pen, const std::vector<Pt>& pts) {
    if (pts.empty()) return;
    pen.move(pts[0].x, pts[0].y);
    // The loop below needs an inner point, so with two points it would add no segment at all.
    if (pts.size() == 2) {
        pen.line(pts[1].x, pts[1].y);
        return;
    }
    for (size_t i = 1; i + 1 < pts.size(); ++i) {
        Pt mid{(pts[i].x + pts[i + 1].x) / 2, (pts[i].y + pts[i + 1].y) / 2};
        // The last segment ends on the final point instead of a midpoint. With four points the
        // first segment stops halfway between the second and third, and the next one runs to the
        // fourth.
        if (i + 2 == pts.size()) mid = pts[i + 1];
        pen.curve(pts[i].x, pts[i].y, pts[i].x, pts[i].y, mid.x, mid.y);
    }
}

// Paints from the widest layer to the narrowest: optional glow, outline, then the colour. The path
// is laid again before each stroke, so all layers follow the same points.
void mark_line(Pen& pen, const Params& p) {
    std::vector<Pt> pts = p.points("points");
    if (pts.empty()) pts = {{0.03, 0.5}, {0.97, 0.5}};
    Color c = p.color("color", purple);
    // The width is a fraction of the shorter side, so a long, flat picture does not get a fat
    // line: 200 by 40 px at 0.3 gives 12 px.
    double width = p.num("width", 0.3) * std::min(pen.px_w(), pen.px_h());
    if (p.flag("glow")) {
        smooth_path(pen, pts);
        pen.stroke(c.with_alpha(0.35), width * 2.2);
    }
    smooth_path(pen, pts);
    // A stroke is centred on its path, so the extra width is doubled to show on both sides. A 12
    // px line with an outline setting of 4 is stroked 16 px wide, leaving 2 px each side.
    pen.stroke(palette::outline.with_alpha(p.num("outline_alpha", 0.8)),
               width + 2 * std::max(1.0, pen.ol() * 0.5));
    if (p.flag("dashed")) {
        // A solid white line goes down first, so the gaps between the coloured dashes show white
        // rather than the outline colour.
        smooth_path(pen, pts);
        pen.stroke(white, width);
        double dashes[] = {width * 1.6, width * 1.1};
        cairo_set_dash(pen.cr(), dashes, 2, 0);
        smooth_path(pen, pts);
        pen.stroke(c, width, false);
        // The dash pattern is state of the cairo context, so without this reset later strokes on
        // it would be dashed too.
        cairo_set_dash(pen.cr(), nullptr, 0, 0);
    } else {
        smooth_path(pen, pts);
        pen.stroke(c, width);
    }
}

void spot(Pen& pen, const Params& p) {
    Color c = p.color("color", Color::hex("#7a4a3a"));
    pen.ellipse(0.5, 0.5, 0.44, 0.4);
    pen.fill(c.with_alpha(0.35));
    pen.ellipse(0.48, 0.52, 0.34, 0.3);
    pen.paint(c, p.num("outline", 0.6));
    pen.ellipse(0.6, 0.42, 0.08, 0.07);
    pen.fill(c.darker(0.3));
}

void pimple(Pen& pen, const Params& p) {
    Color c = p.color("color", Color::hex("#ff6b6b"));
    pen.ellipse(0.5, 0.55, 0.46, 0.4);
    pen.fill(c.with_alpha(0.35));
    pen.ellipse(0.5, 0.55, 0.32, 0.3);
    pen.paint(c, 0.7);
    pen.ellipse(0.5, 0.45, 0.14, 0.13);
    pen.paint(Color::hex("#fffbe6"), 0.4);
}

void skin_patch(Pen& pen, const Params& p) {
    // Swollen, wrinkled skin over a part of the face; soft edges so it blends with the face below.
    Color c = p.color("color", Color::hex("#ffb9a6"));
    pen.ellipse(0.5, 0.5, 0.49, 0.47);
    pen.fill_radial(c.with_alpha(p.num("alpha", 0.95)), c.with_alpha(0), 0.5, 0.5, 0.55);
    pen.ellipse(0.5, 0.5, 0.38, 0.36);
    pen.fill(c.with_alpha(p.num("alpha", 0.95) * 0.7));
    int wrinkles = p.integer("wrinkles", 3);
    for (int i = 0; i < wrinkles; ++i) {
        // Spreads the wrinkles evenly from 0.3 to 0.7: three of them fall on 0.3, 0.5 and 0.7. The
        // max avoids a division by zero for a single wrinkle, which then sits at 0.3.
        double v = 0.3 + i * (0.4 / std::max(1, wrinkles - 1));
        pen.move(0.25, v);
        pen.curve(0.4, v - 0.08, 0.6, v + 0.08, 0.75, v);
    }
    pen.stroke(c.darker(0.3), std::max(1.5, pen.ol() * 0.7));
}

void swelling(Pen& pen, const Params& p) {
    Color c = p.color("color", Color::hex("#ff8a8a"));
    for (Pt b : p.points("bumps")) {
        pen.ellipse(b.x, b.y, 0.2, 0.3);
        pen.fill_radial(c.with_alpha(0.75), c.with_alpha(0), b.x, b.y, 0.22);
    }
    // Without any bumps given, one large swelling fills the picture instead.
    if (p.points("bumps").empty()) {
        pen.ellipse(0.5, 0.5, 0.48, 0.46);
        pen.fill_radial(c.with_alpha(0.7), c.with_alpha(0), 0.5, 0.5, 0.5);
    }
}

void wound(Pen& pen, const Params& p) {
    // A cut: "open" 0 is a thin red line, 1 a wide open cut; stitches at the unit positions given.
    double open = p.num("open", 0.2);
    bool vertical = p.str("direction", "horizontal") == "vertical";
    pen.push();
    // Turns the frame so that the cut below, written as a horizontal one, runs from top to bottom.
    // Nothing after this needs to know the direction, and the pop at the end undoes it.
    if (vertical) axis_frame(pen, {0.5, 0.0}, {0.5, 1.0}, pen.px_w() / pen.px_h());
    // This is how far the control points lie from the middle line; the curve itself reaches three
    // quarters of it. At the default 0.2, half is 0.14 and the edge bulges by 0.105.
    double half = 0.08 + open * 0.3;
    pen.move(0.04, 0.5);
    pen.curve(0.3, 0.5 - half, 0.7, 0.5 - half, 0.96, 0.5);
    pen.curve(0.7, 0.5 + half, 0.3, 0.5 + half, 0.04, 0.5);
    pen.close();
    pen.paint(Color::hex("#d63a4a"));
    pen.move(0.1, 0.5);
    pen.curve(0.35, 0.5 - half * 0.4, 0.65, 0.5 - half * 0.4, 0.9, 0.5);
    pen.stroke(Color::hex("#8e1b2c"), std::max(1.5, pen.ol() * 0.8));
    // Keeps the stitches longer than the gap they cross. The floor of 0.3 holds until "open"
    // passes about 0.29, after which they grow with the cut.
    double reach = std::max(half * 1.8, 0.3);
    for (double u : p.nums("stitches")) {
        pen.move(u - 0.04, 0.5 - reach);
        pen.line(u + 0.04, 0.5 + reach);
        pen.move(u + 0.04, 0.5 - reach);
        pen.line(u - 0.04, 0.5 + reach);
    }
    pen.stroke(navy, std::max(2.0, pen.ol()));
    pen.pop();
}

// The whole cross is stroked wide in the outline colour before the narrower coloured one goes on
// top. Finishing one arm at a time would let the second arm's outline cut across the first. Both
// passes must use the same coordinates to keep the border even.
void stitch(Pen& pen, const Params& p) {
    pen.move(0.1, 0.2);
    pen.line(0.9, 0.8);
    pen.move(0.9, 0.2);
    pen.line(0.1, 0.8);
    pen.stroke(outline, std::max(3.0, pen.px_h() * 0.22));
    pen.move(0.1, 0.2);
    pen.line(0.9, 0.8);
    pen.move(0.9, 0.2);
    pen.line(0.1, 0.8);
    pen.stroke(p.color("color", blue), std::max(2.0, pen.px_h() * 0.13));
}

void hair_patch(Pen& pen, const Params& p) {
    Color c = p.color("color", hair.darker(0.2));
    pen.ellipse(0.5, 0.5, 0.46, 0.42);
    pen.fill(c.with_alpha(0.18));
    for (int i = 0; i < 36; ++i) {
        // Steps of 2.399 radians, the golden angle, with a square-root radius scatter the hairs
        // evenly without rows or clumps. The radius runs from about 0.05 to 0.4, and with no
        // random numbers the picture is the same on each run.
        double a = i * 2.399, r = 0.4 * std::sqrt((i + 0.5) / 36.0);
        double u = 0.5 + std::cos(a) * r, v = 0.5 + std::sin(a) * r * 0.9;
        pen.move(u, v + 0.08);
        pen.curve(u - 0.02, v, u + 0.03, v - 0.06, u + 0.01, v - 0.12);
    }
    pen.stroke(c, std::max(1.5, pen.ol() * 0.7));
}

void lips(Pen& pen, const Params& p) {
    // The clamp keeps the lips inside the picture. Full swelling moves the upper control height
    // from 0.28 to 0.10 and the lower from 0.78 to 0.96, while the corners stay at 0.52.
    double swell = std::clamp(p.num("swell", 0), 0.0, 1.0);
    Color c = p.color("color", lip);
    double top = 0.28 - swell * 0.18, bottom = 0.78 + swell * 0.18;
    pen.move(0.03, 0.52);
    pen.curve(0.18, top, 0.36, top - 0.05, 0.5, top + 0.08);
    pen.curve(0.64, top - 0.05, 0.82, top, 0.97, 0.52);
    pen.curve(0.8, bottom, 0.2, bottom, 0.03, 0.52);
    pen.close();
    pen.paint(c);
    pen.move(0.08, 0.52);
    pen.curve(0.35, 0.6, 0.65, 0.6, 0.92, 0.52);
    pen.stroke(c.darker(0.35), std::max(1.5, pen.ol() * 0.9));
    pen.shine(0.38, 0.68 + swell * 0.06, 0.1, 0.05 + swell * 0.02, 0.6);
    pen.shine(0.62, 0.68 + swell * 0.06, 0.06, 0.04, 0.45);
}

void lashes(Pen& pen, const Params& p) {
    // A row of lashes along an upper lid arc: "style" long (messy), trimmed or curled (beautiful).
    std::string style = p.str("style", "long");
    int count = p.integer("count", 14);
    double width = std::max(2.0, pen.ol() * 0.9);
    pen.move(0.05, 0.85);
    pen.curve(0.3, 0.35, 0.7, 0.35, 0.95, 0.85);
    pen.stroke(outline, width * 2.2);
    for (int i = 0; i < count; ++i) {
        double t = (i + 0.5) / count;
        double u = 0.05 + t * 0.9;
        // The sine closely follows the lid curve stroked above, so the lashes grow out of it: in
        // the middle it gives 0.48 where the curve is at 0.475. Changing the lid's control points
        // means changing this too.
        double v = 0.85 - std::sin(t * M_PI) * 0.37;
        // Long lashes get uneven lengths from a fixed cycle of 0.5, 0.64, 0.78, 0.57 and 0.71, so
        // they look messy yet repeat exactly. A style that is not recognised also gets these
        // lengths.
        double len = style == "trimmed" ? 0.18 : style == "curled" ? 0.55 : 0.5 + ((i * 7) % 5) * 0.07;
        // Lashes fan outwards from the middle, where the lean is 0. The long style adds a
        // repeating offset of -0.06, 0.06, 0.02 and -0.02, which makes neighbours cross.
        double lean = (t - 0.5) * 0.25 + (style == "long" ? (((i * 3) % 4) - 1.5) * 0.04 : 0);
        pen.move(u, v);
        if (style == "curled")
            pen.curve(u + lean, v - len * 0.6, u + lean + 0.04, v - len, u + lean + 0.08, v - len * 0.85);
        else
            pen.line(u + lean, v - len);
    }
    pen.stroke(outline, width);
}

void crack(Pen& pen, const Params& p) {
    // The sore spot on the nose bone: a soft pink glow with a short, gentle zigzag, not a red gash.
    Color c = p.color("color", Color::hex("#ff8fb8"));
    pen.ellipse(0.5, 0.5, 0.46, 0.4);
    pen.fill_radial(c.with_alpha(0.55), c.with_alpha(0.0), 0.5, 0.5, 0.46);
    pen.poly({{0.5, 0.22}, {0.44, 0.38}, {0.56, 0.5}, {0.45, 0.64}, {0.52, 0.78}}, false);
    pen.stroke(c.darker(0.1), std::max(2.5, pen.px_w() * 0.05));
}

void bone(Pen& pen, const Params& p) {
    // A nasal bone piece: a tapered ivory wedge with knobbly ends.
    Color c = p.color("color", Color::hex("#fff4d6"));
    double w = p.num("width", 0.42);
    double l = 0.5 - w / 2, r = 0.5 + w / 2;
    // The top edge starts a fifth of the width in from each side, which makes the taper: at the
    // default width it spans about 0.37 to 0.63, while the bottom corners lie at 0.29 and 0.71.
    pen.move(l + w * 0.2, 0.04);
    pen.curve(l + w * 0.4, 0.0, r - w * 0.4, 0.0, r - w * 0.2, 0.04);
    pen.curve(r, 0.3, r + w * 0.15, 0.7, r, 0.94);
    pen.curve(r - w * 0.3, 1.0, l + w * 0.3, 1.0, l, 0.94);
    pen.curve(l - w * 0.15, 0.7, l, 0.3, l + w * 0.2, 0.04);
    pen.close();
    pen.paint(c, 1.2);
    pen.move(0.5, 0.12);
    pen.line(0.5, 0.85);
    pen.stroke(c.darker(0.15), std::max(2.0, pen.ol()));
    pen.shine(l + w * 0.3, 0.3, w * 0.1, 0.12, 0.7);
}

void arrow(Pen& pen, const Params& p) {
    Color c = p.color("color", yellow);
    pen.push();
    // The shape below points down, so "up" flips the whole frame, shine included. Other values
    // leave it pointing down.
    if (p.str("direction", "down") == "up") pen.mirror_y();
    pen.poly({{0.3, 0.04}, {0.7, 0.04}, {0.7, 0.5}, {0.95, 0.5}, {0.5, 0.96}, {0.05, 0.5}, {0.3, 0.5}});
    pen.paint(c, 1.2);
    pen.shine(0.42, 0.2, 0.06, 0.12, 0.6);
    pen.pop();
}

void tint(Pen& pen, const Params& p) {
    // A soft tinted shape (the cleaned nose, a cream layer): "shape" nose or oval.
    Color c = p.color("color", orange);
    if (p.str("shape", "oval") == "nose") {
        pen.move(0.5, 0.02);
        pen.curve(0.68, 0.05, 0.7, 0.55, 0.85, 0.78);
        pen.curve(0.98, 0.98, 0.02, 0.98, 0.15, 0.78);
        pen.curve(0.3, 0.55, 0.32, 0.05, 0.5, 0.02);
        pen.close();
    } else {
        pen.ellipse(0.5, 0.5, 0.48, 0.47);
    }
    // The default outline of 0 keeps the tint's edge soft against what lies below it. Shapes other
    // than "nose" have taken the oval path by now.
    pen.paint(c.with_alpha(p.num("alpha", 0.6)), p.num("outline", 0));
    if (p.flag("shine")) pen.shine(0.42, 0.3, 0.08, 0.15, 0.6);
}

} // namespace

// The keys are what callers ask for and need not match the function names, as "line" shows. A new
// mark cannot be requested until it is added here.
void register_mark_recipes() {
    register_recipe("line", mark_line);
    register_recipe("spot", spot);
    register_recipe("pimple", pimple);
    register_recipe("skin_patch", skin_patch);
    register_recipe("swelling", swelling);
    register_recipe("wound", wound);
    register_recipe("stitch", stitch);
    register_recipe("hair_patch", hair_patch);
    register_recipe("lips", lips);
    register_recipe("lashes", lashes);
    register_recipe("crack", crack);
    register_recipe("bone", bone);
    register_recipe("arrow", arrow);
    register_recipe("tint", tint);
}

} // namespace assetgen
