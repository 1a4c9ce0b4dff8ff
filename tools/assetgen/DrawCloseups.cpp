// Full-screen close-ups of the patient (eye under the cloth, mouth, nose), the surgical drapes and
// the X-ray. Features are given as design points so they line up with the scene's own sprites; the
// picture's own design position and scale are "at" and "scale".

#include "tools/assetgen/Recipes.h"
#include "tools/assetgen/Shapes.h"

#include <cmath>

namespace assetgen {

namespace {

using namespace palette;

struct Place {
    double w, h;
    Pt at, scale;
    Pt u(Pt design) const { return design_to_unit(design, at, scale, w, h); }
    double ru(double design_r) const { return design_r / scale.x / w; }
    double rv(double design_r) const { return design_r / scale.y / h; }
};

Place place_of(const Pen& pen, const Params& p) {
    Rect f = pen.pixel_frame();
    return {f.w, f.h, p.point("at", {384, 512}), p.point("scale", {1, 1})};
}

void skin_fill(Pen& pen, const Color& c) {
    pen.rect(0, 0, 1, 1);
    pen.fill_linear(c.lighter(0.15), c.darker(0.04));
}

// The girl's fringe across the top of a close-up, her own hair colour in rounded locks, so the
// panel reads as part of her face. Design heights (y up) of its lower edge: `mid` in the middle,
// `side` at the picture's edges.
void fringe(Pen& pen, const Place& P, double mid, double side) {
    const double x0 = -40, x1 = 808, top = 1300;
    auto edge = [&](double x) {
        const double t = (x - 384) / 424; // -1 at the left edge, 1 at the right
        return mid + (side - mid) * t * t;
    };
    const int locks = 6;
    const double w = (x1 - x0) / locks;
    Pt a = P.u({x0, top});
    pen.move(a.x, a.y);
    a = P.u({x0, edge(x0)});
    pen.line(a.x, a.y);
    for (int i = 0; i < locks; ++i) {
        const double xa = x0 + i * w, xb = xa + w;
        const Pt c1 = P.u({xa + w * 0.3, edge(xa) - 38}), c2 = P.u({xb - w * 0.3, edge(xb) - 38});
        const Pt b = P.u({xb, edge(xb)});
        pen.curve(c1.x, c1.y, c2.x, c2.y, b.x, b.y);
    }
    a = P.u({x1, top});
    pen.line(a.x, a.y);
    pen.close();
    pen.paint(hair, 1.2);
    // A strand line in each lock and a soft shine across them.
    for (int i = 0; i < locks; ++i) {
        const double xm = x0 + (i + 0.5) * w;
        const Pt s0 = P.u({xm - w * 0.12, edge(xm) + 90}), s1 = P.u({xm + w * 0.05, edge(xm) + 10});
        pen.move(s0.x, s0.y);
        pen.line(s1.x, s1.y);
    }
    pen.stroke(hair.darker(0.2), std::max(3.0, P.h * 0.005));
    const Pt sh = P.u({300, edge(300) + 70});
    pen.shine(sh.x, sh.y, P.ru(120), P.rv(14), 0.25);
}

void closeup_eye(Pen& pen, const Params& p) {
    Place P = place_of(pen, p);
    skin_fill(pen, skin);
    if (p.json().contains("fringe")) {
        const Pt edge = p.point("fringe", {0, 0}); // (middle, sides)
        fringe(pen, P, edge.x, edge.y);
    }
    Pt eye = P.u(p.point("eye", {435, 478}));
    Pt size = p.point("eye_size", {330, 130});
    double ru = P.ru(size.x / 2), rv = P.rv(size.y / 2);
    // Brow and crease above the eye.
    Pt brow = P.u(p.point("brow", {430, 730}));
    pen.move(brow.x - ru * 1.0, brow.y + rv * 0.5);
    pen.curve(brow.x - ru * 0.4, brow.y - rv * 0.6, brow.x + ru * 0.5, brow.y - rv * 0.6, brow.x + ru * 1.05,
              brow.y + rv * 0.2);
    pen.stroke(hair.darker(0.1), std::max(10.0, P.h * 0.028));
    // Almond eye.
    pen.move(eye.x - ru, eye.y);
    pen.curve(eye.x - ru * 0.5, eye.y - rv * 1.35, eye.x + ru * 0.5, eye.y - rv * 1.35, eye.x + ru, eye.y);
    pen.curve(eye.x + ru * 0.5, eye.y + rv * 1.2, eye.x - ru * 0.5, eye.y + rv * 1.2, eye.x - ru, eye.y);
    pen.close();
    pen.paint(white, 1.5);
    double iris = P.ru(p.num("iris", 62));
    pen.ellipse(eye.x, eye.y + rv * 0.05, iris, iris * P.w / P.h);
    pen.paint(Color::hex("#4aa3ff"));
    pen.ellipse(eye.x, eye.y + rv * 0.05, iris * 0.5, iris * 0.5 * P.w / P.h);
    pen.fill(outline);
    pen.ellipse(eye.x - iris * 0.35, eye.y - rv * 0.3, iris * 0.2, iris * 0.2 * P.w / P.h);
    pen.fill(white);
    pen.ellipse(eye.x + ru * 0.55, eye.y + rv * 1.05, ru * 0.35, rv * 0.25);
    pen.fill(pink.with_alpha(0.35));
    // The surgical cloth around, with its opening.
    Pt hole = P.u(p.point("hole", {420, 560}));
    Pt hr = p.point("hole_radius", {330, 250});
    pen.rect(0, 0, 1, 1);
    pen.ellipse(hole.x, hole.y, P.ru(hr.x), P.rv(hr.y));
    cairo_set_fill_rule(pen.cr(), CAIRO_FILL_RULE_EVEN_ODD);
    pen.fill(p.color("cloth", mint));
    cairo_set_fill_rule(pen.cr(), CAIRO_FILL_RULE_WINDING);
    // Only the opening is outlined, as on the drapes: a line along the picture's edges showed as a
    // box edge in the scene and as a seam between the design area and a tall screen's bands.
    pen.ellipse(hole.x, hole.y, P.ru(hr.x), P.rv(hr.y));
    pen.outline(1.5);
    pen.ellipse(hole.x, hole.y, P.ru(hr.x) * 1.06, P.rv(hr.y) * 1.06);
    pen.stroke(mint.darker(0.18), std::max(4.0, P.h * 0.01));
}

void closeup_mouth(Pen& pen, const Params& p) {
    Place P = place_of(pen, p);
    skin_fill(pen, skin);
    Pt nose = P.u(p.point("nose", {372, 790}));
    double nr = P.ru(120);
    pen.move(nose.x - nr, nose.y + P.rv(30));
    pen.curve(nose.x - nr * 0.9, nose.y - P.rv(90), nose.x + nr * 0.9, nose.y - P.rv(90), nose.x + nr,
              nose.y + P.rv(30));
    pen.curve(nose.x + nr * 0.6, nose.y + P.rv(70), nose.x - nr * 0.6, nose.y + P.rv(70), nose.x - nr,
              nose.y + P.rv(30));
    pen.close();
    pen.paint(skin.darker(0.03));
    for (double side : {-1.0, 1.0}) {
        pen.ellipse(nose.x + side * nr * 0.42, nose.y + P.rv(25), nr * 0.16, P.rv(14));
        pen.fill(skin_shade.darker(0.35));
    }
    for (Pt c : std::vector<Pt>{{150, 520}, {590, 520}}) {
        Pt u = P.u(c);
        pen.ellipse(u.x, u.y, P.ru(110), P.rv(80));
        pen.fill(pink.with_alpha(0.35));
    }
    Pt chin = P.u(p.point("chin", {365, 260}));
    pen.move(chin.x - P.ru(220), chin.y - P.rv(40));
    pen.curve(chin.x - P.ru(120), chin.y + P.rv(60), chin.x + P.ru(120), chin.y + P.rv(60),
              chin.x + P.ru(220), chin.y - P.rv(40));
    pen.stroke(skin_shade.darker(0.15), std::max(3.0, P.h * 0.006));
}

void closeup_nose(Pen& pen, const Params& p) {
    Place P = place_of(pen, p);
    skin_fill(pen, skin);
    Pt top = P.u(p.point("bridge", {384, 660}));
    Pt tip = P.u(p.point("tip", {384, 400}));
    double half = P.ru(p.num("half_width", 105));
    pen.move(top.x - half * 0.4, top.y);
    pen.curve(top.x - half * 0.5, (top.y + tip.y) / 2, tip.x - half * 1.05, tip.y - P.rv(30), tip.x - half,
              tip.y + P.rv(25));
    pen.curve(tip.x - half * 0.7, tip.y + P.rv(70), tip.x + half * 0.7, tip.y + P.rv(70), tip.x + half,
              tip.y + P.rv(25));
    pen.curve(tip.x + half * 1.05, tip.y - P.rv(30), top.x + half * 0.5, (top.y + tip.y) / 2,
              top.x + half * 0.4, top.y);
    pen.paint(skin.darker(0.02), 1.2);
    for (double side : {-1.0, 1.0}) {
        pen.ellipse(tip.x + side * half * 0.45, tip.y + P.rv(28), half * 0.2, P.rv(15));
        pen.fill(skin_shade.darker(0.4));
    }
    pen.shine(tip.x - half * 0.2, tip.y - P.rv(15), half * 0.18, P.rv(18), 0.5);
    for (Pt c : std::vector<Pt>{{170, 480}, {600, 480}}) {
        Pt u = P.u(c);
        pen.ellipse(u.x, u.y, P.ru(100), P.rv(70));
        pen.fill(pink.with_alpha(0.35));
    }
    Pt mouth = P.u(p.point("mouth", {384, 250}));
    pen.move(mouth.x - P.ru(110), mouth.y);
    pen.curve(mouth.x - P.ru(40), mouth.y + P.rv(40), mouth.x + P.ru(40), mouth.y + P.rv(40),
              mouth.x + P.ru(110), mouth.y);
    pen.stroke(lip.darker(0.2), std::max(5.0, P.h * 0.01));
}

void closeup_eyes_closed(Pen& pen, const Params& p) {
    for (double u : {0.23, 0.77}) {
        pen.ellipse(u, 0.5, 0.2, 0.38);
        pen.fill(skin_shade.with_alpha(0.45));
        pen.move(u - 0.18, 0.42);
        pen.curve(u - 0.08, 0.85, u + 0.08, 0.85, u + 0.18, 0.42);
        pen.stroke(outline, std::max(5.0, pen.px_h() * 0.06));
        for (int i = 0; i < 5; ++i) {
            double t = 0.15 + i * 0.175;
            double lu = u - 0.18 + t * 0.36, lv = 0.42 + std::sin(t * M_PI) * 0.32;
            pen.move(lu, lv);
            pen.line(lu + (t - 0.5) * 0.05, lv + 0.2);
        }
        pen.stroke(outline, std::max(3.0, pen.px_h() * 0.035));
    }
    (void)p;
}

// Locks of the girl's hair peeking out from under the cloth at the opening's upper corners, so the
// close-up reads as her face. They sit on the drape rather than on the close-up behind it: the
// close-up's edges are what a tall screen's bands show. Design units (y up): the opening's centre,
// half size and corner radii; the curtain runs along the arc from `from_deg` (0 at the side) to
// the top.
void hair_under_cloth(Pen& pen, const Place& P, Pt opening, Pt half, Pt corner, double width,
                      double from_deg) {
    for (double side : {-1.0, 1.0}) {
        const Pt arc = {opening.x + side * (half.x - corner.x), opening.y + half.y - corner.y};
        // A curtain of hair along the corner's arc, widest in the middle of the arc and ending in
        // rounded locks; its outer edge lies under the cloth.
        const int n = 48;
        const double a0 = from_deg * M_PI / 180, a1 = 86 * M_PI / 180;
        auto edge_at = [&](double t, double inward) {
            const double a = a0 + (a1 - a0) * t;
            const Pt out = {side * std::cos(a), std::sin(a)};
            return P.u({arc.x + side * corner.x * std::cos(a) - out.x * inward,
                        arc.y + corner.y * std::sin(a) - out.y * inward});
        };
        auto inner = [&](double t) {
            const double locks = std::abs(std::sin(3 * M_PI * t));
            return width * std::pow(std::sin(M_PI * t), 0.7) * (0.7 + 0.3 * locks);
        };
        std::vector<Pt> band;
        for (int i = 0; i <= n; ++i)
            band.push_back(edge_at(double(i) / n, -30));
        for (int i = n; i >= 0; --i)
            band.push_back(edge_at(double(i) / n, inner(double(i) / n)));
        pen.poly(band);
        pen.paint(hair, 1.1);
        for (double t : {0.3, 0.5, 0.7}) {
            const Pt s0 = edge_at(t - 0.08, 0), s1 = edge_at(t + 0.02, inner(t) * 0.75);
            pen.move(s0.x, s0.y);
            pen.line(s1.x, s1.y);
        }
        pen.stroke(hair.darker(0.22), std::max(2.0, P.h * 0.004));
        const Pt sh = edge_at(0.45, width * 0.35);
        pen.shine(sh.x, sh.y, P.ru(14), P.rv(8), 0.3);
    }
}

void drape(Pen& pen, const Params& p) {
    Place P = place_of(pen, p);
    Pt c = P.u(p.point("opening", {384, 520}));
    Pt r = p.point("radius", {260, 180});
    Color cloth = p.color("color", mint);
    auto opening = [&] {
        pen.round_rect(c.x - P.ru(r.x), c.y - P.rv(r.y), P.ru(r.x) * 2, P.rv(r.y) * 2,
                       std::min(P.ru(r.x) * P.w, P.rv(r.y) * P.h) * 0.9);
    };
    pen.rect(0, 0, 1, 1);
    opening();
    cairo_set_fill_rule(pen.cr(), CAIRO_FILL_RULE_EVEN_ODD);
    pen.fill(cloth);
    cairo_set_fill_rule(pen.cr(), CAIRO_FILL_RULE_WINDING);
    // Only the opening is outlined: a line along the picture's edges showed as a seam between the
    // design area and a tall screen's bands, which show the cloth scaled up.
    opening();
    pen.outline(1.5);
    // Folds of the cloth.
    for (int i = 0; i < 6; ++i) {
        double u = 0.08 + i * 0.17;
        pen.move(u, 0.0);
        pen.curve(u + 0.03, 0.1, u - 0.03, 0.2, u, c.y - P.rv(r.y) - 0.02);
        pen.move(u, 1.0);
        pen.curve(u + 0.03, 0.92, u - 0.03, 0.85, u, c.y + P.rv(r.y) + 0.03);
    }
    pen.stroke(cloth.darker(0.15), std::max(3.0, P.w * 0.005));
    if (p.json().contains("hair")) {
        // Clipped to the cloth's rim, which is drawn over the hair's roots.
        cairo_save(pen.cr());
        pen.round_rect(c.x - P.ru(r.x) * 1.04, c.y - P.rv(r.y) * 1.05, P.ru(r.x) * 2.08, P.rv(r.y) * 2.1,
                       std::min(P.ru(r.x) * P.w, P.rv(r.y) * P.h) * 0.95);
        cairo_clip(pen.cr());
        const double radius_px = std::min(P.ru(r.x) * P.w, P.rv(r.y) * P.h) * 0.9;
        hair_under_cloth(pen, P, p.point("opening", {384, 520}), r,
                         {radius_px * P.scale.x, radius_px * P.scale.y}, p.num("hair_width", 48),
                         p.num("hair_from", 8));
        cairo_restore(pen.cr());
        opening();
        pen.outline(1.5);
    }
    pen.round_rect(c.x - P.ru(r.x) * 1.04, c.y - P.rv(r.y) * 1.05, P.ru(r.x) * 2.08, P.rv(r.y) * 2.1,
                   std::min(P.ru(r.x) * P.w, P.rv(r.y) * P.h) * 0.95);
    pen.stroke(cloth.darker(0.25), std::max(5.0, P.w * 0.008));
}

void xray(Pen& pen, const Params& p) {
    // A friendly X-ray on a softly lit light box: the girl's rounded face as a pale outline, the
    // nose's bones light and clear in the middle. No eye sockets or teeth: a skull scares the
    // youngest players.
    Place P = place_of(pen, p);
    pen.rect(0, 0, 1, 1);
    pen.fill_linear(Color::hex("#5b9bd8"), Color::hex("#2f64a8"));
    Pt glow = P.u({384, 560});
    pen.rect(0, 0, 1, 1);
    pen.fill_radial(white.with_alpha(0.35), white.with_alpha(0.0), glow.x, glow.y, 0.6);
    for (int i = 0; i < 14; ++i) {
        pen.move(0, i / 13.0);
        pen.line(1, i / 13.0);
    }
    pen.stroke(white.with_alpha(0.06), 1.5);
    Color bone = Color::hex("#f2fbff");
    double lw = std::max(5.0, P.w * 0.009);
    Pt head = P.u({384, 600});
    pen.ellipse(head.x, head.y, P.ru(310), P.rv(380));
    pen.fill(white.with_alpha(0.1));
    pen.ellipse(head.x, head.y, P.ru(310), P.rv(380));
    pen.stroke(white.with_alpha(0.55), lw);
    // Closed, smiling eyes and a soft smile, drawn as the pale lines of the skin.
    for (double ex : {270.0, 498.0}) {
        Pt e = P.u({ex, 720});
        pen.move(e.x - P.ru(50), e.y);
        pen.curve(e.x - P.ru(20), e.y + P.rv(30), e.x + P.ru(20), e.y + P.rv(30), e.x + P.ru(50), e.y);
    }
    Pt m = P.u({384, 330});
    pen.move(m.x - P.ru(80), m.y);
    pen.curve(m.x - P.ru(30), m.y + P.rv(45), m.x + P.ru(30), m.y + P.rv(45), m.x + P.ru(80), m.y);
    pen.stroke(white.with_alpha(0.5), lw * 0.7);
    // The nose: its outline, the two nasal bones from the bridge, the soft cartilage below.
    Pt cav = P.u(p.point("cavity", {387, 520}));
    pen.move(cav.x, cav.y - P.rv(230));
    pen.curve(cav.x - P.ru(60), cav.y - P.rv(80), cav.x - P.ru(120), cav.y + P.rv(120), cav.x - P.ru(70),
              cav.y + P.rv(170));
    pen.curve(cav.x - P.ru(30), cav.y + P.rv(200), cav.x + P.ru(30), cav.y + P.rv(200), cav.x + P.ru(70),
              cav.y + P.rv(170));
    pen.curve(cav.x + P.ru(120), cav.y + P.rv(120), cav.x + P.ru(60), cav.y - P.rv(80), cav.x,
              cav.y - P.rv(230));
    pen.fill(bone.with_alpha(0.14));
    for (double side : {-1.0, 1.0}) {
        pen.move(cav.x + side * P.ru(8), cav.y - P.rv(220));
        pen.curve(cav.x + side * P.ru(40), cav.y - P.rv(150), cav.x + side * P.ru(60), cav.y - P.rv(60),
                  cav.x + side * P.ru(70), cav.y + P.rv(10));
    }
    pen.stroke(bone, lw * 1.3);
    for (double side : {-1.0, 1.0}) {
        Pt n = {cav.x + side * P.ru(40), cav.y + P.rv(150)};
        pen.ellipse(n.x, n.y, P.ru(22), P.rv(14));
    }
    pen.stroke(bone.with_alpha(0.8), lw * 0.7);
    // The light box's clip.
    pen.round_rect(0.4, 0.0, 0.2, 0.035, 8);
    pen.paint(steel);
}

} // namespace

void register_closeup_recipes() {
    register_recipe("closeup:eye", closeup_eye);
    register_recipe("closeup:mouth", closeup_mouth);
    register_recipe("closeup:nose", closeup_nose);
    register_recipe("closeup:eyes_closed", closeup_eyes_closed);
    register_recipe("drape", drape);
    register_recipe("xray", xray);
}

} // namespace assetgen
