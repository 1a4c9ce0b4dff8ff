#pragma once
// Colours of the drawing recipes, parsed from "#rrggbb" or "#rrggbbaa" manifest texts.

#include <string_view>

namespace assetgen {

struct Color {
    double r = 0, g = 0, b = 0, a = 1;

    static Color hex(std::string_view text); // "#rrggbb" / "#rrggbbaa"; anything else is magenta
    Color lighter(double amount) const;      // towards white, 0..1
    Color darker(double amount) const;       // towards black, 0..1
    Color with_alpha(double alpha) const;
    Color mix(const Color& other, double t) const;
};

// The house palette: bright winter colours with one dark outline colour for everything.
namespace palette {
inline const Color outline = Color::hex("#2d2340");
inline const Color white = Color::hex("#ffffff");
inline const Color snow = Color::hex("#f4fbff");
inline const Color ice = Color::hex("#bfe9ff");
inline const Color sky = Color::hex("#7fd3f7");
inline const Color blue = Color::hex("#3d8bfd");
inline const Color navy = Color::hex("#24407a");
inline const Color pink = Color::hex("#ff8fb8");
inline const Color rose = Color::hex("#ff5f8f");
inline const Color red = Color::hex("#ef4444");
inline const Color orange = Color::hex("#ffa24c");
inline const Color yellow = Color::hex("#ffd85c");
inline const Color mint = Color::hex("#6fe3c1");
inline const Color green = Color::hex("#3cc46b");
inline const Color lavender = Color::hex("#b9a4ff");
inline const Color purple = Color::hex("#8b5cf6");
inline const Color steel = Color::hex("#c9d6e3");
inline const Color metal = Color::hex("#9fb3c8");
inline const Color wood = Color::hex("#c98a55");
inline const Color skin = Color::hex("#ffd9c2");
inline const Color skin_shade = Color::hex("#f3b79a");
inline const Color hair = Color::hex("#8a4b2a");
inline const Color lip = Color::hex("#f0708f");
} // namespace palette

} // namespace assetgen
