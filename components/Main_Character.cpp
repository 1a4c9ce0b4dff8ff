/*
 * Builds a character from sprites on a body and a head layer and keeps it alive with breathing,
 * blinking and eye movements. Touches make the eyeballs follow the finger; once released, an idle
 * glance comes up every few seconds, and after 15 seconds without a touch the character looks
 * around and turns sad. Timed calls go through scheduleCallback by name, and the same names stop
 * them. idleAllowed_ gates the idle glances, while sleeping_ keeps a touch from starting the
 * timers again. Eye positions are worked out from the two home points that Character_Boy stores.
 */
#include "components/Main_Character.h"

#include "components/DesignSpace.h"
#include "components/ExactSequence.h"
#include "components/TouchPoint.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "shared/GameState.h"

#include <cstdio>

using namespace engine;

namespace {

// The format must hold exactly one %d: with CharacterNo 1, "ch%d_face.png" gives "ch1_face.png".
// Names beyond 63 characters would be cut.
std::string characterPicture(const char* format) {
    char name[64];
    std::snprintf(name, sizeof name, format, CharacterNo);
    return name;
}

// Bored look-around of one eyeball: right, back, left, back, then home.
FiniteActions lookAround(float nine, Vec2 home) {
    // The offsets from the start run -9, 0, +9, 0 in design units, 5 s in all. The closing move is
    // absolute, so the eye ends at home even if it began off centre.
    return {MoveBy::create(0.2f, {-nine, 0}), DelayTime::create(1.5f),   MoveBy::create(0.2f, {nine, 0}),
            MoveBy::create(0.2f, {nine, 0}),  DelayTime::create(1.5f),   MoveBy::create(0.2f, {-nine, 0}),
            DelayTime::create(1.0f),          MoveTo::create(0.2f, home)};
}

} // namespace

RefPtr<Main_Character> Main_Character::create() {
    return createWithInit<Main_Character>();
}

bool Main_Character::init() {
    if (!Layer::init()) return false;
    // Set before Character_Boy, which builds its picture names from it.
    CharacterNo = 1;
    Character_Boy();
    scheduleCallback("Breathing", 3.0f, kRepeatForever, 0);
    idleAllowed_ = true;
    setTouchEnabled(true);
    return true;
}

void Main_Character::Character_Boy() {
    const float sx = design::sx(), sy = design::sy(), s = design::s();
    bodyLayer_ = Layer::create();
    headLayer_ = Layer::create();
    // Body and head sit on layers of their own at (0, 0), the resting place Breathing returns them
    // to.
    for (const RefPtr<Layer>& layer : {bodyLayer_, headLayer_}) {
        layer->setPosition(0, 0);
        addChild(layer, 2);
    }
    const auto add = [&](const RefPtr<Layer>& parent, const std::string& picture, int z, Vec2 scale,
                         Vec2 designPoint) {
        RefPtr<Sprite> sprite = Sprite::create(picture);
        sprite->setScale(scale.x, scale.y);
        sprite->setPosition(designPoint.x * sx, designPoint.y * sy);
        parent->addChild(sprite, z);
        return sprite;
    };
    const Vec2 plain{sx, sy};
    add(bodyLayer_, characterPicture("ch%d_down.png"), 0, plain, {373.14f, 779.56f});
    add(bodyLayer_, characterPicture("ch%d_body.png"), 0, plain, {383.08f, 227.58f});
    // The head is added from the back forwards: eye backgrounds, eyeballs, then the face.
    // Eyelashes and closed eyes get z 2 to lie above all of these.
    add(headLayer_, "back_eye_left.png", 0, {sx * 1.1f, sy * 1.1f}, {276.21f, 632.81f});
    add(headLayer_, "back_eye_right.png", 0, {sx * 1.1f, sy * 1.1f}, {482.93f, 630.87f});
    leftEyeball_ = add(headLayer_, characterPicture("ch%d_eye_boll.png"), 0, {s, s}, {270.26f, 630.87f});
    rightEyeball_ = add(headLayer_, characterPicture("ch%d_eye_boll.png"), 0, {s, s}, {489.85f, 630.87f});
    add(headLayer_, characterPicture("ch%d_face.png"), 0, plain, {378.11f, 641.67f});
    add(headLayer_, "eyebrow_left.png", 0, plain, {270.26f, 687.71f});
    add(headLayer_, "eyebrow_right.png", 0, plain, {482, 688});
    eyelashSprite_ = add(headLayer_, "eye_opan_eyelash.png", 2, plain, {375.08f, 643.84f});
    eyeCloseSprite_ = add(headLayer_, characterPicture("ch%d_eye-close.png"), 2, plain, {375.08f, 633.89f});
    eyeCloseSprite_->setVisible(false);
    add(headLayer_, characterPicture("ch%d_hair_1.png"), 0, plain, {370.11f, 849.37f});
    add(headLayer_, characterPicture("ch%d_up.png"), 0, plain, {375.08f, 776.54f});
    lips_ = add(headLayer_, "char_lips.png", 0, plain, {374.11f, 460.99f});

    // Read while the eyeballs are still untouched; the later looks, glances and resets rely on
    // these points.
    leftHome_ = leftEyeball_->getPosition();
    rightHome_ = rightEyeball_->getPosition();

    // Eyes closed for 0.3 s every 5.3 s.
    eyeCloseSprite_->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(5), Show::create(), DelayTime::create(0.3f), Hide::create())));
    // The mirror image of the action above, with the same times, so that lashes and closed eyes
    // swap together. Change both or neither.
    eyelashSprite_->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(5), Hide::create(), DelayTime::create(0.3f), Show::create())));
}

