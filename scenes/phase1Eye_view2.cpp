/*
 * Runs an eye treatment step by step with five tools: cotton, laser, cream, scissors and new
 * lashes. An icon's opacity is its lock: a tool can be picked up at exactly 255, and finishing one
 * dims its icon and raises the next one's to 255. A touch sets a tool's held flag, moves drive
 * whichever tool is held, and a release puts it back or leaves it on the line. Cotton is finished
 * by the opacity of the cleaned line, laser and cream by a bar timer reaching 100, scissors and
 * lashes by touching a target area. The scissors hand on through timed callbacks, and the lashes
 * schedule the end of the phase.
 */
#include "scenes/phase1Eye_view2.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/render/FrameAnimation.h"
#include "scenes/framework/BarTimer.h"
#include "scenes/framework/Layout.h"
#include "scenes/framework/StrokeProgress.h"

using engine::Vec2;
using treatment::at;
using treatment::atI5;
using treatment::placeSprite;

namespace {

// Tool numbers of this view (voice flags); the eye phase's flags go on from view 1's four.
constexpr int kCotton = 1, kLaser = 2, kCream = 3, kScissors = 4, kLashes = 5;
// Tool n of this view sets flag n + 4 of the phase, so the cotton sets 5 and the lashes set 9.
constexpr int kFlagOffset = 4;

constexpr treatment::Place kBurst = at(371, 546);
constexpr treatment::Place kLaserOnLine = at(256, 452);
constexpr treatment::Place kCreamOnLine = at(178, 613);
constexpr treatment::Place kCottonHome = atI5(80, 140);
constexpr treatment::Place kLaserIconHome = atI5(200, 54);
constexpr treatment::Place kCreamHome = atI5(340, 117);
constexpr treatment::Place kScissorsIconHome = atI5(475, 119);
constexpr treatment::Place kLashIconHome = atI5(640, 100);

// The hand, whose fingertip is some 60 points below it, over the body of the laser left on the line.
constexpr Vec2 kHandOverLaser{0, 100};
// The tube takes the line start with its box on the start's box stretched this far to the right: the
// finger has a stretch of some 60 points (the bare box left it 15), and the hint hand starts in it.
constexpr float kCreamCatchStretch = 48;

// With the last pair and a scale of 1, x 490 gives 210 / 4.2 = 50 percent and x 700 gives 100. The
// distance is absolute, so a finger left of the reference counts too: x 252 gives 28 / 4.2, cut to
// 6.
constexpr treatment::StrokeRule kLaserStroke{300, 1.7f, 125, 1.7f, 280, 4.2f};
constexpr treatment::StrokeRule kCreamStroke{200, 1.7f, 83.33333f, 1.7f, 220, 4};
// The laser and the cream follow the curve of the line.
constexpr treatment::CurveRung kLaserCurve[] = {{-1, 0, 452},  {16, 10, 440}, {28, 20, 440}, {74, 26, 470},
                                                {85, 26, 497}, {93, 30, 530}, {96, 32, 540}};
// Example at scale 1 with the last pair of kCreamStroke: x 400 gives 180 / 4 = 45 percent. The
// last rung passed is the one above 24, so the tube sits at (430, 650).
constexpr treatment::CurveRung kCreamCurve[] = {{-1, 0, 680},  {24, 30, 650}, {69, 40, 680},
                                                {79, 25, 680}, {85, 25, 710}, {93, 25, 730}};

} // namespace

// startUp() has to come first because it creates hintLayer, and buildLayout() has to precede the
// hint and pop-in calls because they use the icons it makes.
bool phase1Eye_view2::init() {
    if (!startUp()) return false;
    buildLayout();
    hintLayer->setScalingEffect(cottonIcon.get());
    popInInTurn({cottonIcon.get(), laserIcon.get(), creamIcon.get(), scissorsIcon.get(), lashBox.get()});
    // The lash lies on its box, so it pops in at 0.9 s together with the box, which is fifth in
    // the list above.
    popIn(lashIcon.get(), 0.9f);
    createHand();
    startSqueeze();
    CreateHint();
    return true;
}

