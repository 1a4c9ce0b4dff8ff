/*
 * Drives two sprites, a hand and a round marker, that stay transparent and far off the screen
 * until a hint is asked for. Each hand hint first goes through resetHand, which drops the previous
 * hint, then places the hand and runs its own loop; the round marker is handled apart, so both can
 * show at once. The scaling helpers work on nodes of the caller and touch neither sprite.
 */
#include "components/HintAnimation.h"

#include "components/DesignSpace.h"
#include "engine/actions/Actions.h"

using namespace engine;

namespace {
// Where the pictures wait before the first hint.
constexpr Vec2 kStartPosition{1000000, 1000000};

// A count of -1 becomes 4294967295, while counts from 0 upwards keep their value.
long long asUnsignedCount(int count) {
    return static_cast<long long>(static_cast<unsigned>(count));
}
} // namespace

RefPtr<HintAnimation> HintAnimation::create() {
    return createWithInit<HintAnimation>();
}

bool HintAnimation::init() {
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    const float s = design::s();
    hintHand_ = Sprite::create("Common_Indication_Hand.png");
    roundMarker_ = Sprite::create("Indication2.png");
    for (const RefPtr<Sprite>& sprite : {hintHand_, roundMarker_}) {
        sprite->setScale(s);
        sprite->setPosition(kStartPosition);
        addChild(sprite);
        // Zero opacity is what hides the sprites, so the hints have to fade in as well as move.
        sprite->setOpacity(0);
    }
    return true;
}

void HintAnimation::recordTouch(const std::vector<Touch*>& touches) {
    // Only the first touch counts; an empty list or a null entry keeps the last point.
    if (!touches.empty() && touches.front()) touchPoint_ = convertTouchToNodeSpace(touches.front());
}
void HintAnimation::onTouchesBegan(const std::vector<Touch*>& touches) {
    recordTouch(touches);
}
void HintAnimation::onTouchesMoved(const std::vector<Touch*>& touches) {
    recordTouch(touches);
}
void HintAnimation::onTouchesEnded(const std::vector<Touch*>& touches) {
    recordTouch(touches);
}

void HintAnimation::resetHand() {
    // Stopped first, so that no old move or fade works against the next hint. A value given to
    // setHintRotation is only stored, and reaches the hand here.
    hintHand_->stopAllActions();
    hintHand_->setRotation(static_cast<float>(hintRotation_));
}

void HintAnimation::OneWayHintAnimation(float delay, float fromX, float fromY, float toX, float toY,
                                        int count, int duration) {
    resetHand();
    const float offset = 50.0f * design::sx();
    const Vec2 from{fromX + offset, fromY};
    const Vec2 to{toX + offset, toY};
    hintHand_->setPosition(from);
    // A stroke cut off between its Hide and Show leaves the hand invisible, hence this Show, timed
    // to the same delay as the strokes below.
    hintHand_->runAction(Sequence::create(DelayTime::create(delay), Show::create()));
    // The hand jumps back unseen and rests 0.2 s before it shows again, so with duration 1 each
    // round takes 1.2 s.
    auto stroke = Sequence::create(MoveTo::create(static_cast<float>(duration), to), Hide::create(),
                                   MoveTo::create(0, from), DelayTime::create(0.2f), Show::create());
    hintHand_->runAction(Sequence::create(DelayTime::create(delay), FadeIn::create(0),
                                          Repeat::create(stroke, asUnsignedCount(count))));
}

void HintAnimation::TwoWayHintAnimation(float delay, float fromX, float fromY, float toX, float toY,
                                        int count, int duration) {
    resetHand();
    const Vec2 from{fromX, fromY};
    const Vec2 to{toX, toY};
    hintHand_->setVisible(true);
    hintHand_->setPosition(from);
    const float d = static_cast<float>(duration);
    // One repeat is there and back: duration 1 and count 3 make 6 s, ending at the start point.
    auto stroke = Sequence::create(MoveTo::create(d, to), MoveTo::create(d, from));
    hintHand_->runAction(Sequence::create(DelayTime::create(delay), FadeIn::create(0),
                                          Repeat::create(stroke, asUnsignedCount(count))));
}

void HintAnimation::BlinkHint(Vec2 point) {
    resetHand();
    hintHand_->setVisible(true);
    hintHand_->setPosition(point);
    // One blink takes 1.5 s and goes on until the next hand hint or HideHint.
    hintHand_->runAction(RepeatForever::create(Sequence::create(
        FadeIn::create(0.5f), DelayTime::create(0.5f), FadeOut::create(0.3f), DelayTime::create(0.2f))));
}

void HintAnimation::HideHint() {
    resetHand();
    hintHand_->setPosition(kParked);
    hintHand_->setOpacity(0);
}

void HintAnimation::RoundHint(Vec2 point, float delay) {
    const float s = design::s();
    roundMarker_->setScale(0);
    roundMarker_->stopAllActions();
    roundMarker_->setLocalZOrder(100000);
    // Two actions run side by side. This one reveals the marker after the delay; the pulse below
    // starts at once, so a hidden marker is already pulsing when it appears.
    roundMarker_->runAction(
        Sequence::create(DelayTime::create(delay), FadeTo::create(0.01f, 255), ScaleTo::create(0, s * 0.8f)));
    roundMarker_->setRotation(static_cast<float>(hintRotation_));
    roundMarker_->setVisible(true);
    roundMarker_->setPosition(point);
    roundMarker_->runAction(
        RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, s * 0.3f), DelayTime::create(0.01f),
                                               ScaleTo::create(0.5f, s * 0.8f), DelayTime::create(0.01f))));
}

void HintAnimation::HideRoundHint() {
    roundMarker_->stopAllActions();
    roundMarker_->setPosition(kParked);
    roundMarker_->setOpacity(0);
}

void HintAnimation::setScalingEffect(Node* node) {
    if (!node) return;
    const float sx = design::sx(), sy = design::sy();
    node->stopAllActions();
    // The pulse swings around the design factors, not the node's earlier scale. One beat lasts 0.6
    // s.
    node->setScale(sx, sy);
    node->runAction(RepeatForever::create(
        Sequence::create(ScaleTo::create(0.3f, sx * 1.1f, sy * 1.1f), ScaleTo::create(0.3f, sx, sy))));
}

void HintAnimation::StopScalingEffect(Node* node) {
    if (!node) return;
    node->stopAllActions();
    node->setScale(design::sx(), design::sy());
}

void HintAnimation::ToolPut(Node* node) {
    if (!node) return;
    const float sx = design::sx(), sy = design::sy();
    node->stopAllActions();
    node->setScale(sx, sy);
    // Wide and flat, then narrow and tall, then back to the design scale, in 0.3 s.
    node->runAction(Sequence::create(ScaleTo::create(0.1f, sx * 1.1f, sy * 0.9f),
                                     ScaleTo::create(0.1f, sx * 0.9f, sy * 1.1f),
                                     ScaleTo::create(0.1f, sx, sy)));
}