void Main_Character::scheduleCallback(const std::string& name, float interval, unsigned repeat, float delay) {
    // The name is also the key for unschedule, so it must match the strings used there.
    SchedulerFunc fn;
    if (name == "Breathing")
        fn = [this](float) { Breathing(); };
    else if (name == "Clock")
        fn = [this](float) { Clock(); };
    else if (name == "Idle_Expression")
        fn = [this](float) { Idle_Expression(); };
    else if (name == "Normal_Expression")
        fn = [this](float) { Normal_Expression(); };
    else if (name == "Sad_Expression")
        fn = [this](float) { Sad_Expression(); };
    else if (name == "ResetToNormal")
        fn = [this](float) { ResetToNormal(); };
    else if (name == "Happy_Expression_Left")
        fn = [this](float) { Happy_Expression_Left(); };
    else if (name == "Happy_Expression_Right")
        fn = [this](float) { Happy_Expression_Right(); };
    else {
        // An unknown name is logged and nothing is scheduled.
        log("Main_Character: no callback named %s", name.c_str());
        return;
    }
    schedule(name, std::move(fn), interval, repeat, delay);
}

void Main_Character::scheduleExpressionOnce(const std::string& name, float delay) {
    // Zero repeats mean a single run, once the delay has passed.
    scheduleCallback(name, 0, 0, delay);
}

void Main_Character::recordTouch(const std::vector<Touch*>& touches) {
    recordFirstTouch(*this, touches, touchPoint_);
}

void Main_Character::lookAt(Vec2 touch, float factor) {
    const Vec2 centre{My_ScreenSize.width / 2, My_ScreenSize.height / 2};
    // The offset is taken from home each time, so it doesn't build up over a drag. On a 768 x 1024
    // screen a touch at the middle of the right edge is 384 from the centre: about 2.3 at factor
    // 0.006, 6.5 at 0.017.
    const Vec2 offset = (touch - centre) * factor;
    leftEyeball_->setPosition(leftHome_ + offset);
    rightEyeball_->setPosition(rightHome_ + offset);
}

void Main_Character::onTouchesBegan(const std::vector<Touch*>& touches) {
    recordTouch(touches);
    lips_->setTexture("char_lips.png");
    // Any touch restarts the 15-second wait. Idle_Expression stays scheduled, but does nothing
    // while the flag below is down.
    clockCount_ = 0;
    unschedule("Clock");
    idleAllowed_ = false;
    lookAt(touchPoint_, 0.006f);
}

void Main_Character::onTouchesMoved(const std::vector<Touch*>& touches) {
    recordTouch(touches);
    lookAt(touchPoint_, 0.017f);
}

void Main_Character::onTouchesEnded(const std::vector<Touch*>& touches) {
    recordTouch(touches);
    // In view 1, or once asleep, a release starts neither the boredom clock nor the idle glances;
    // the eyes still go home.
    if (Runnnig_View != 1 && !sleeping_) {
        idleAllowed_ = true;
        scheduleCallback("Clock", 1.0f, kRepeatForever, 0);
        // Already scheduled: keeps its pending time, takes the interval.
        scheduleCallback("Idle_Expression", 5.0f, kRepeatForever, 0);
    }
    idleAllowed_ = true;
    for (auto [eyeball, home] :
         {std::pair{leftEyeball_.get(), leftHome_}, std::pair{rightEyeball_.get(), rightHome_}}) {
        // Ends a glance or look-around still running, which would otherwise pull against the move
        // home.
        eyeball->stopAllActions();
        eyeball->runAction(MoveTo::create(0.2f, home));
    }
    logTouchPoint(TouchLog::Exact, touchPoint_);
}

