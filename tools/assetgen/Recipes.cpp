/*
 * Keeps a table from recipe names to drawing functions and runs them on a pen. A picture can draw
 * others by name: draw_picture asks the installed lookup for a recipe and its parameters, then
 * goes through draw_recipe like any other drawing. Recipes have to be registered, and the lookup
 * set, before they are used.
 */
#include "tools/assetgen/Recipes.h"

#include "tools/assetgen/Skeletons.h"

#include <map>
#include <mutex>

namespace assetgen {

namespace {

// A static inside the function is built on first use, so registration does not depend on the order
// in which global objects are set up.
std::map<std::string, DrawFn>& table() {
    static std::map<std::string, DrawFn> recipes;
    return recipes;
}

std::function<const PictureRef*(const std::string&)>& lookup() {
    static std::function<const PictureRef*(const std::string&)> fn;
    return fn;
}

} // namespace

void set_picture_lookup(std::function<const PictureRef*(const std::string&)> fn) {
    lookup() = std::move(fn);
}

bool draw_picture(Pen& pen, const std::string& name) {
    // Without an installed lookup no picture is found; calling an empty std::function would throw.
    if (!lookup()) return false;
    const PictureRef* ref = lookup()(name);
    if (!ref || ref->width <= 0 || ref->height <= 0) return false;
    pen.push();
    Rect f = pen.pixel_frame();
    pen.frame(f.fit(double(ref->width) / ref->height));
    // Outlines keep the weight they would have at the picture's own size, scaled down a little.
    pen.set_ol(std::max(1.0, default_outline(pen.pixel_frame())));
    // The result is held until after pop(), so the pen is restored even when the recipe is
    // unknown.
    bool ok = draw_recipe(pen, ref->recipe, ref->params);
    pen.pop();
    return ok;
}

void register_recipe(const std::string& name, DrawFn fn) {
    // Registering a name again replaces the earlier function.
    table()[name] = std::move(fn);
}

bool has_recipe(const std::string& name) {
    return table().count(name) != 0;
}

std::vector<std::string> recipe_names() {
    std::vector<std::string> names;
    for (const auto& [name, fn] : table())
        names.push_back(name);
    return names;
}

bool draw_recipe(Pen& pen, const std::string& name, const nlohmann::json& params) {
    auto it = table().find(name);
    if (it == table().end()) return false;
    Params p(params);
    pen.push();
    auto frame = p.nums("frame");
    // The sub-frame comes first, so the turn is about the centre of that part, not of the whole
    // picture. Lists without exactly four numbers are ignored.
    if (frame.size() == 4) pen.sub(frame[0], frame[1], frame[2], frame[3]);
    double turn = p.num("rotate", 0);
    if (turn != 0) pen.rotate(0.5, 0.5, turn);
    if (p.flag("mirror")) pen.mirror_x();
    it->second(pen, p);
    pen.pop();
    return true;
}

bool render_picture(Picture& picture, const std::string& recipe, const nlohmann::json& params) {
    Pen pen(picture.cr(), Rect{0, 0, double(picture.width()), double(picture.height())});
    return draw_recipe(pen, recipe, params);
}

void register_all_recipes() {
    // Repeated calls do nothing, and a thread arriving during the first call waits until the table
    // is full.
    static std::once_flag once;
    std::call_once(once, [] {
        register_tool_recipes();
        register_care_recipes();
        register_mark_recipes();
        register_patient_recipes();
        register_closeup_recipes();
        register_background_recipes();
        register_prop_recipes();
        register_ui_recipes();
        register_card_recipes();
        register_gate_recipes();
        register_skeleton_recipes();
    });
}

Pt design_to_unit(Pt design, Pt at, Pt scale, double width, double height) {
    // For a 200 by 100 picture at (50, 50) with scale 0.5, the point (60, 70) lands on pixel (120,
    // 10), which is (0.6, 0.1). The minus in y turns the axis downwards.
    double px = width / 2 + (design.x - at.x) / scale.x;
    double py = height / 2 - (design.y - at.y) / scale.y;
    return {px / width, py / height};
}

} // namespace assetgen
