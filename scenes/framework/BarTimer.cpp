#include "scenes/framework/BarTimer.h"

namespace treatment {

engine::RefPtr<engine::ProgressTimer> createBarTimer(const std::string& picture) {
    return createBarTimer(picture, {0, 0}, {1, 0});
}

engine::RefPtr<engine::ProgressTimer> createBarTimer(const std::string& picture, engine::Vec2 midpoint,
                                                     engine::Vec2 rate) {
    auto timer = engine::ProgressTimer::create(engine::Sprite::create(picture));
    timer->setType(engine::ProgressTimer::Type::Bar);
    timer->setMidpoint(midpoint);
    timer->setBarChangeRate(rate);
    timer->setPercentage(0);
    return timer;
}

} // namespace treatment
