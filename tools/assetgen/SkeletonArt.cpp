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

void arm(Pen& pen, const Color& sleeve) {
    // A sleeve that narrows from the shoulder to the wrist, bends at a soft elbow crease and ends
    // in a cuff, and a rounded hand with its thumb.
    pen.move(0.1, 0.0);
    pen.line(0.9, 0.0);
    pen.curve(0.92, 0.25, 0.84, 0.45, 0.8, 0.68);
    pen.line(0.2, 0.68);
    pen.curve(0.16, 0.45, 0.08, 0.25, 0.1, 0.0);
    pen.close();
    pen.paint(sleeve);
    pen.move(0.62, 0.04);
    pen.curve(0.74, 0.25, 0.7, 0.45, 0.66, 0.64);
    pen.line(0.78, 0.64);
    pen.curve(0.82, 0.45, 0.88, 0.25, 0.86, 0.04);
    pen.close();
    pen.fill(sleeve.darker(0.1));
    pen.move(0.3, 0.38);
    pen.curve(0.42, 0.42, 0.56, 0.42, 0.68, 0.37);
    pen.stroke(sleeve.darker(0.25), std::max(1.2, pen.ol() * 0.5));
    pen.round_rect(0.17, 0.6, 0.66, 0.09, 6);
    pen.paint(sleeve.darker(0.08), 0.8);
    // The hand: palm and fingers in one rounded shape, the thumb on the inner side.
    pen.ellipse(0.27, 0.76, 0.12, 0.07);
    pen.paint(skin);
    pen.ellipse(0.52, 0.83, 0.3, 0.14);
    pen.paint(skin);
    pen.ellipse(0.27, 0.76, 0.1, 0.055);
    pen.fill(skin);
    for (double u : {0.45, 0.58}) {
        pen.move(u, 0.88);
        pen.line(u + 0.01, 0.95);
    }
    pen.stroke(skin_shade.darker(0.2), std::max(1.2, pen.ol() * 0.45));
    pen.ellipse(0.6, 0.8, 0.12, 0.05);
    pen.fill(skin_shade.with_alpha(0.5));
}

void head(Pen& pen, bool girl) {
    pen.ellipse(0.06, 0.55, 0.07, 0.1);
    pen.paint(skin);
    pen.ellipse(0.94, 0.55, 0.07, 0.1);
    pen.paint(skin);
    pen.ellipse(0.5, 0.52, 0.42, 0.46);
    pen.paint(skin);
    pen.ellipse(0.25, 0.68, 0.08, 0.045);
    pen.ellipse(0.75, 0.68, 0.08, 0.045);
    pen.fill(pink.with_alpha(0.6));
    pen.move(0.46, 0.62);
    pen.curve(0.48, 0.66, 0.52, 0.66, 0.54, 0.62);
    pen.stroke(skin_shade.darker(0.3), std::max(2.0, pen.ol()));
    if (!girl) {
        // Short hair under the cap.
        pen.move(0.1, 0.45);
        pen.curve(0.1, 0.1, 0.9, 0.1, 0.9, 0.45);
        pen.curve(0.8, 0.3, 0.2, 0.3, 0.1, 0.45);
        pen.paint(Color::hex("#5a3a28"));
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
        pen.move(0.5, 0.02);
        pen.curve(0.98, 0.02, 1.0, 0.6, 0.95, 0.98);
        pen.line(0.05, 0.98);
        pen.curve(0.0, 0.6, 0.02, 0.02, 0.5, 0.02);
        pen.close();
        pen.paint(hair);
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
    register_recipe("skel:eyes_open", [](Pen& pen, const Params&) {
        for (double u : {0.25, 0.75}) {
            pen.ellipse(u, 0.5, 0.16, 0.42);
            pen.paint(white);
            pen.ellipse(u, 0.55, 0.09, 0.28);
            pen.fill(outline);
            pen.ellipse(u - 0.03, 0.42, 0.03, 0.09);
            pen.fill(white);
        }
    });
    register_recipe("skel:eyes_closed", [](Pen& pen, const Params&) {
        for (double u : {0.25, 0.75}) {
            pen.move(u - 0.15, 0.45);
            pen.curve(u - 0.08, 0.8, u + 0.08, 0.8, u + 0.15, 0.45);
            pen.stroke(outline, std::max(3.0, pen.px_h() * 0.1));
        }
    });
    register_recipe("skel:brows", [](Pen& pen, const Params&) {
        for (double u : {0.22, 0.78}) {
            pen.move(u - 0.15, 0.7);
            pen.curve(u - 0.05, 0.2, u + 0.05, 0.2, u + 0.15, 0.7);
            pen.stroke(Color::hex("#5a3a28"), std::max(3.0, pen.px_h() * 0.25));
        }
    });
    register_recipe("skel:mouth_smile", [](Pen& pen, const Params&) {
        pen.move(0.1, 0.3);
        pen.curve(0.3, 0.95, 0.7, 0.95, 0.9, 0.3);
        pen.stroke(outline, std::max(3.0, pen.px_h() * 0.14));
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