// Every tool but the cotton starts at opacity 150, which locks it until the step before it is
// finished. The hidden sprites made here are either the in-use form of a tool or targets needed
// for their boxes.
void phase1Eye_view2::buildLayout() {
    if (isIphone5) {
        background = placeSprite(*this, "towel_face_iphone5.png", at(384, 512), 0);
        background->setScale(1);
    } else {
        background = placeSprite(*this, "towel_face_ipad.png", at(384, 512), 0);
    }
    shelf = placeSprite(*this, "shalf.png", atI5(385, 90), 0);
    cottonIcon = placeSprite(*this, "p1cotton.png", kCottonHome, 0);
    laserIcon = placeSprite(*this, "laser_icon.png", atI5(200, 60), 0, 0.9f);
    laserIcon->setOpacity(150);
    creamIcon = placeSprite(*this, "p1ointment.png", kCreamHome, 0);
    creamIcon->setOpacity(150);
    scissorsIcon = placeSprite(*this, "scissors_icon.png", atI5(480, 119), 0);
    scissorsIcon->setOpacity(150);
    lashBox = placeSprite(*this, "eye-lash-box.png", atI5(640, 100), 0);
    lashBox->setOpacity(150);
    eyeLashes = placeSprite(*this, "eyelash1.png", at(435, 548), 0);
    markedLine = placeSprite(*this, "p1_big_line.png", at(381, 611), 0);
    lashIcon = placeSprite(*this, "eye-lash.png", kLashIconHome, 0);
    lashIcon->setOpacity(150);
    newLashes = placeSprite(*this, "eyelash2.png", at(675, -175), 0);
    newLashes->setVisible(false);

    laserSprite = placeSprite(*this, "laser.png", at(210, 54), 0);
    laserSprite->setVisible(false);
    // The anchor is a fifth of the width from the left and four fifths of the height up, so
    // setting the position to the touch puts that point of the picture under the finger.
    laserSprite->setAnchorPoint({0.2f, 0.8f});
    auto beam = engine::Sprite::create("laserlight2.png");
    beam->setPosition({6, 946});
    beam->setRotation(-50);
    laserSprite->addChild(beam);
    // The tip belongs to the layer and not to the laser, so its box is in the same space as that
    // of lineStart and the two can be compared. In return movedLaser() must move it itself.
    laserTip = engine::Sprite::create("hidden.png");
    laserTip->setPosition({-15, 935});
    addChild(laserTip, 10);
    laserTip->setOpacity(0);

    // Not shown: its box marks where both the laser and the cream catch the line.
    lineStart = placeSprite(*this, "p1cotton.png", at(139, 594), 0, 0.5f);
    lineStart->setVisible(false);
    scissorsTarget = placeSprite(*this, "p1cotton.png", at(586, 579), 0, 0.4f);
    scissorsTarget->setVisible(false);
    scissorsSprite = placeSprite(*this, "scissors_00.png", at(490, 119), 0);
    scissorsSprite->setVisible(false);
    scissorsSprite->setAnchorPoint({1, 0.5f});
    // Starts fully transparent; its opacity doubles as the cotton's progress.
    cleanLine = placeSprite(*this, "p1_cotton_line.png", at(381, 604), 0);
    cleanLine->setOpacity(0);

    laserTimer = treatment::addBarTimer(*this, {"laser_injuries.png", at(381, 604), 0});
    creamTimer = treatment::addBarTimer(*this, {"p1_ointment_line.png", at(381, 604), 0});
}

void phase1Eye_view2::pickUpSound() {
    hideHand();
    playTapButton();
}

// On the tall screen the scissors and the lashes are held 70 design points above the finger;
// elsewhere they sit right on it.
Vec2 phase1Eye_view2::tallRaise() const {
    return isIphone5 ? Vec2{0, 70 * design::sy()} : Vec2{0, 0};
}

// ---- Touch began ---------------------------------------------------------------------------------

void phase1Eye_view2::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    // The touch point must be recorded first, since each handler below tests its icon's box
    // against it.
    recordTouch(touches);
    beganCotton();
    beganLaser();
    beganCream();
    beganScissors();
    beganLashes();
}

