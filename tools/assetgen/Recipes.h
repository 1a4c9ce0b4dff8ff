#pragma once
// The drawing recipes by name. Each family file registers its own; composite pictures (hint cards,
// boards, intro cards) call other recipes into parts of themselves through draw_recipe().

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Params.h"

#include <functional>
#include <string>
#include <vector>

namespace assetgen {

using DrawFn = std::function<void(Pen&, const Params&)>;

void register_recipe(const std::string& name, DrawFn fn);
bool has_recipe(const std::string& name);
std::vector<std::string> recipe_names();

// Draws a recipe into the pen's current frame. The generic parameters "frame" ([u, v, w, h] of the
// picture), "rotate" (degrees clockwise about the frame centre) and "mirror" apply to every recipe.
// Returns false for an unknown recipe.
bool draw_recipe(Pen& pen, const std::string& name, const nlohmann::json& params);

// Renders a whole picture of the manifest.
bool render_picture(Picture& picture, const std::string& recipe, const nlohmann::json& params);

// Family registration (one per drawing file).
void register_tool_recipes();
void register_care_recipes();
void register_mark_recipes();
void register_patient_recipes();
void register_closeup_recipes();
void register_background_recipes();
void register_prop_recipes();
void register_ui_recipes();
void register_card_recipes();
void register_gate_recipes();
void register_all_recipes();

// Other manifest pictures can be drawn inside a picture by name (hint cards, boards and intro
// cards show the very tool pictures of the shelf). The generator installs the lookup.
struct PictureRef {
    std::string recipe;
    nlohmann::json params;
    int width = 0, height = 0;
};
void set_picture_lookup(std::function<const PictureRef*(const std::string&)> lookup);
// Draws the named picture fitted (aspect kept) into the pen's frame; false if there is none.
bool draw_picture(Pen& pen, const std::string& name);

// Design-space helper: where a design point (x, y up) falls in a picture placed centred at `at`
// with scale `scale`, in unit coordinates of that picture (y down).
Pt design_to_unit(Pt design, Pt at, Pt scale, double width, double height);

} // namespace assetgen
