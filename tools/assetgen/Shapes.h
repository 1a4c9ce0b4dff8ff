#pragma once
// Small shape helpers shared by the drawing families.

#include "tools/assetgen/Canvas.h"

namespace assetgen {

// Re-frames the pen along the line from a to b (unit points of the current frame): u runs from 0 at a
// to 1 at b, v across a band `thickness` times the line's length, centred on the line.
void axis_frame(Pen& pen, Pt a, Pt b, double thickness);

void star_path(Pen& pen, double cu, double cv, double r_outer, double r_inner, int points,
               double turn_deg = -90);
void heart_path(Pen& pen, double cu, double cv, double r);
void snowflake(Pen& pen, double cu, double cv, double r, const Color& c, double width_px);
void cross_path(Pen& pen, double cu, double cv, double r, double arm); // plus sign
void sparkle(Pen& pen, double cu, double cv, double r, const Color& c);

// A soft grey shadow under a tool lying on the tray (an ellipse fading out at its rim).
void soft_shadow(Pen& pen, double cu, double cv, double ru, double rv);
// A fluffy puff of cotton: round bumps around a core with one outline around them all, a cool
// shade below and a highlight above. Radii in units of the frame's smaller side.
void puff(Pen& pen, double cu, double cv, double ru, double rv, const Color& c, int bumps = 8);

// A round, friendly face expression (eyes and smile) in the given circle of unit coordinates.
void smiley(Pen& pen, double cu, double cv, double r);

} // namespace assetgen