// Once the line is clean the icon stays at opacity 150, so iconTakes() refuses the cotton from
// then on.
void phase1Eye_view2::beganCotton() {
    if (!iconTakes(cottonIcon.get())) return;
    const float sx = design::sx(), sy = design::sy();
    pickUpSound();
    playVoiceOnce(kCotton, "USE THE ANTISEPTIC SOLUTION .mp3");
    cottonHeld = true;
    hintStep = kCotton;
    ShowCorHint();
    hintLayer->ToolPut(cottonIcon.get());
    hintLayer->TwoWayHintAnimation(0, 139 * sx, 547 * sy, 656 * sx, 612 * sy, -1, 1);
}

// The laser can be taken in two ways: from its icon on the shelf, or from the line, where
// endedTouch() leaves it when the finger lifts in mid-stroke.
void phase1Eye_view2::beganLaser() {
    if (laserHeld) return; // a second finger: one loop at a time
    // The laser left on the line is taken where it stands; its hidden icon takes nothing.
    const bool leftOnLine =
        laserOnLine && laserSprite->isVisible() && laserSprite->boundingBox().containsPoint(touchPoint);
    if (!leftOnLine && !iconTakes(laserIcon.get(), true)) return;
    // The sound loops, so its id is kept for movedLaser() and endedTouch() to stop it.
    effectId = playEffect("marker machine.mp3", true);
    pickUpSound();
    playVoiceOnce(kLaser, "USE THE LASER .mp3");
    laserHeld = true;
    hintStep = kLaser;
    ShowCorHint();
    // The round hint points to the start of the line, so it is left out when the laser is already
    // there.
    if (!laserOnLine) hintLayer->RoundHint(at(153, 568).point(), 0);
}

// The icon itself is the tube in use. A tube left on the line is therefore picked up again by this
// same test, wherever it stands.
void phase1Eye_view2::beganCream() {
    if (!iconTakes(creamIcon.get(), true)) return;
    pickUpSound();
    playVoiceOnce(kCream, "APPLY THE CREAM .mp3");
    creamHeld = true;
    creamIcon->setRotation(180);
    hintStep = kCream;
    ShowCorHint();
    // Its fingertip runs to the line's end, past where the cream is done (x 620 on the tablet).
    strokeHint({166, 500}, {615, 560}, 100);
}

void phase1Eye_view2::beganScissors() {
    if (!iconTakes(scissorsIcon.get()) || scissorsDone) return;
    pickUpSound();
    playVoiceOnce(kScissors, "CUT IT CAREFULLY .mp3");
    hintLayer->RoundHint(at(582, 532).point(), 0.1f);
    scissorsHeld = true;
    hintStep = kScissors;
    ShowCorHint();
    hintLayer->ToolPut(scissorsSprite.get());
}

// The box is the part that is touched and whose opacity is the lock; the lash on it is hidden once
// the finger moves.
void phase1Eye_view2::beganLashes() {
    if (!iconTakes(lashBox.get())) return;
    pickUpSound();
    playVoiceOnce(kLashes, "PLACE THE MASCARA .mp3");
    lashesHeld = true;
    hintStep = kLashes;
    ShowCorHint();
    hintLayer->ToolPut(newLashes.get());
    hintLayer->RoundHint(at(403, 544).point(), 0.1f);
}

// ---- Touch moved ---------------------------------------------------------------------------------

void phase1Eye_view2::onTouchesMoved(const std::vector<engine::Touch*>& touches) {
    recordTouch(touches);
    movedCotton();
    movedLaser();
    movedCream();
    movedScissors();
    movedLashes();
}

