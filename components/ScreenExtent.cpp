/*
 * Converts the frame size to design points through the director's view scale.
 */
#include "components/ScreenExtent.h"

#include "engine/director/Director.h"

#include <algorithm>

using namespace engine;

// Returns `win` unchanged without a director, frame size or positive scales; frame 2400x1280 at
// scale 2 with win 960x640 gives 1200x640.
Size screenInDesignPoints(Size win) {
    const Director* d = Director::current();
    if (!d || !d->hasFrameSize() || d->getViewScaleX() <= 0 || d->getViewScaleY() <= 0) return win;
    const Size frame = d->getFrameSize();
    return {std::max(win.width, frame.width / d->getViewScaleX()),
            std::max(win.height, frame.height / d->getViewScaleY())};
}
