/*
 * Builds bar-shaped progress timers and moves them forward. Both createBarTimer forms and
 * addBarTimer end in the same builder, so a bar made here starts empty whatever its direction.
 */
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

engine::RefPtr<engine::ProgressTimer> addBarTimer(engine::Node& parent, const BarRow& row) {
    auto timer = createBarTimer(row.picture, row.midpoint, row.rate);
    timer->setScale(row.scale.x * design::sx(), row.scale.y * design::sy());
    timer->setPosition(row.place.point());
    parent.addChild(timer, row.z);
    return timer;
}

void growBar(engine::ProgressTimer& bar, float percentage) {
    // With the bar at 40, a call with 35 leaves it at 40 and one with 55 sets 55. strokeStep sets
    // its bar without this guard, so there the bar can go back.
    if (percentage >= bar.getPercentage()) bar.setPercentage(percentage);
}

} // namespace treatment
