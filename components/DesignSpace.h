#pragma once
// The design-space factors every component layout uses: (W, H) = My_ScreenSize, so that a
// different screen size rescales all layouts consistently.

#include "shared/GameState.h"

namespace design {

inline float sx() {
    const float w = My_ScreenSize.width, h = My_ScreenSize.height;
    return w / (w < h ? 768.0f : 1024.0f);
}
inline float sy() {
    const float w = My_ScreenSize.width, h = My_ScreenSize.height;
    return h / (w > h ? 768.0f : 1024.0f);
}
// The mean factor, for pictures scaled alike on both axes.
inline float s() {
    return (sx() + sy()) / 2.0f;
}

} // namespace design
