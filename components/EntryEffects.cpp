/*
 * Turns an effect number into an action on one node: a slide in or out, a scale pulse, a shake or
 * a wobble. The shorter EntryAction overloads fill in zeros and end in the four-argument one,
 * whose switch picks a helper and hands it an offset of one screen width or height. Slides and the
 * shake start from the node's position at the call, pulses and the wobble from the screen's mean
 * factor, so place the node and let it rest first.
 */
#include "components/EntryEffects.h"

#include "components/DesignSpace.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"
#include "shared/GameState.h"

#include <array>

using engine::Vec2;

namespace {

// The mean factor with "W <= H" for the x side, as the effects compute it (a square screen counts
// as portrait here).
float effectScale() {
    // A 768 x 1024 screen gives 1, and so does 1024 x 768. At 1024 x 1024 x is divided by 768 and
    // y by 1024, so the result is about 1.17 where design::s() gives 1.
    const float w = My_ScreenSize.width, h = My_ScreenSize.height;
    return (w / (w <= h ? 768.0f : 1024.0f) + h / (w > h ? 768.0f : 1024.0f)) * 0.5f;
}

engine::RefPtr<engine::FiniteTimeAction> afterDelay(float delay,
                                                    engine::RefPtr<engine::FiniteTimeAction> action) {
    return engine::Sequence::create(engine::DelayTime::create(delay), action);
}

// Put the node `offset` away first, then bring it back with the ease.
template <class Ease> void enterFrom(engine::Node* node, Vec2 offset, float duration, float delay) {
    // Home is read before the jump because the move back needs it. With effect 0 on a screen 1024
    // high, a node at y 500 jumps to 1524 at once, waits there through the delay, then eases down
    // to 500.
    const Vec2 home = node->getPosition();
    node->setPosition(home + offset);
    node->runAction(afterDelay(delay, Ease::create(engine::MoveTo::create(duration, home))));
}

void leaveBy(engine::Node* node, Vec2 offset, float duration, float delay) {
    // Fixed at the call, not when the delay ends. The node stays there afterwards, neither hidden
    // nor removed.
    const Vec2 target = node->getPosition() + offset;
    node->runAction(afterDelay(delay, engine::EaseBackIn::create(engine::MoveTo::create(duration, target))));
}

void scaleAndBack(engine::Node* node, float factor, float duration, float delay) {
    // The scales are absolute, so a node that had another scale before ends at this factor.
    const float s = effectScale();
    node->runAction(afterDelay(delay, engine::Sequence::create(engine::ScaleTo::create(duration, s * factor),
                                                               engine::ScaleTo::create(duration, s))));
}

void shake(engine::Node* node, float delay) {
    const float sx = design::sx(), sy = design::sy();
    const float h = My_ScreenSize.height;
    const Vec2 home = node->getPosition();
    // Design-space offsets; the fourth move's +1 is H / 1024 whatever the orientation.
    const std::array<Vec2, 15> offsets = {
        Vec2{3 * sx, 3 * sy}, Vec2{0, -4 * sy}, Vec2{-5 * sx, 0},     Vec2{3 * sx, h / 1024.0f},
        Vec2{3 * sx, 3 * sy}, Vec2{0, -5 * sy}, Vec2{-5 * sx, 0},     Vec2{3 * sx, 3 * sy},
        Vec2{0, -4 * sy},     Vec2{-5 * sx, 0}, Vec2{3 * sx, 3 * sy}, Vec2{3 * sx, 3 * sy},
        Vec2{0, -4 * sy},     Vec2{-5 * sx, 0}, Vec2{3 * sx, 3 * sy},
    };
    // Each move aims at home plus its own offset, so the offsets don't add up. Sixteen moves of
    // 0.03 s, the last one back to home, take 0.48 s after the delay.
    engine::FiniteActions moves;
    moves.push_back(engine::DelayTime::create(delay));
    for (const Vec2& offset : offsets)
        moves.push_back(engine::MoveTo::create(0.03f, home + offset));
    moves.push_back(engine::MoveTo::create(0.03f, home));
    // Has to come before runAction, or it would stop the shake as well.
    node->stopAllActions();
    node->runAction(engine::Sequence::create(moves));
}

void wobble(engine::Node* node, float duration) {
    const float s = effectScale();
    // Five steps of the given duration each; the last one evens out both axes again.
    node->runAction(engine::Sequence::create(
        engine::ScaleTo::create(duration, s * 1.2f, s), engine::ScaleTo::create(duration, s, s * 1.2f),
        engine::ScaleTo::create(duration, s * 1.2f, s), engine::ScaleTo::create(duration, s, s * 1.2f),
        engine::ScaleTo::create(duration, s)));
}

} // namespace

void EntryEffects::EntryAction(engine::Node* node, float duration, float delay, int effect) {
    if (!node) return;
    const float w = My_ScreenSize.width, h = My_ScreenSize.height;
    switch (effect) {
    case kEffectEnterFromTop:
        enterFrom<engine::EaseBackOut>(node, {0, h}, duration, delay);
        break;
    case kEffectEnterFromBottom:
        enterFrom<engine::EaseBackOut>(node, {0, -h}, duration, delay);
        break;
    case kEffectEnterFromLeft:
        enterFrom<engine::EaseBackOut>(node, {-w, 0}, duration, delay);
        break;
    case kEffectEnterFromRight:
        enterFrom<engine::EaseBounceOut>(node, {w, 0}, duration, delay);
        break;
    case kEffectLeaveToTop:
        leaveBy(node, {0, h}, duration, delay);
        break;
    case kEffectLeaveToBottom:
        leaveBy(node, {0, -h}, duration, delay);
        break;
    case kEffectLeaveToLeft:
        leaveBy(node, {-w, 0}, duration, delay);
        break;
    case kEffectLeaveToRight:
        leaveBy(node, {w, 0}, duration, delay);
        break;
    case kEffectScaleDownAndBack:
        scaleAndBack(node, 0.8f, duration, delay);
        break;
    case kEffectScaleUpAndBack:
        scaleAndBack(node, 1.1f, duration, delay);
        break;
    case kEffectShake:
        shake(node, delay);
        break;
    case kEffectWobble:
        wobble(node, duration);
        break;
    default:
        break;
    }
}

void EntryEffects::EntryAction(engine::Node* node, float duration, int effect) {
    EntryAction(node, duration, 0.0f, effect);
}

void EntryEffects::EntryAction(engine::Node* node, int effect) {
    EntryAction(node, 0.0f, 0.0f, effect);
}
