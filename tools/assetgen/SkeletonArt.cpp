// Drawings of the skeleton regions (cartoon body parts of the doctor and the patient) and the atlas
// page recipe that lays them out where the atlas says.

#include "tools/assetgen/Recipes.h"
#include "tools/assetgen/Shapes.h"
#include "tools/assetgen/Skeletons.h"

namespace assetgen {

namespace {

using namespace palette;

void leg(Pen& pen, const Color& trousers, const Color& shoe) {
    // A trouser leg narrowing a little to the ankle, with a crease and a shade, and a rounded shoe.
    pen.move(0.14, 0.0);
    pen.line(0.86, 0.0);
    pen.curve(0.86, 0.3, 0.8, 0.6, 0.8, 0.84);
    pen.line(0.2, 0.84);
    pen.curve(0.2, 0.6, 0.14, 0.3, 0.14, 0.0);
    pen.close();
    pen.paint(trousers);
    pen.rect(0.66, 0.02, 0.14, 0.8);
    pen.fill(trousers.darker(0.12));
    pen.move(0.5, 0.05);
    pen.line(0.5, 0.8);
    pen.stroke(trousers.darker(0.22), std::max(1.2, pen.ol() * 0.5));
    pen.move(0.04, 0.98);
    pen.curve(0.02, 0.86, 0.14, 0.8, 0.3, 0.8);
    pen.line(0.74, 0.8);
    pen.curve(0.92, 0.8, 0.99, 0.88, 0.97, 0.98);
    pen.close();
    pen.paint(shoe);
    pen.shine(0.3, 0.86, 0.12, 0.025, 0.5);
}

// Outline of a sleeve: a rounded shoulder, a soft bend at the elbow and a narrower cuff. Both arms use
// the same picture unmirrored, so the shape is symmetric; only the light (from the left) is not.
void sleeve_path(Pen& pen) {
    pen.move(0.06, 0.15);
    pen.curve(0.06, 0.04, 0.28, 0.005, 0.5, 0.005);
    pen.curve(0.72, 0.005, 0.94, 0.04, 0.94, 0.15);
    pen.curve(0.96, 0.3, 0.9, 0.42, 0.86, 0.5);
    pen.curve(0.83, 0.58, 0.82, 0.64, 0.8, 0.7);
    pen.line(0.2, 0.7);
    pen.curve(0.18, 0.64, 0.17, 0.58, 0.14, 0.5);
    pen.curve(0.1, 0.42, 0.04, 0.3, 0.06, 0.15);
    pen.close();
}

// A rounded hand hanging from the cuff: palm and fingers in one soft shape, two finger lines.
void hand_path(Pen& pen) {
    pen.move(0.3, 0.72);
    pen.line(0.7, 0.72);
    pen.curve(0.88, 0.75, 0.92, 0.86, 0.8, 0.94);
    pen.curve(0.72, 0.995, 0.58, 0.995, 0.5, 0.975);
    pen.curve(0.42, 0.995, 0.28, 0.995, 0.2, 0.94);
    pen.curve(0.08, 0.86, 0.12, 0.75, 0.3, 0.72);
    pen.close();
}

// Shades the part of the current path (used as a clip) that the ellipse covers.
void shade_right(Pen& pen, const Color& base, double cu, double cv, double ru, double rv, double alpha = 1) {
    cairo_save(pen.cr());
    cairo_clip(pen.cr());
    pen.ellipse(cu, cv, ru, rv);
    pen.fill(base.darker(0.13).with_alpha(alpha));
    cairo_restore(pen.cr());
}

// The sleeve's outline, dark along its sides and cuff and fading to a soft fold over the crown of
// the shoulder. The crown lies on the body when the arm is raised; a full outline there showed the
// arm as a tube stuck on the chest instead of coming out of the shoulder.
void sleeve_outline(Pen& pen, const Color& sleeve) {
    const Pt crown = pen.at(0.5, 0.0);
    const double w = pen.px_w();
    PatternPtr fade(cairo_pattern_create_radial(crown.x, crown.y, w * 0.14, crown.x, crown.y, w * 0.36));
    const Color soft = sleeve.darker(0.2);
    cairo_pattern_add_color_stop_rgba(fade.get(), 0, soft.r, soft.g, soft.b, soft.a);
    cairo_pattern_add_color_stop_rgba(fade.get(), 1, outline.r, outline.g, outline.b, outline.a);
    sleeve_path(pen);
    cairo_set_source(pen.cr(), fade.get());
    cairo_set_line_width(pen.cr(), pen.ol());
    cairo_stroke(pen.cr());
}

void arm(Pen& pen, const Color& sleeve) {
    // Nearly as heavy a line as the body's; the arm's narrow frame alone would give it a third of that.
    pen.set_ol(3.4);
    hand_path(pen);
    pen.fill(skin);
    hand_path(pen);
    shade_right(pen, skin_shade.lighter(0.35), 0.95, 0.88, 0.3, 0.16);
    hand_path(pen);
    pen.outline();
    for (double u : {0.41, 0.59}) {
        pen.move(u, 0.9);
        pen.line(u, 0.965);
    }
    pen.stroke(skin_shade.darker(0.25), std::max(1.2, pen.ol() * 0.45));
    pen.shine(0.36, 0.8, 0.08, 0.025, 0.45);

    // No fold lines across the sleeve: in the raised arms they read as a seam.
    sleeve_path(pen);
    pen.fill(sleeve);
    sleeve_path(pen);
    shade_right(pen, sleeve, 1.02, 0.4, 0.3, 0.6);
    sleeve_outline(pen, sleeve);
    pen.shine(0.26, 0.22, 0.06, 0.1, 0.5);
    pen.round_rect(0.17, 0.645, 0.66, 0.085, 6);
    pen.paint(sleeve.darker(0.07), 0.8);
}

void head(Pen& pen, bool girl) {
    for (double u : {0.06, 0.94}) {
        pen.ellipse(u, 0.55, 0.07, 0.1);
        pen.paint(skin);
        pen.ellipse(u, 0.56, 0.035, 0.05);
        pen.fill(skin_shade);
    }
    pen.ellipse(0.5, 0.52, 0.42, 0.46);
    pen.fill(skin);
    // A soft shade on the far side and under the chin, the light from the upper left.
    pen.ellipse(0.5, 0.52, 0.42, 0.46);
    shade_right(pen, skin, 0.98, 0.66, 0.3, 0.56, 0.4);
    pen.ellipse(0.5, 0.52, 0.42, 0.46);
    pen.outline();
    pen.shine(0.3, 0.34, 0.07, 0.05, 0.35);
    for (double u : {0.24, 0.76}) {
        pen.ellipse(u, 0.69, 0.09, 0.05);
        pen.fill(pink.with_alpha(0.65));
        pen.ellipse(u - 0.03, 0.675, 0.018, 0.012);
        pen.fill(white.with_alpha(0.7));
    }
    // A small button nose with a highlight.
    pen.move(0.45, 0.6);
    pen.curve(0.47, 0.655, 0.53, 0.655, 0.55, 0.6);
    pen.stroke(skin_shade.darker(0.3), std::max(2.0, pen.ol()));
    pen.shine(0.49, 0.585, 0.018, 0.014, 0.7);
    if (!girl) {
        // Short hair under the cap.
        pen.move(0.1, 0.45);
        pen.curve(0.1, 0.1, 0.9, 0.1, 0.9, 0.45);
        pen.curve(0.8, 0.3, 0.2, 0.3, 0.1, 0.45);
        pen.paint(Color::hex("#5a3a28"));
    }
}

void eyes(Pen& pen, bool open, bool lashes) {
    const double lw = std::max(3.0, pen.px_h() * 0.1);
    for (double u : {0.25, 0.75}) {
        const double outer = u < 0.5 ? -1 : 1;
        if (open) {
            pen.ellipse(u, 0.52, 0.15, 0.4);
            pen.paint(white);
            pen.ellipse(u, 0.56, 0.1, 0.3);
            pen.fill(lashes ? Color::hex("#4aa3ff") : Color::hex("#7a5230"));
            pen.ellipse(u, 0.58, 0.062, 0.19);
            pen.fill(outline);
            pen.ellipse(u - 0.035, 0.43, 0.032, 0.095);
            pen.fill(white);
            pen.ellipse(u + 0.04, 0.7, 0.016, 0.045);
            pen.fill(white.with_alpha(0.85));
            if (lashes) {
                pen.move(u - 0.15, 0.5);
                pen.curve(u - 0.1, 0.02, u + 0.1, 0.02, u + 0.15, 0.5);
                pen.stroke(outline, lw * 0.8);
            }
        } else {
            pen.move(u - 0.15, 0.45);
            pen.curve(u - 0.08, 0.8, u + 0.08, 0.8, u + 0.15, 0.45);
            pen.stroke(outline, lw);
        }
        if (lashes) {
            // Three lashes flicked out at the outer corner.
            for (int i = 0; i < 3; ++i) {
                const double bu = u + outer * (0.11 + i * 0.025),
                             bv = open ? 0.22 + i * 0.14 : 0.5 + i * 0.08;
                pen.move(bu, bv);
                pen.line(bu + outer * 0.06, bv - (open ? 0.16 : -0.1));
            }
            pen.stroke(outline, std::max(2.0, lw * 0.55));
        }
    }
}

void brows(Pen& pen, const Color& c, double thickness) {
    // Softly arched and raised: a friendly, open look.
    for (double u : {0.22, 0.78}) {
        pen.move(u - 0.15, 0.8);
        pen.curve(u - 0.09, 0.1, u + 0.09, 0.1, u + 0.15, 0.7);
        pen.curve(u + 0.08, 0.1 + thickness, u - 0.08, 0.1 + thickness, u - 0.15, 0.8);
        pen.close();
        pen.fill(c);
    }
}

void register_regions() {
    register_recipe("skel:leg",
                    [](Pen& pen, const Params&) { leg(pen, navy.lighter(0.2), outline.lighter(0.2)); });
    register_recipe("skel:leg_girl", [](Pen& pen, const Params&) { leg(pen, sky.darker(0.1), rose); });
    register_recipe("skel:arm_coat", [](Pen& pen, const Params&) { arm(pen, white); });
    register_recipe("skel:arm_gown", [](Pen& pen, const Params&) { arm(pen, sky); });
    register_recipe("skel:coat", [](Pen& pen, const Params&) {
        // A white doctor's coat over blue scrubs, with a stethoscope.
        // Rounded shoulders, a shade down the far side and lapels folded over the scrubs.
        pen.round_rect(0.05, 0.02, 0.9, 0.96, 44);
        pen.paint(white);
        // The shade and the zip stay inside the coat; they showed across its lower corner's line.
        cairo_save(pen.cr());
        pen.round_rect(0.05, 0.02, 0.9, 0.96, 44);
        cairo_clip(pen.cr());
        pen.move(0.8, 0.08);
        pen.curve(0.9, 0.2, 0.92, 0.6, 0.9, 0.95);
        pen.line(0.8, 0.95);
        pen.curve(0.84, 0.6, 0.84, 0.3, 0.8, 0.08);
        pen.close();
        pen.fill(ice.with_alpha(0.45));
        pen.poly({{0.35, 0.02}, {0.5, 0.3}, {0.65, 0.02}});
        pen.paint(mint);
        for (double side : {-1.0, 1.0}) {
            pen.poly({{0.5 + side * 0.15, 0.02}, {0.5 + side * 0.02, 0.32}, {0.5 + side * 0.2, 0.2}});
            pen.paint(white.darker(0.04), 0.8);
        }
        pen.move(0.5, 0.3);
        pen.line(0.5, 0.98);
        pen.stroke(steel.darker(0.2), std::max(2.0, pen.ol()));
        cairo_restore(pen.cr());
        pen.round_rect(0.05, 0.02, 0.9, 0.96, 44);
        pen.outline();
        pen.move(0.38, 0.05);
        pen.curve(0.3, 0.5, 0.55, 0.6, 0.62, 0.45);
        pen.stroke(outline, std::max(4.0, pen.px_w() * 0.03));
        pen.ellipse(0.64, 0.45, 0.06, 0.05);
        pen.paint(steel);
        pen.round_rect(0.62, 0.6, 0.2, 0.14, 4);
        pen.paint(sky);
        cross_path(pen, 0.25, 0.25, 0.05, 0.018);
        pen.fill(red);
    });
    register_recipe("skel:gown", [](Pen& pen, const Params&) {
        // An A-line gown with rounded shoulders, a hem that curves with the body and a shade.
        pen.move(0.12, 0.2);
        pen.curve(0.12, 0.07, 0.2, 0.04, 0.32, 0.04);
        pen.line(0.68, 0.04);
        pen.curve(0.8, 0.04, 0.88, 0.07, 0.88, 0.2);
        pen.line(0.97, 0.9);
        pen.curve(0.7, 0.99, 0.3, 0.99, 0.03, 0.9);
        pen.close();
        pen.paint(sky);
        pen.move(0.8, 0.12);
        pen.curve(0.86, 0.3, 0.9, 0.6, 0.93, 0.9);
        pen.curve(0.88, 0.92, 0.84, 0.93, 0.8, 0.94);
        pen.curve(0.8, 0.6, 0.8, 0.3, 0.76, 0.12);
        pen.close();
        pen.fill(sky.darker(0.12).with_alpha(0.6));
        for (int i = 0; i < 4; ++i)
            snowflake(pen, 0.25 + (i % 2) * 0.5, 0.4 + (i / 2) * 0.35, 0.08, white, 2);
        pen.move(0.28, 0.08);
        pen.curve(0.4, 0.25, 0.6, 0.25, 0.72, 0.08);
        pen.stroke(outline, 12);
        pen.move(0.28, 0.08);
        pen.curve(0.4, 0.25, 0.6, 0.25, 0.72, 0.08);
        pen.stroke(rose, 8);
    });
    register_recipe("skel:head_doctor", [](Pen& pen, const Params&) { head(pen, false); });
    register_recipe("skel:head_girl", [](Pen& pen, const Params&) { head(pen, true); });
    register_recipe("skel:cap", [](Pen& pen, const Params&) {
        pen.move(0.05, 0.95);
        pen.curve(0.05, 0.0, 0.95, 0.0, 0.95, 0.95);
        pen.close();
        pen.paint(mint);
        // The head mirror sits left of the middle, clear of the title's music button; a ring
        // around a dark peephole makes it a doctor's mirror rather than a button.
        pen.ellipse(0.3, 0.55, 0.13, 0.29);
        pen.paint(steel);
        pen.ellipse(0.3, 0.55, 0.08, 0.18);
        pen.fill(white.mix(ice, 0.4));
        pen.ellipse(0.3, 0.55, 0.025, 0.055);
        pen.fill(navy);
        pen.shine(0.26, 0.45, 0.03, 0.07, 0.9);
    });
    register_recipe("skel:hair_back", [](Pen& pen, const Params&) {
        // A bob whose ends curl in softly at the shoulders, with a few strands and a shine. Between
        // the ends it reaches down behind the gown's neck, so raised arms open no gap beside it.
        pen.move(0.5, 0.02);
        pen.curve(0.98, 0.02, 1.0, 0.5, 0.97, 0.84);
        pen.curve(0.96, 0.97, 0.84, 0.99, 0.78, 0.97);
        pen.line(0.22, 0.97);
        pen.curve(0.16, 0.99, 0.04, 0.97, 0.03, 0.84);
        pen.curve(0.0, 0.5, 0.02, 0.02, 0.5, 0.02);
        pen.close();
        pen.paint(hair);
        for (double u : {0.08, 0.92}) {
            pen.move(u, 0.5);
            pen.curve(u, 0.65, u + (u < 0.5 ? 0.02 : -0.02), 0.75, u + (u < 0.5 ? 0.04 : -0.04), 0.88);
        }
        pen.stroke(hair.darker(0.25), std::max(1.5, pen.ol() * 0.6));
        pen.shine(0.22, 0.2, 0.08, 0.05, 0.25);
    });
    register_recipe("skel:fringe", [](Pen& pen, const Params&) {
        pen.move(0.05, 0.95);
        pen.curve(0.05, 0.0, 0.95, 0.0, 0.95, 0.95);
        pen.curve(0.8, 0.5, 0.6, 0.45, 0.5, 0.6);
        pen.curve(0.4, 0.45, 0.2, 0.5, 0.05, 0.95);
        pen.close();
        pen.paint(hair);
        pen.ellipse(0.8, 0.3, 0.08, 0.17);
        pen.paint(rose);
    });
    register_recipe("skel:eyes_open", [](Pen& pen, const Params&) { eyes(pen, true, false); });
    register_recipe("skel:eyes_open_girl", [](Pen& pen, const Params&) { eyes(pen, true, true); });
    register_recipe("skel:eyes_closed", [](Pen& pen, const Params&) { eyes(pen, false, false); });
    register_recipe("skel:eyes_closed_girl", [](Pen& pen, const Params&) { eyes(pen, false, true); });
    register_recipe("skel:brows", [](Pen& pen, const Params&) { brows(pen, Color::hex("#5a3a28"), 0.45); });
    register_recipe("skel:brows_girl", [](Pen& pen, const Params&) { brows(pen, hair.darker(0.1), 0.5); });
    register_recipe("skel:mouth_smile", [](Pen& pen, const Params&) {
        // A wide closed smile with little dimples at its corners.
        pen.move(0.14, 0.3);
        pen.curve(0.3, 0.95, 0.7, 0.95, 0.86, 0.3);
        pen.stroke(outline, std::max(3.0, pen.px_h() * 0.14));
        for (double side : {-1.0, 1.0}) {
            pen.move(0.5 + side * 0.32, 0.2);
            pen.curve(0.5 + side * 0.38, 0.26, 0.5 + side * 0.4, 0.36, 0.5 + side * 0.37, 0.44);
        }
        pen.stroke(outline, std::max(2.0, pen.px_h() * 0.09));
    });
    register_recipe("skel:mouth_happy", [](Pen& pen, const Params&) {
        pen.move(0.08, 0.15);
        pen.line(0.92, 0.15);
        pen.curve(0.85, 1.0, 0.15, 1.0, 0.08, 0.15);
        pen.close();
        pen.paint(Color::hex("#c2415e"));
        pen.ellipse(0.5, 0.7, 0.2, 0.12);
        pen.fill(pink);
    });
}

void atlas_page(Pen& pen, const Params& p) {
    Rect page = pen.pixel_frame();
    for (const Region& r : atlas_regions(p.str("character", "doctor"), int(page.w))) {
        // Each part stays inside its own footprint: an outline reaching over the edge showed up as
        // stray marks on the neighbouring part (the ticks beside the doctor's legs).
        const double fw = r.rotated ? r.height : r.width, fh = r.rotated ? r.width : r.height;
        cairo_save(pen.cr());
        cairo_rectangle(pen.cr(), page.x + r.x, page.y + r.y, fw, fh);
        cairo_clip(pen.cr());
        pen.push();
        if (r.rotated) {
            // Stored turned 90° clockwise: the region's top edge runs down the right of its footprint.
            pen.frame({page.x + r.x + r.height, page.y + r.y, double(r.width), double(r.height)});
            pen.rotate(0, 0, 90);
        } else {
            pen.frame({page.x + r.x, page.y + r.y, double(r.width), double(r.height)});
        }
        draw_recipe(pen, r.recipe, nlohmann::json::object());
        pen.pop();
        cairo_restore(pen.cr());
    }
}

} // namespace

void register_skeleton_recipes() {
    register_regions();
    register_recipe("atlas_page", atlas_page);
}

} // namespace assetgen
