/*
 * Turns the finger's distance from a reference into whole percent and shows it on a bar timer.
 * strokeStep does both and returns the progress, which onCurve can turn into a place for the tool.
 */
#include "scenes/framework/StrokeProgress.h"

#include "components/DesignSpace.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/ProgressTimer.h"
#include "shared/GameState.h"

#include <cmath>

namespace treatment {

bool isSmallScreen() {
    const auto* director = engine::Director::current();
    if (director == nullptr) return false;
    const engine::Size frame = director->getFrameSize();
    return frame.width == 320 && frame.height == 480;
}

int strokeProgress(engine::Vec2 touch, const StrokeRule& rule) {
    const bool alongX = rule.axis == StrokeAxis::X;
    const float scale = alongX ? design::sx() : design::sy();
    const float along = alongX ? touch.x : touch.y;
    float reference = rule.reference * scale;
    float divisor = rule.divisor;
    // The tall-phone pair wins over the small-screen one; without a director the general pair
    // stays.
    if (isIphone5) {
        reference = rule.tallReference * scale;
        divisor = rule.tallDivisor;
    } else if (isSmallScreen()) {
        reference = rule.smallReferenceScaled ? rule.smallReference * scale : rule.smallReference;
        divisor = rule.smallDivisor;
    }
    // With reference 100 and divisor 2.5, a touch at 157.8 gives 57, then 22.8, then 22. A touch
    // at 42.2 gives 22 too, as either side counts. Nothing caps the result at 100.
    const auto distance = static_cast<float>(static_cast<int>(std::fabs(along - reference)));
    return static_cast<int>(distance / divisor);
}

int strokeStep(engine::ProgressTimer& bar, engine::Vec2 touch, const StrokeRule& rule, float& last) {
    const int progress = strokeProgress(touch, rule);
    bar.setPercentage(static_cast<float>(progress));
    engine::logDebug(" dis=%d", progress);
    last = rule.axis == StrokeAxis::X ? touch.x : touch.y;
    engine::logDebug("current= %f", static_cast<double>(last));
    return progress;
}

engine::Vec2 onCurve(float x, int progress, std::span<const CurveRung> rungs) {
    engine::Vec2 place;
    // The last match wins, so rungs must rise by `above`. With −1, 30 and 60, progress 30 stays on
    // the first rung and 45 takes the second.
    for (const CurveRung& rung : rungs)
        if (progress > rung.above) place = {x + rung.dx * design::sx(), rung.y * design::sy()};
    return place;
}

} // namespace treatment