// The cleaned line keeps its opacity when the finger lifts, so rubbing adds up over several
// touches. What counts is the number of moves inside the band, not how much of the line they
// cover.
void phase1Eye_view2::movedCotton() {
    if (!cottonHeld) return;
    const float sx = design::sx(), sy = design::sy();
    cottonIcon->setPosition(touchPoint + Vec2{0, 50 * sy});
    cottonIcon->setLocalZOrder(100);
    const bool onLine = touchPoint.x >= 144 * sx && touchPoint.x <= 622 * sx && touchPoint.y >= 520 * sy &&
                        touchPoint.y <= 590 * sy;
    if (!onLine) return;
    hintLayer->HideRoundHint();
    hintLayer->HideHint();
    // Each move adds 2, so the line reaches 240 after 120 moves and the next move jumps to 255.
    // Without the jump the value would stay even, pass 254 and wrap to 0 in its uint8_t, and the
    // test for 255 below would not be met.
    if (cleanLine->getOpacity() > 239) {
        cleanLine->setOpacity(255);
    } else {
        cleanLine->setOpacity(static_cast<uint8_t>(cleanLine->getOpacity() + 2));
        startWorkSound("cotton rub.mp3", false, 0.5f);
    }
    if (cleanLine->getOpacity() != 255) return;
    HideCorHint();
    stopAllEffects();
    cottonIcon->setOpacity(150);
    cottonIcon->setPosition(kCottonHome.point());
    cottonIcon->setLocalZOrder(1);
    // Ends the step while the finger may still be down; the rest of the drag then moves nothing.
    cottonHeld = false;
    makeAvailable(laserIcon.get());
    restartHand(atI5(230, 280));
    setToolFlag(kFlagOffset + kCotton);
    completionBurst(kBurst.point(), 0.3f);
}

// strokeStep() stores the finger's x in laserX, so moves to the left of the last counted place are
// ignored and the stroke runs one way. After x 400, a move to 390 changes neither the bar nor the
// laser.
void phase1Eye_view2::movedLaser() {
    if (!laserHeld || touchPoint.x < laserX) return;
    const float sx = design::sx(), sy = design::sy();
    laserSprite->setVisible(true);
    // On the line the laser goes back to its fixed place at each move, so the meets() test against
    // the bar below is made from the same spot however far the curve has carried it.
    if (laserOnLine) {
        laserSprite->setPosition(kLaserOnLine.point());
    } else {
        laserSprite->setPositionX(touchPoint.x);
        // Above this height the laser follows the finger sideways but no longer upwards.
        if (touchPoint.y <= 752 * sy - static_cast<float>(I5_Height)) laserSprite->setPositionY(touchPoint.y);
    }
    // The hidden icon also tells endedTouch() that the laser is off the shelf.
    laserIcon->setVisible(false);
    laserIcon->setPosition(touchPoint);
    // The tip is 90 design points left of the finger and 130 above it: a finger at (229, 464) puts
    // it on the centre of lineStart at (139, 594).
    laserTip->setPosition(touchPoint + Vec2{-90 * sx, 130 * sy});
    laserSprite->setLocalZOrder(100);

    // Runs once. laserOnLine then stays true, even after the step is finished, and endedTouch()
    // reads it to tell a laser dropped on the way from one that has reached the line.
    if (meets(laserTip.get(), lineStart.get()) && !laserOnLine) {
        laserOnLine = true;
        laserSprite->setPosition(kLaserOnLine.point());
        hintLayer->HideRoundHint();
        hintLayer->HideHint();
        // Its fingertip runs on to where the finger finishes the line (x 700 on the tablet), some 90
        // right of the beam's tip.
        strokeHint({166, 500}, {695, 560}, 100);
    }
    // The bar starts to count when the finger is past x 250; before that the laser waits at the
    // start of the line.
    if (laserOnLine && meets(laserSprite.get(), laserTimer.get()) && touchPoint.x > 250 * sx) {
        laserSprite->setPosition(kLaserOnLine.point());
        const int dis = treatment::strokeStep(*laserTimer, touchPoint, kLaserStroke, laserX);
        laserSprite->setPosition(treatment::onCurve(touchPoint.x, dis, kLaserCurve));
    }
    if (!laserOnLine || laserTimer->getPercentage() < 100) return;
    stopAllEffects();
    stopEffect(effectId);
    laserSprite->setVisible(false);
    park(laserSprite.get());
    HideCorHint();
    laserIcon->setVisible(true);
    laserIcon->setOpacity(155);
    laserIcon->setPosition(kLaserIconHome.point());
    // Must be cleared here: laserOnLine is still true, so a held laser would make endedTouch()
    // send the hand to it and return early.
    laserHeld = false;
    laserSprite->setLocalZOrder(1);
    makeAvailable(creamIcon.get());
    hintLayer->StopScalingEffect(laserIcon.get());
    restartHand(atI5(400, 280));
    hintLayer->HideHint();
    setToolFlag(kFlagOffset + kLaser);
    completionBurst(kBurst.point(), 0.3f);
}

