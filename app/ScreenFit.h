#pragma once
// How the 768 x 1024 design space meets the screen: exact fit for the shapes the device table knows,
// one uniform scale with bands for the others (see needsUniformFit). Asked again whenever the frame
// changes shape, so a resized window re-fits.

namespace engine {
class Director;
}

inline constexpr float kDesignWidth = 768;
inline constexpr float kDesignHeight = 1024;

void fitDesignToFrame(engine::Director& director);