void Main_Character::Idle_Expression() {
    if (!idleAllowed_) return;
    if (randomInt(0, 1) == 1)
        Happy_Expression_Right();
    else
        Happy_Expression_Left();
}

void Main_Character::glance(float dx) {
    // Down until ResetToNormal raises it after 1.8 s, so that no second glance starts on top of
    // this one.
    idleAllowed_ = false;
    for (Sprite* eyeball : {leftEyeball_.get(), rightEyeball_.get()}) {
        // Made anew for each eyeball, since one action can't drive two nodes.
        auto move = MoveBy::create(0.2f, {dx, 0});
        eyeball->runAction(Sequence::create(move, DelayTime::create(1.5f), move->reverse()));
    }
    scheduleCallback("ResetToNormal", 0, 0, 1.8f);
}

void Main_Character::Happy_Expression_Left() {
    glance(-9.0f * design::sx());
}
void Main_Character::Happy_Expression_Right() {
    glance(9.0f * design::sx());
}

void Main_Character::ResetToNormal() {
    idleAllowed_ = true;
}

void Main_Character::Clock() {
    ++clockCount_;
    // Called once a second, so this is reached after 15 seconds without a touch. Both timers then
    // stop, and the next release may start them again.
    if (clockCount_ != 15) return;
    unschedule("Idle_Expression");
    unschedule("Clock");
    idleAllowed_ = false;
    const float nine = 9.0f * design::sx();

    FiniteActions right = lookAround(nine, rightHome_);
    right.push_back(DelayTime::create(1.0f));
    // Only the right eye carries the call, so it happens once, 6 s after the start: 5 s of looking
    // around and 1 s of waiting.
    right.push_back(CallFunc::create([this] { Sad_Expression(); }));
    rightEyeball_->stopAllActions();
    // A plain sequence could skip the closing call-back or stop the last move short, hence the
    // padded one.
    rightEyeball_->runAction(components::exactSequence(right));

    leftEyeball_->stopAllActions();
    leftEyeball_->runAction(components::exactSequence(lookAround(nine, leftHome_)));
}

void Main_Character::Sad_Expression() {
    idleAllowed_ = false;
    const float s = design::s();
    const Vec2 down{0, 5.0f * design::sy()};
    for (auto [eyeball, home] :
         {std::pair{leftEyeball_.get(), leftHome_}, std::pair{rightEyeball_.get(), rightHome_}}) {
        // This also ends the sequence that made the call, so nothing moves the eyes after they are
        // lowered.
        eyeball->stopAllActions();
        eyeball->setScale(s);
        // Measured from home, so calling it twice doesn't lower the eyes twice.
        eyeball->setPosition(home - down);
    }
}

void Main_Character::Normal_Expression() {
    idleAllowed_ = false;
    leftEyeball_->setPosition(leftHome_);
    rightEyeball_->setPosition(rightHome_);
    // Idle glances may return after 1.8 s, as after a glance.
    scheduleCallback("ResetToNormal", 0, 0, 1.8f);
}

void Main_Character::Sleeping_Expression() {
    idleAllowed_ = false;
    // Checked in onTouchesEnded, which would otherwise set the stopped timers going again.
    sleeping_ = true;
    for (const char* key : {"Clock", "Normal_Expression", "Idle_Expression", "Sad_Expression"})
        unschedule(key);
    // The blink has to stop before the eyes are set, or its next Hide and Show would open them
    // again.
    eyeCloseSprite_->stopAllActions();
    eyelashSprite_->stopAllActions();
    eyeCloseSprite_->setVisible(true);
    eyelashSprite_->setVisible(false);
}

void Main_Character::Breathing() {
    const Vec2 up{0, 3.0f * design::sy()};
    // Up and down take 2 s, which fits into the 3 s between calls. Both targets are absolute, so
    // the layers don't drift however often this runs.
    for (Layer* layer : {bodyLayer_.get(), headLayer_.get()})
        layer->runAction(Sequence::create(MoveTo::create(1.0f, up), MoveTo::create(1.0f, Vec2{0, 0})));
}
