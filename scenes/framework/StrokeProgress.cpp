#include "scenes/framework/StrokeProgress.h"

#include "components/DesignSpace.h"
#include "engine/director/Director.h"
#include "shared/GameState.h"

#include <cmath>

namespace treatment {

bool isSmallScreen() {
    const auto* director = engine::Director::current();
    if (director == nullptr) return false;
    const engine::Size frame = director->getFrameSize();
    return frame.width == 320 && frame.height == 480;
}

int strokeProgress(float touchX, const StrokeRule& rule) {
    float reference = rule.reference * design::sx();
    float divisor = rule.divisor;
    if (isIphone5) {
        reference = rule.tallReference * design::sx();
        divisor = rule.tallDivisor;
    } else if (isSmallScreen()) {
        reference = rule.smallReference;
        divisor = rule.smallDivisor;
    }
    const auto distance = static_cast<float>(static_cast<int>(std::fabs(touchX - reference)));
    return static_cast<int>(distance / divisor);
}

} // namespace treatment
