/*
 * Lays manifest pictures out on one Cairo canvas and writes it as a PNG, either as a labelled grid
 * or placed by a JSON layout. Both functions render each picture from its recipe at its own size
 * into a temporary Picture, then paint that surface through a saved and restored transform, so one
 * picture's placement never leaks into the next.
 */
#include "tools/assetgen/ContactSheet.h"

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Recipes.h"

#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

namespace assetgen {

bool write_contact_sheet(const Manifest& manifest, const std::string& path, int cell,
                         const std::string& filter) {
    // Pointers into manifest.entries, valid because the manifest stays unchanged during the call.
    std::vector<const Entry*> pictures;
    for (const Entry& e : manifest.entries)
        if (e.kind == Kind::Picture && (filter.empty() || e.name.find(filter) != std::string::npos))
            pictures.push_back(&e);
    if (pictures.empty()) return false;
    // The factor 1.3 makes the grid wider than tall in cells: 10 pictures give ceil(sqrt(13)) = 4
    // columns and, rounding up, 3 rows.
    int columns = std::max(1, int(std::ceil(std::sqrt(double(pictures.size()) * 1.3))));
    int rows = int((pictures.size() + columns - 1) / columns);
    int label = 14;
    Picture sheet(columns * cell, rows * (cell + label));
    cairo_t* cr = sheet.cr();
    cairo_set_source_rgb(cr, 0.35, 0.35, 0.4);
    cairo_paint(cr);
    for (size_t i = 0; i < pictures.size(); ++i) {
        const Entry& e = *pictures[i];
        double x = double(i % columns) * cell, y = double(i / columns) * (cell + label);
        // A checkerboard shows transparency.
        for (int cy = 0; cy < cell; cy += 10)
            for (int cx = 0; cx < cell; cx += 10) {
                bool dark = ((cx + cy) / 10) % 2;
                cairo_set_source_rgb(cr, dark ? 0.78 : 0.9, dark ? 0.78 : 0.9, dark ? 0.8 : 0.92);
                cairo_rectangle(cr, x + cx, y + cy, 10, 10);
                cairo_fill(cr);
            }
        Picture picture(e.width, e.height);
        render_picture(picture, e.recipe, e.params);
        // The tighter side decides, with 2 pixels kept free at each edge: in a cell of 100, a
        // 192x96 picture gets scale 0.5 and starts at (2, 26).
        double scale = std::min(double(cell - 4) / e.width, double(cell - 4) / e.height);
        cairo_save(cr);
        cairo_translate(cr, x + (cell - e.width * scale) / 2, y + (cell - e.height * scale) / 2);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, picture.surface(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 10);
        cairo_move_to(cr, x + 2, y + cell + 11);
        cairo_show_text(cr, e.name.substr(0, size_t(cell / 6)).c_str());
    }
    return sheet.write_png(path);
}

} // namespace assetgen

namespace assetgen {

bool write_composition(const Manifest& manifest, const std::string& layout_path, const std::string& out_path,
                       std::string& error) {
    std::ifstream in(layout_path);
    // With exceptions off, a missing file and broken JSON both come back as a discarded value, so
    // the one check below handles both.
    nlohmann::json layout = nlohmann::json::parse(in, nullptr, false);
    if (layout.is_discarded() || !layout.contains("sprites")) {
        error = "cannot read the layout " + layout_path;
        return false;
    }
    auto size = layout.value("size", nlohmann::json::array({768, 1024}));
    int w = size[0].get<int>(), h = size[1].get<int>();
    Picture canvas(w, h);
    cairo_t* cr = canvas.cr();
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.25);
    cairo_paint(cr);
    for (const auto& s : layout["sprites"]) {
        std::string name = s.value("name", std::string());
        const Entry* e = manifest.find(name);
        if (!e || e->kind != Kind::Picture) {
            error = "layout names an unknown picture " + name;
            // Returning here leaves no PNG written, even if earlier sprites were already drawn.
            return false;
        }
        Picture picture(e->width, e->height);
        render_picture(picture, e->recipe, e->params);
        auto at = s.value("at", nlohmann::json::array({0, 0}));
        double sx = 1, sy = 1;
        if (s.contains("scale") && s["scale"].is_array()) {
            sx = s["scale"][0].get<double>();
            sy = s["scale"][1].get<double>();
        } else if (s.contains("scale")) {
            sx = sy = s["scale"].get<double>();
        }
        auto anchor = s.value("anchor", nlohmann::json::array({0.5, 0.5}));
        cairo_save(cr);
        // Layout y points up and Cairo's down: with h = 1024, y = 100 lands at 924. Cairo applies
        // the last transform first, so the anchor shift must come after rotation and scale for
        // both to pivot on the anchor.
        cairo_translate(cr, at[0].get<double>(), h - at[1].get<double>());
        cairo_rotate(cr, s.value("rotation", 0.0) * M_PI / 180);
        cairo_scale(cr, sx, sy);
        // The anchor's y also counts from the bottom: 0.25 on a 200 high picture shifts it up by
        // 150.
        cairo_translate(cr, -anchor[0].get<double>() * e->width, -(1 - anchor[1].get<double>()) * e->height);
        cairo_set_source_surface(cr, picture.surface(), 0, 0);
        cairo_paint_with_alpha(cr, s.value("opacity", 255.0) / 255.0);
        cairo_restore(cr);
    }
    return canvas.write_png(out_path);
}

} // namespace assetgen
