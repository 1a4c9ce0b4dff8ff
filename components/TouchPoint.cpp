/*
 * Writes a touch point to the debug log in one of five fixed wordings, chosen by the caller.
 */
#include "components/TouchPoint.h"

#include "engine/base/Log.h"

void logTouchPoint(TouchLog wording, engine::Vec2 point) {
    const auto x = static_cast<double>(point.x), y = static_cast<double>(point.y);
    switch (wording) {
    case TouchLog::Plain:
        engine::logDebug("POSX*%0.0f,POSY*%0.0f", x, y);
        break;
    case TouchLog::Arrows:
        engine::logDebug(" POSX --> %3.0f , POSY-->%3.0f  ", x, y);
        break;
    case TouchLog::Point3:
        // The 3 is a minimum width filled with blanks: an x of 42 prints as one blank and 42.
        engine::logDebug("ccp(POSX*%3.0f,POSY*%3.0f)", x, y);
        break;
    case TouchLog::Point2:
        engine::logDebug("ccp(POSX*%2.0f,POSY*%2.0f)", x, y);
        break;
    case TouchLog::Exact:
        engine::logDebug("POSX*%f,POSY*%f", x, y);
        break;
    }
}
