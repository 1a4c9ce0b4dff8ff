#pragma once
// How far the screen reaches beyond the design area, for layers that cover the whole screen (a dim
// under a popup) rather than the design area alone.

#include "engine/base/Math.h"

// The screen's size in design points: larger than `win` where a uniform fit leaves bands, `win`
// itself under an exact fit.
engine::Size screenInDesignPoints(engine::Size win);
