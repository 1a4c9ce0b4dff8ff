#include "scenes/framework/BarTimer.h"

namespace treatment {

engine::RefPtr<engine::ProgressTimer> createBarTimer(const std::string& picture) {
    auto timer = engine::ProgressTimer::create(engine::Sprite::create(picture));
    timer->setType(engine::ProgressTimer::Type::Bar);
    timer->setMidpoint({0, 0});
    timer->setBarChangeRate({1, 0});
    timer->setPercentage(0);
    return timer;
}

} // namespace treatment
