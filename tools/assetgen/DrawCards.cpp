// Composite pictures made of other manifest pictures: the step-hint cards, the big progress boards
// with a checkbox per finished tool, and the phase intro cards.

#include "tools/assetgen/Recipes.h"
#include "tools/assetgen/Shapes.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace assetgen {

namespace {

using namespace palette;

void hint_card(Pen& pen, const Params& p) {
    // The tool to take on top, an arrow, and where it goes below.
    Color c = p.color("color", sky);
    Rect f = pen.pixel_frame();
    pen.round_rect(0.03, 0.02, 0.94, 0.96, f.w * 0.16);
    pen.paint(white, 1.2);
    pen.round_rect(0.08, 0.05, 0.84, 0.9, f.w * 0.12);
    pen.stroke(c, std::max(3.0, f.w * 0.04));
    pen.push();
    pen.sub(0.12, 0.07, 0.76, 0.4);
    draw_picture(pen, p.str("icon"));
    pen.pop();
    pen.ellipse(0.5, 0.8, 0.24, 0.24 * f.w / f.h);
    pen.paint(c.lighter(0.5));
    // A chevron pointing from the tool down to the body part.
    pen.poly({{0.36, 0.5}, {0.5, 0.58}, {0.64, 0.5}}, false);
    pen.stroke(palette::outline, std::max(5.0, f.w * 0.075));
    pen.poly({{0.36, 0.5}, {0.5, 0.58}, {0.64, 0.5}}, false);
    pen.stroke(p.color("arrow", rose), std::max(3.0, f.w * 0.045));
    pen.push();
    pen.sub(0.3, 0.71, 0.4, 0.18);
    Rect pf = pen.pixel_frame();
    pen.frame(pf.fit(1.0));
    draw_recipe(pen, "part:" + p.str("part", "face"), nlohmann::json::object());
    pen.pop();
    std::string action = p.str("action");
    if (action == "tap") {
        for (int i = 0; i < 3; ++i) {
            double a = -M_PI / 2 + (i - 1) * 0.6;
            pen.move(0.8 + std::cos(a) * 0.06, 0.18 + std::sin(a) * 0.04);
            pen.line(0.8 + std::cos(a) * 0.12, 0.18 + std::sin(a) * 0.08);
        }
        pen.stroke(rose, std::max(2.0, f.w * 0.03));
    } else if (action == "rub" || action == "draw") {
        pen.move(0.2, 0.94);
        pen.curve(0.35, 0.88, 0.65, 1.0, 0.8, 0.92);
        pen.stroke(rose, std::max(2.0, f.w * 0.03));
    }
}

void board(Pen& pen, const Params& p) {
    // A big clipboard: the phase's body part at the bottom left and one checkbox per finished-tool
    // flag at the design point where the board's tick appears, with that tool's picture beside it.
    // The paper grows to hold every row (the frame and the clip with it).
    Rect f = pen.pixel_frame();
    Pt at = p.point("at", {384, 512});
    double box = p.num("box", 56);
    double icon = p.num("icon_size", 96);
    double gap = p.num("gap", 14) / f.w;
    struct Row {
        Pt u;
        std::string icon;
    };
    std::vector<Row> rows;
    double paper_top = 0.08, paper_bottom = 0.95;
    if (p.json().contains("rows"))
        for (const auto& row : p.json()["rows"]) {
            if (!row.is_object() || !row.contains("at")) continue;
            auto xy = row["at"];
            Pt u = design_to_unit({xy[0].get<double>(), xy[1].get<double>()}, at, {1, 1}, f.w, f.h);
            rows.push_back({u, row.value("icon", std::string())});
            const double margin = 10 / f.h, half = std::max(box, icon) / 2 / f.h;
            paper_top = std::min(paper_top, u.y - half - margin);
            paper_bottom = std::max(paper_bottom, u.y + half + margin);
        }
    const double wood_top = std::max(0.01, paper_top - 0.05),
                 wood_bottom = std::min(0.99, paper_bottom + 0.03);
    pen.round_rect(0.02, wood_top, 0.96, wood_bottom - wood_top, 24);
    pen.paint(wood, 1.4);
    pen.round_rect(0.06, paper_top, 0.88, paper_bottom - paper_top, 10);
    pen.paint(white);
    // The clip and the body part go where no tick row is: top left and bottom left.
    pen.round_rect(0.14, std::max(0.0, wood_top - 0.03), 0.2, 0.07, 10);
    pen.paint(p.color("clip", rose), 1.2);
    pen.push();
    pen.sub(0.05, paper_bottom - 0.11, 0.17, 0.1);
    Rect pf = pen.pixel_frame();
    pen.frame(pf.fit(1.0));
    draw_recipe(pen, "part:" + p.str("part", "face"), nlohmann::json::object());
    pen.pop();
    for (const Row& row : rows) {
        const Pt u = row.u;
        double bu = box / f.w, bv = box / f.h;
        double iu = icon / f.w, iv = icon / f.h;
        // A soft band under the picture and its box makes each pair one row at a glance, whatever
        // the column's slant.
        const double pad = 6 / f.w, band_h = (box + 16) / f.h;
        pen.round_rect(u.x - bu / 2 - gap - iu - pad, u.y - band_h / 2, iu + gap + bu + 2 * pad, band_h,
                       (box + 16) / 2);
        pen.fill(ice.lighter(0.55).with_alpha(0.8));
        pen.round_rect(u.x - bu / 2, u.y - bv / 2, bu, bv, box * 0.2);
        pen.paint(ice.lighter(0.5), 1.1);
        pen.push();
        pen.sub(u.x - bu / 2 - gap - iu, u.y - iv / 2, iu, iv);
        draw_picture(pen, row.icon);
        pen.pop();
    }
}

void intro_card(Pen& pen, const Params& p) {
    // The phase's body part large in a round frame, with its tools around it.
    Color c = p.color("color", rose);
    pen.ellipse(0.5, 0.5, 0.46, 0.46);
    pen.paint(white, 1.5);
    pen.ellipse(0.5, 0.5, 0.42, 0.42);
    pen.stroke(c, std::max(6.0, pen.px_w() * 0.025));
    pen.push();
    pen.sub(0.25, 0.22, 0.5, 0.5);
    draw_recipe(pen, "part:" + p.str("part", "face"), nlohmann::json::object());
    pen.pop();
    auto icons = p.strs("icons");
    for (size_t i = 0; i < icons.size(); ++i) {
        double a = M_PI * (0.75 + 1.5 * i / std::max<size_t>(1, icons.size() - 1)) - M_PI / 2;
        double cu = 0.5 + std::cos(a) * 0.34, cv = 0.5 - std::sin(a) * 0.34;
        pen.ellipse(cu, cv, 0.12, 0.12);
        pen.paint(c.lighter(0.6), 1.0);
        pen.push();
        pen.sub(cu - 0.1, cv - 0.1, 0.2, 0.2);
        draw_picture(pen, icons[i]);
        pen.pop();
    }
    for (int i = 0; i < 4; ++i)
        sparkle(pen, 0.12 + i * 0.25, 0.08 + (i % 2) * 0.84, 0.04, yellow);
}

} // namespace

void register_card_recipes() {
    register_recipe("hint_card", hint_card);
    register_recipe("board", board);
    register_recipe("intro_card", intro_card);
}

} // namespace assetgen
