// The parental gate's pictures: the instruction card for the grown-up (words only, no picture of
// the gesture for a child to copy), the round target and the beads of its progress ring.

#include "tools/assetgen/Recipes.h"
#include "tools/assetgen/Shapes.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace assetgen {

namespace {

using namespace palette;

// The largest size up to `size` at which every line fits `width` pixels in the pen's bold face.
double fitting_size(Pen& pen, const std::vector<std::string>& lines, double size, double width) {
    // Text extents depend on the context's current face and size, so both are set before
    // measuring. They stay set on the context afterwards.
    cairo_select_font_face(pen.cr(), "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(pen.cr(), size);
    double widest = 0;
    for (const auto& line : lines) {
        cairo_text_extents_t ext;
        cairo_text_extents(pen.cr(), line.c_str(), &ext);
        widest = std::max(widest, ext.width);
    }
    // One proportional step is enough because text width grows roughly in line with font size: at
    // size 60 a widest line of 1000 px against a width of 700 px gives 42. An empty list leaves
    // widest at 0, so the size comes back unchanged and nothing divides by zero.
    return widest > width ? size * width / widest : size;
}

void gate_card(Pen& pen, const Params& p) {
    Rect f = pen.pixel_frame();
    pen.round_rect(0.02, 0.03, 0.96, 0.94, f.h * 0.1);
    pen.paint(snow, 1.4);
    pen.round_rect(0.06, 0.36, 0.88, 0.54, f.h * 0.07);
    pen.fill(ice.with_alpha(0.6));
    const std::string title = p.str("title", "Ask a grown-up");
    const double title_size = fitting_size(pen, {title}, f.h * p.num("title_size", 0.15), f.w * 0.7);
    pen.text(0.5, 0.2, title_size, title, p.color("title_color", rose), std::max(3.0, title_size * 0.07));
    const auto lines = p.strs("lines");
    const double gap = p.num("line_gap", 0.17);
    // The lines share one size, so the longest of them decides how small the whole block gets.
    const double size = fitting_size(pen, lines, f.h * p.num("text_size", 0.1), f.w * 0.8);
    // Centres the block on 0.63, the middle of the inner panel (0.36 + 0.54 / 2). Three lines with
    // the default gap start at 0.46 and land on 0.46, 0.63 and 0.80. The count is cast before the
    // subtraction because an unsigned 0 - 1 would wrap to a huge number.
    const double top = 0.63 - 0.5 * (static_cast<double>(lines.size()) - 1) * gap;
    for (size_t i = 0; i < lines.size(); ++i)
        pen.text(0.5, top + static_cast<double>(i) * gap, size, lines[i], navy, std::max(2.0, size * 0.04));
    snowflake(pen, 0.075, 0.13, 0.04, sky.darker(0.2), std::max(3.0, f.h * 0.01));
    snowflake(pen, 0.925, 0.88, 0.04, sky.darker(0.2), std::max(3.0, f.h * 0.01));
}

void gate_target(Pen& pen, const Params& p) {
    Rect f = pen.pixel_frame();
    // The push and pop keep the new frame local to this drawing. The stroke widths below still
    // come from f, the frame measured before the change.
    pen.push();
    pen.frame(f.fit(1.0));
    Color c = p.color("color", lavender);
    // The darker disc sits 0.03 lower than the face painted over it, so just a thin crescent shows
    // at the bottom and gives the target some thickness.
    pen.ellipse(0.5, 0.52, 0.46, 0.46);
    pen.fill(c.darker(0.35));
    pen.ellipse(0.5, 0.49, 0.46, 0.46);
    pen.paint(c, 1.3);
    pen.ellipse(0.5, 0.49, 0.36, 0.36);
    pen.paint(snow, 0.8);
    pen.ellipse(0.5, 0.49, 0.36, 0.36);
    pen.stroke(c.lighter(0.3), std::max(3.0, f.w * 0.02));
    snowflake(pen, 0.5, 0.49, 0.16, sky.darker(0.15), std::max(3.0, f.w * 0.025));
    pen.shine(0.33, 0.24, 0.12, 0.06);
    pen.pop();
}

void gate_bead(Pen& pen, const Params& p) {
    Rect f = pen.pixel_frame();
    pen.push();
    pen.frame(f.fit(1.0));
    pen.ellipse(0.5, 0.5, 0.4, 0.4);
    // The outline is a tenth of the picture's width but at least 2: a 40 px bead gets 4, a 15 px
    // bead gets 2.
    pen.set_ol(std::max(2.0, f.w * 0.1));
    pen.paint(p.color("color", mint));
    pen.shine(0.38, 0.34, 0.12, 0.08, 0.7);
    pen.pop();
}

} // namespace

// The drawing functions are private to this source file, so they are reached through the names
// registered here. Renaming a key breaks whatever asks for it by that name.
void register_gate_recipes() {
    register_recipe("gate_card", gate_card);
    register_recipe("gate_target", gate_target);
    register_recipe("gate_bead", gate_bead);
}

} // namespace assetgen