// Works like the laser's stroke, with creamX holding the last counted place, so the cream too is
// spread from left to right.
void phase1Eye_view2::movedCream() {
    if (!creamHeld || touchPoint.x < creamX) return;
    const float sx = design::sx(), sy = design::sy();
    if (creamOnLine) {
        creamIcon->setPosition(kCreamOnLine.point());
        startWorkSound("ointment.mp3", false, 0.5f);
    } else if (touchPoint.y >= 150) {
        creamIcon->setPosition(touchPoint - Vec2{0, (isIphone5 ? 150 : 120) * sy});
    } else {
        creamIcon->setPosition(touchPoint);
    }
    creamIcon->setLocalZOrder(100);
    engine::Rect catchArea = lineStart->boundingBox();
    catchArea.size.width += kCreamCatchStretch * sx;
    // Two conditions start the stroke: the tube touches the stretched start box and the finger is
    // past x 196. From then on creamOnLine keeps the tube on the line, also between touches.
    if (creamIcon->boundingBox().intersectsRect(catchArea) && touchPoint.x > 196 * sx) {
        creamOnLine = true;
        creamIcon->setPosition(kCreamOnLine.point());
        hintLayer->HideHint();
        hintLayer->StopScalingEffect(creamIcon.get());
    }
    if (!creamOnLine) return;
    if (meets(creamIcon.get(), creamTimer.get())) {
        creamIcon->setRotation(180);
        creamIcon->setPosition(at(164, 613).point());
        // The bar is updated first because the place on the curve depends on the new percentage.
        const int dis = treatment::strokeStep(*creamTimer, touchPoint, kCreamStroke, creamX);
        creamIcon->setPosition(treatment::onCurve(touchPoint.x, dis, kCreamCurve));
    }
    if (creamTimer->getPercentage() < 100) return;
    creamIcon->setPosition(kCreamHome.point());
    creamHeld = false;
    creamIcon->setLocalZOrder(1);
    creamIcon->setOpacity(155);
    // Together with setScalingEffect() below this unlocks the scissors: opacity 255 and the pulse.
    scissorsIcon->setOpacity(255);
    HideCorHint();
    // The treated line disappears.
    for (engine::Node* line :
         {static_cast<engine::Node*>(laserTimer.get()), static_cast<engine::Node*>(creamTimer.get()),
          static_cast<engine::Node*>(cleanLine.get()), static_cast<engine::Node*>(markedLine.get())})
        line->runAction(engine::FadeTo::create(2.0f, 0));
    hintLayer->setScalingEffect(scissorsIcon.get());
    hintLayer->StopScalingEffect(creamIcon.get());
    restartHand(atI5(543, 280));
    hintLayer->HideHint();
    setToolFlag(kFlagOffset + kCream);
    completionBurst(kBurst.point(), 0.3f);
}

// The shelf icon is hidden and a separate sprite follows the finger. Touching the target is enough
// to start the cut; the rest plays by itself.
void phase1Eye_view2::movedScissors() {
    if (!scissorsHeld) return;
    scissorsSprite->setVisible(true);
    scissorsSprite->setPosition(touchPoint + tallRaise());
    scissorsIcon->setVisible(false);
    scissorsIcon->setPosition(touchPoint);
    scissorsSprite->setLocalZOrder(100);
    if (!meets(scissorsSprite.get(), scissorsTarget.get())) return;
    scissor_animation();
    // scissorsHeld stays set during the cut, while touches are off; viewPanelScissor() clears it.
    scissorsDone = true;
    scissorsIcon->setOpacity(150);
    hintLayer->HideRoundHint();
}

