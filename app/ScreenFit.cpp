/*
 * Reads the frame size, cuts it to whole pixels for needsUniformFit, and sets the fixed design
 * size with ShowAll when that returns true, otherwise ExactFit, which scales each axis separately.
 */
#include "app/ScreenFit.h"

#include "engine/director/Director.h"
#include "shared/DeviceClass.h"

void fitDesignToFrame(engine::Director& director) {
    const engine::Size frame = director.getFrameSize();
    const bool uniform = needsUniformFit(static_cast<int>(frame.width), static_cast<int>(frame.height));
    director.setDesignResolutionSize(kDesignWidth, kDesignHeight,
                                     uniform ? engine::ResolutionPolicy::ShowAll
                                             : engine::ResolutionPolicy::ExactFit);
}
