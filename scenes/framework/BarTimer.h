#pragma once
// The horizontal bar progress timer the scenes draw their lines with: grows from the left
// (midpoint (0, 0), bar change rate (1, 0)), starting at 0 %.

#include "engine/render/ProgressTimer.h"

#include <string>

namespace treatment {

engine::RefPtr<engine::ProgressTimer> createBarTimer(const std::string& picture);

} // namespace treatment