void phase1Eye_view2::movedLashes() {
    if (!lashesHeld) return;
    newLashes->setVisible(true);
    newLashes->setPosition(touchPoint + tallRaise());
    lashIcon->setVisible(false);
    // The hidden icon travels with the finger so that, on release, endedTouch() finds the touch
    // inside its box and puts the lashes back.
    lashIcon->setPosition(touchPoint);
    newLashes->setLocalZOrder(100);
    // Anywhere up and to the right of the line start: the area is larger than the screen.
    const engine::Rect area = treatment::areaOfSize(139, 594, 768, 1024);
    if (!newLashes->boundingBox().intersectsRect(area)) return;
    hintLayer->HideRoundHint();
    playEffect("eye lash select.mp3");
    HideCorHint();
    handSprite->setOpacity(0);
    newLashes->setVisible(false);
    park(newLashes.get());
    lashIcon->setOpacity(150);
    lashIcon->setPosition(kLashIconHome.point());
    lashesHeld = false;
    // Dimming the box locks the lashes, since beganLashes() tests the box and not the lash.
    lashBox->setOpacity(150);
    lashIcon->setVisible(true);
    hintLayer->StopScalingEffect(lashIcon.get());
    setToolFlag(kFlagOffset + kLashes);
    if (!wowVoicePlayed) {
        wowVoicePlayed = true;
        playEffect("WOW MY EYES LOOK BEAUTIFUL .mp3");
    }
    // The phase ends after the row's delay, which leaves time for the voice line and the burst to
    // start.
    scheduleHandOver("game_complete", [this] { game_complete(); });
    eyeLashes->setTexture("eyelash3.png");
    completionBurst(kBurst.point(), 0.3f);
}

// ---- Touch ended ---------------------------------------------------------------------------------

void phase1Eye_view2::onTouchesEnded(const std::vector<engine::Touch*>& touches) {
    recordTouch(touches);
    logTouchPoint();
    endedTouch();
}

// First decides whether the hand comes back, then puts the tools away. Laser and scissors are
// recognised by their held flags, cotton and lashes by the touch lying in their icon's box, and
// the cream is let go at every release that gets that far.
void phase1Eye_view2::endedTouch() {
    const auto availableAndShown = [](const engine::Sprite* icon) {
        return icon->getOpacity() == 255 && icon->isVisible();
    };
    if (cottonIcon->getOpacity() == 255 || (availableAndShown(laserIcon.get()) && !laserOnLine))
        showHand();
    else if ((!creamOnLine && creamIcon->isVisible() && laserIcon->isVisible()) ||
             availableAndShown(scissorsIcon.get()) || availableAndShown(lashIcon.get()))
        showHand();

    // The laser was let go before it reached the line: its icon is still hidden at this point and
    // is shown again further down.
    if (!laserIcon->isVisible() && !laserOnLine) {
        hintLayer->HideRoundHint();
        showHand();
    }

    if (cottonIcon->boundingBox().containsPoint(touchPoint)) {
        // Above 200 means the cotton step is still open, so its pulse and the hand return to it.
        if (cottonIcon->getOpacity() > 200) {
            hintLayer->setScalingEffect(cottonIcon.get());
            restartHand(atI5(90, 280));
        }
        cottonIcon->setPosition(kCottonHome.point());
        cottonHeld = false;
        cottonIcon->setLocalZOrder(1);
        HideCorHint();
        hintLayer->HideHint();
        hintLayer->HideRoundHint();
    }

    if (laserHeld) {
        // On the line the laser stays where it is, silent, with the hand on it; a touch on it goes
        // on with the stroke.
        if (laserOnLine) {
            stopEffect(effectId);
            laserHeld = false;
            laserSprite->setLocalZOrder(1); // put down: under the hand, as a tool on the shelf
            showHand();
            moveHand(laserSprite->getPosition() + kHandOverLaser * design::sy());
            // Skipping the rest is possible because cream, scissors and lashes are still locked
            // while the laser's stroke is unfinished.
            return;
        }
        stopEffect(effectId);
        laserSprite->setVisible(false);
        park(laserSprite.get());
        laserIcon->setVisible(true);
        laserIcon->setPosition(kLaserIconHome.point());
        laserHeld = false;
        laserSprite->setLocalZOrder(1);
        HideCorHint();
    }

    creamHeld = false;
    // Until the cream reaches the line, every release that gets here sends the tube home upright.
    // Once on the line it stays there, and its bar and creamX keep the progress for the next
    // touch.
    if (!creamOnLine) {
        creamIcon->setPosition(kCreamHome.point());
        creamIcon->setLocalZOrder(1);
        creamIcon->setRotation(0);
        HideCorHint();
        hintLayer->HideHint();
        hintLayer->HideRoundHint();
    }

    // Reached when the scissors are let go before the target; after a cut viewPanelScissor() puts
    // the icon back instead.
    if (scissorsHeld) {
        hintLayer->HideRoundHint();
        scissorsSprite->setVisible(false);
        park(scissorsSprite.get());
        scissorsIcon->setVisible(true);
        scissorsIcon->setPosition(kScissorsIconHome.point());
        scissorsHeld = false;
        scissorsSprite->setLocalZOrder(1);
        HideCorHint();
        if (availableAndShown(scissorsIcon.get())) showHand();
    }

    if (lashIcon->boundingBox().containsPoint(touchPoint)) {
        newLashes->setVisible(false);
        park(newLashes.get());
        lashIcon->setVisible(true);
        lashIcon->setPosition(kLashIconHome.point());
        lashesHeld = false;
        newLashes->setLocalZOrder(1);
        HideCorHint();
        hintLayer->HideRoundHint();
        if (availableAndShown(lashIcon.get())) showHand();
    }
}

// ---- Scheduled steps -----------------------------------------------------------------------------

void phase1Eye_view2::scissor_animation() {
    const float sx = design::sx(), sy = design::sy();
    playEffect("scissor.mp3", true);
    setTouchEnabled(false);
    fallParticles = engine::ParticleSystem::create("Eyebrow_fall.plist");
    fallParticles->setPosition(at(433, 472).point());
    fallParticles->setScale(sx, sy);
    fallParticles->setVisible(true);
    fallParticles->setScale(1.25f * design::s());
    addChild(fallParticles, 50);
    auto snips = engine::FrameAnimation::create({"scissors_01.png", "scissors_00.png"}, 0.3f, 4);
    scissorsSprite->setPosition(at(630, 495).point());
    // The closing move of zero seconds parks the scissors as soon as the cut ends.
    scissorsSprite->runAction(
        engine::Sequence::create(engine::Spawn::create(engine::MoveTo::create(2.5f, at(300, 485).point()),
                                                       engine::Animate::create(snips)),
                                 engine::MoveTo::create(0, treatment::kParked)));
    scheduleOnce(
        "stopSound", [this](float) { stopSound(); }, 2.8f);
    scheduleOnce(
        "viewPanelScissor", [this](float) { viewPanelScissor(); }, 3.0f);
}

// Turns touches back on and does what endedTouch() would have done for the scissors, then unlocks
// the lashes. The scissors icon returns at opacity 150, set by movedScissors(), and so stays
// locked.
void phase1Eye_view2::viewPanelScissor() {
    setTouchEnabled(true);
    HideCorHint();
    setToolFlag(kFlagOffset + kScissors);
    completionBurst(kBurst.point(), 0.1f);
    lashBox->setOpacity(255);
    // The box at 255 lets beganLashes() take the lashes; the lash at 255 is what endedTouch()
    // checks before it shows the hand again.
    lashIcon->setOpacity(255);
    park(fallParticles.get());
    scissorsHeld = false;
    eyeLashes->setTexture("eyelash2.png");
    scissorsIcon->setVisible(true);
    hintLayer->setScalingEffect(lashIcon.get());
    restartHand(atI5(670, 280));
    hintLayer->StopScalingEffect(scissorsIcon.get());
    scissorsIcon->setPosition(kScissorsIconHome.point());
}

// The looping scissor sound is started without keeping its id, so it is ended by stopping every
// effect.
void phase1Eye_view2::stopSound() {
    stopAllEffects();
}

// Scheduled by movedLashes(); ends this phase on the panel and the board through endPhase(), not
// through endGame().
void phase1Eye_view2::game_complete() {
    endPhase();
}
