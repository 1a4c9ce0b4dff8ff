/*
 * Runs a lip treatment in four steps: hair removal with two wax strips, a cotton rub, a cut with a
 * knife and an injection. A touch picks a tool up, moves go through the drag handlers, each of
 * which returns unless its own state says it is in use, and lifting the finger puts an unfinished
 * tool back. held covers the strips and the syringe, cottonHeld the cotton and MoverCounter the
 * knife. Finishing a step opens the next icon. Delayed callbacks carry the waxing and the
 * syringe's two trips, first to the bottle and then to the wound, before the next view opens.
 */
#include "scenes/Ps_lips_File.h"

#include "components/SoundAction.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "scenes/framework/BarTimer.h"
#include "scenes/framework/Layout.h"
#include "scenes/framework/StrokeProgress.h"

using engine::Vec2;
using treatment::area;
using treatment::at;
using treatment::atI5;
using treatment::offset;
using treatment::placeSprite;

namespace {

constexpr uint8_t kLocked = 100;

constexpr treatment::Place kStrip1Home = atI5(55, 167), kStrip2Home = atI5(75, 167);
constexpr treatment::Place kCottonHome = atI5(267, 117);
constexpr treatment::Place kCottonPutBack = atI5(256, 107);
constexpr treatment::Place kKnifeHome = atI5(475, 96);
constexpr treatment::Place kCut = at(365, 440);
constexpr treatment::Place kInjected = at(364, 425);

// indication(): the hand over the bowl, then over each icon as it opens.
constexpr treatment::Place kHandPlaces[] = {atI5(89, 300), atI5(260, 250), atI5(466, 230), atI5(680, 250)};

} // namespace

bool Ps_lips_File::init() {
    if (!startUp()) return false;
    bottleArea = area(173, 505, 100, 100);
    // Sets up the hints and creates the sprites that pulseWax and popIn work on, so it has to come
    // before them.
    addLayout();
    pulseWax();
    for (engine::Sprite* wax : {bowlDown.get(), strip1.get(), strip2.get(), bowlUp.get()})
        popIn(wax, 0.1f);
    popIn(cottonIcon.get(), 0.3f);
    popIn(knifeIcon.get(), 0.5f);
    popIn(syringeIcon.get(), 0.7f);
    createHand();
    setIndicationPlaces(kHandPlaces);
    startSqueeze();
    return true;
}

// ---- Layout, in the order the pictures are added ---------------------------------------------------

void Ps_lips_File::addLayout() {
    CreateHint();
    placeSprite(*this, isIphone5 ? "background_iphone5.png" : "background_ipad.png", at(384, 512), 1);
    placeSprite(*this, treatment::patientPicture("character %d.png"), at(384, 512), 1);
    auto mask = placeSprite(*this, "surgery_mask_ipad.png", at(383, 535), 1);
    mask->setScaleY(1.2f * design::sy());
    addShelf();
    addFace();
}

void Ps_lips_File::addShelf() {
    placeSprite(*this, "shalf.png", atI5(383, 90), 1);
    bowlDown = placeSprite(*this, "boul_part_down.png", atI5(71, 118), 1);
    cottonIcon = placeSprite(*this, "cotton_use.png", kCottonHome, 1);
    knifeIcon = placeSprite(*this, "knaif_icon.png", kKnifeHome, 1);
    syringeIcon = placeSprite(*this, "syringe.png", atI5(668, 107), 1);
    for (engine::Sprite* icon : {cottonIcon.get(), knifeIcon.get(), syringeIcon.get()})
        icon->setOpacity(kLocked);
    // The strips stand between the bowl's two parts.
    strip1 = placeSprite(*this, "mouth_hair_remover.png", kStrip1Home, 2);
    strip1->setTag(1);
    strip2 = placeSprite(*this, "mouth_hair_remover.png", kStrip2Home, 2);
    strip2->setTag(2);
    bowlUp = placeSprite(*this, "boul_part_up.png", atI5(71, 118), 5);
}

void Ps_lips_File::addFace() {
    lips = placeSprite(*this, "lips_1.png", at(362, 514), 1);
    rightHair = placeSprite(*this, "mouth_hair.png", at(551, 625), 1);
    leftHair = placeSprite(*this, "mouth_hair.png", at(163, 611), 1);
    // A full turn changes nothing in the picture: -385 draws like -25, and the 390 used for the
    // right-hand strips like 30.
    leftHair->setRotation(-385);
    guideLine = placeSprite(*this, "line.png", at(374, 446), 11);
    // These two belong to a strip and can land on either side, so applyStrip gives them their
    // place. The pulled pictures below belong to a side and keep the place given here.
    appliedStrip1 = placeSprite(*this, "mouth_hair_remover1.png", at(0, 0), 1);
    appliedStrip2 = placeSprite(*this, "mouth_hair_remover1.png", at(0, 0), 1);
    pulledLeft = placeSprite(*this, "mouth_hair_remover2.png", at(162, 622), 1);
    pulledLeft->setRotation(10);
    pulledRight = placeSprite(*this, "mouth_hair_remover2.png", at(535, 631), 1);
    pulledRight->setRotation(390);
    for (engine::Sprite* hidden :
         {appliedStrip1.get(), appliedStrip2.get(), pulledLeft.get(), pulledRight.get()})
        hidden->setVisible(false);
    // Starts fully transparent and gains opacity as the cotton rubs. Both dragCotton and dragKnife
    // use it as their target, so its place and size matter even while it is unseen.
    stain = placeSprite(*this, "cotton.png", at(379, 448), 5, 0.3f);
    stain->setOpacity(0);

    cutTimer = treatment::addBarTimer(*this, {"injury1.png", kCut, 11});
    cutTimer->setScale(design::s());

    // The bottle stays hidden until the syringe is taken; its tilt is set then.
    bottle = placeSprite(*this, "medicine_bottle.png", at(112, 590), 50);
    bottle->setVisible(false);
    // dragSyringe uses this hidden sprite for its hit tests in place of the syringe picture, at an
    // offset from the finger.
    syringeMarker = placeSprite(*this, "hidden.png", at(0, 0), -1);
    syringeMarker->setVisible(false);
    park(syringeMarker.get());
    cream = placeSprite(*this, "injury_cream.png", kCut, 10000);
    cream->setScale(0);
    syringeSprite = placeSprite(*this, "syringe_0.png", at(0, 0), 51);
    syringeSprite->setRotation(35);
    syringeSprite->setAnchorPoint({0.6f, 0.25f});
    park(syringeSprite.get());

    cutOverlay = treatment::addBarTimer(*this, {"injury1.png", kCut, 5000, {1, 1}, {1, 1}, {1, 0}});
    cutOverlay->setPercentage(100);
    cutOverlay->setVisible(false); // the whole wound, over everything: only once the cut is made
}

void Ps_lips_File::pulseWax() {
    for (engine::Sprite* wax : {bowlDown.get(), bowlUp.get(), strip1.get(), strip2.get()})
        hintLayer->setScalingEffect(wax);
}

void Ps_lips_File::stopWaxPulse() {
    for (engine::Sprite* wax : {bowlDown.get(), bowlUp.get(), strip1.get(), strip2.get()})
        hintLayer->StopScalingEffect(wax);
}

// Maps 500 to 503 onto 1 to 4, for instance 502 to 3; other values, such as the 504 set for the
// injection, give 0.
int Ps_lips_File::stepHintNumber() const {
    return hintStep >= 500 && hintStep <= 503 ? hintStep - 499 : 0;
}

// ---- Touch began ------------------------------------------------------------------------------------

void Ps_lips_File::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    recordTouch(touches);
    // A used strip stays where it is, see-through: it is not taken again.
    if (strip1Uses == 0 && strip1->boundingBox().containsPoint(touchPoint)) {
        playVoiceOnce(kWaxVoice, "REMOVE THE UNWANTED HAIR .mp3");
        pickUpStrip(kStrip1);
    }
    // This call comes after the one for strip 1, so a touch inside both boxes ends with strip 2
    // held.
    if (strip2Uses == 0 && strip2->boundingBox().containsPoint(touchPoint)) pickUpStrip(kStrip2);
    pickUpCotton();
    pickUpKnife();
    // A touch that takes the syringe from the shelf stops here, so it does not also count as a tap
    // on the syringe.
    if (pickUpSyringe()) return;
    tapSyringe();
}

void Ps_lips_File::pickUpStrip(int strip) {
    held = strip;
    hideHand();
    stopWaxPulse();
    hintStep = 500;
    ShowCorHint();
    // Two hint layers are used because both patches can be ringed at the same time. leftPatch and
    // rightPatch stay true until a strip has been laid on their side.
    if (leftPatch) hintLayer->RoundHint(at(168, 607).point(), 0);
    if (rightPatch) hintLayer2->RoundHint(at(555, 621).point(), 0);
    heldStrip()->setVisible(true);
    playTapButton();
}

void Ps_lips_File::pickUpCotton() {
    if (!iconTakes(cottonIcon.get())) return;
    playVoiceOnceAlone(kCottonVoice, "APPLY THE ANTISEPTIC SOLUTION .mp3");
    hideHand();
    cottonHeld = true;
    hintLayer->StopScalingEffect(cottonIcon.get());
    hintStep = 501;
    playTapButton();
    hintLayer->RoundHint(at(363, 442).point(), 0);
    ShowCorHint();
}

void Ps_lips_File::pickUpKnife() {
    // While the knife is held or cutting, a new touch must not take it again: going back to
    // kKnifeHeld would break off the cut and repeat the approach. After kKnifeBack it can be
    // picked up once more.
    if (MoverCounter == kKnifeHeld || MoverCounter == kCutting || !iconTakes(knifeIcon.get())) return;
    playVoiceOnceAlone(kKnifeVoice, "MAKE THE SCAR CAREFULLY .mp3");
    hideHand();
    MoverCounter = kKnifeHeld;
    engine::logDebug("MoverCounter=%d", MoverCounter);
    hintLayer->StopScalingEffect(knifeIcon.get());
    playTapButton();
    hintStep = 502;
    hintLayer->RoundHint(at(309, 436).point(), 0);
    ShowCorHint();
}

// Takes the syringe for either trip and returns whether it did. syringeEmpty tells the trips
// apart: an empty syringe rings the bottle, a filled one rings the wound.
bool Ps_lips_File::pickUpSyringe() {
    if (!iconTakes(syringeIcon.get(), true)) return false;
    hideHand();
    bottle->setRotation(120);
    bottle->setVisible(true);
    held = kSyringe;
    playTapButton();
    if (syringeEmpty) {
        hintStep = 503;
        hintLayer->RoundHint(at(164, 564).point(), 0);
    } else {
        playVoiceOnce(kInjectionVoice, "TIME FOR THE INJECTION .mp3");
        hintStep = 504;
        hintLayer->RoundHint(at(363, 442).point(), 0);
    }
    ShowCorHint();
    return true;
}

// Handles the tap that works the syringe once it rests at a target. syringeStep goes from 0 to 1
// when filling starts, to 2 in release_syringe1, to 3 when dragSyringe reaches the wound and to 4
// when the injection starts. The first block clears syringeEmpty, but the same tap cannot enter
// the second one, as the step is then 1 and not 3.
void Ps_lips_File::tapSyringe() {
    if (!syringeSprite->boundingBox().containsPoint(touchPoint)) return;
    if (syringeEmpty && syringeSprite->getNumberOfRunningActions() == 0 && syringeStep == 0) {
        hideHand();
        hintLayer->HideRoundHint();
        hintLayer->HideHint();
        syringeStep = 1;
        syringe1_animation();
        syringeEmpty = false;
    }
    if (!syringeEmpty && syringeStep == 3) {
        hintLayer->HideRoundHint();
        hintLayer->HideHint();
        syringeStep = 4;
        syringe2_animation();
        // The growth and the move run on the cream side by side. The cut bar gets the same
        // one-second move from kCut to kInjected, 15 units lower, so the two stay together while
        // the lips change.
        cream->runAction(engine::ScaleTo::create(0.5f, design::sx(), design::sy()));
        cream->runAction(engine::MoveTo::create(1.0f, kInjected.point()));
        cutTimer->runAction(engine::MoveTo::create(1.0f, kInjected.point()));
        lip_animation();
    }
}

// ---- Touch moved ------------------------------------------------------------------------------------

void Ps_lips_File::onTouchesMoved(const std::vector<engine::Touch*>& touches) {
    recordTouch(touches);
    dragStrip();
    dragCotton();
    dragKnife();
    // Comes after dragKnife, which may switch to kCutting and set lastKnifePoint within this same
    // event; cut() then already works on that move.
    cut();
    dragSyringe();
}

engine::Sprite* Ps_lips_File::heldStrip() const {
    if (held == kStrip1) return strip1.get();
    if (held == kStrip2) return strip2.get();
    return nullptr;
}

void Ps_lips_File::dragStrip() {
    engine::Sprite* strip = heldStrip();
    if (strip == nullptr) return;
    strip->setLocalZOrder(100);
    // Small and tall phones hold the strip higher above the finger.
    strip->setPosition(touchPoint + offset(0, isIphone || isIphone5 ? 90 : 50));
    hintLayer->StopScalingEffect(strip1.get());
    hintLayer->StopScalingEffect(strip2.get());
    // Strip 1 stays under the finger after its patch: it must not take the other one too.
    if ((held == kStrip1 ? strip1Uses : strip2Uses) > 0) return;
    // Either strip works on either patch. A treated patch has its flag cleared and is skipped, and
    // the else allows one patch per move.
    if (leftPatch && strip->boundingBox().intersectsRect(area(164, 598, 10, 10)))
        applyStrip(true);
    else if (rightPatch && strip->boundingBox().intersectsRect(area(551, 625, 10, 10)))
        applyStrip(false);
}

// Lays the held strip on a patch and starts a chain of timers; held must be one of the strips.
// After 0.7 seconds the strip is shown pulled, and 0.3 seconds later, at 1.0, the hair goes, at
// the same time as the wax sound. When this was the second patch, tool1_complitel runs at 0.5, so
// the step closes while the last hair is still to come off.
void Ps_lips_File::applyStrip(bool left) {
    // Kept in a local because held is cleared below for strip 2 while the table lookup still needs
    // the strip.
    const int strip = held;
    unschedule("sndWax");
    scheduleOnce(
        "sndWax", [this](float) { sndWax(); }, 1.0f);
    hintLayer->HideRoundHint();
    hintLayer2->HideRoundHint();
    // Transparent, not put away: strip 1 stays held and goes on following the finger until it is
    // lifted or the step ends.
    heldStrip()->setOpacity(0);
    engine::Sprite* applied = strip == kStrip1 ? appliedStrip1.get() : appliedStrip2.get();
    applied->setVisible(true);
    if (left) {
        applied->setPosition(at(164, 606).point());
        leftPatch = false;
    } else {
        applied->setPosition(at(556, 618).point());
        applied->setRotation(390);
        rightPatch = false;
    }
    (strip == kStrip1 ? strip1Uses : strip2Uses) += 1;
    HideCorHint();
    if (strip == kStrip2) held = kNothing;
    using Callback = void (Ps_lips_File::*)();
    // The row is the strip and the column the side: strip 2 on the right gives row 1, column 1 and
    // so hair_remove2_2. Each pairing has its own key, so the pulls of both strips can be pending
    // together.
    static constexpr Callback kRemove[2][2] = {
        {&Ps_lips_File::hair_remove1_1, &Ps_lips_File::hair_remove1_2},
        {&Ps_lips_File::hair_remove2_1, &Ps_lips_File::hair_remove2_2}};
    static constexpr const char* kRemoveKeys[2][2] = {{"hair_remove1_1", "hair_remove1_2"},
                                                      {"hair_remove2_1", "hair_remove2_2"}};
    const int row = strip == kStrip1 ? 0 : 1, column = left ? 0 : 1;
    scheduleOnce(
        kRemoveKeys[row][column], [this, remove = kRemove[row][column]](float) { (this->*remove)(); }, 0.7f);
    if (!leftPatch && !rightPatch) {
        scheduleOnce(
            "tool1_complitel", [this](float) { tool1_complitel(); }, 0.5f);
    } else {
        pulseWax();
        showHand();
    }
}

void Ps_lips_File::dragCotton() {
    if (!cottonHeld) return;
    cottonIcon->setPosition(touchPoint + offset(0, 50));
    cottonIcon->setLocalZOrder(100);
    if (!meets(cottonIcon.get(), stain.get())) return;
    hintLayer->HideRoundHint();
    startWorkSound("cotton rub.mp3", false, 0.5f);
    // Each rubbing move adds 2. From 0 the stain reaches 200 after 100 moves, and the next one
    // jumps to 255, which ends the step. The jump also keeps the sum within the 8 bits of the
    // opacity.
    const int opacity = stain->getOpacity();
    stain->setOpacity(opacity > 199 ? 255 : static_cast<uint8_t>(opacity + 2));
    if (stain->getOpacity() != 255) return;
    indicationStep = 2;
    indication();
    completionBurst(at(372, 449).point(), 0);
    cottonIcon->setPosition(kCottonHome.point());
    cottonIcon->setOpacity(kLocked);
    cottonIcon->setLocalZOrder(1);
    cottonHeld = false;
    makeAvailable(knifeIcon.get());
    HideCorHint();
    setToolFlag(6);
}

void Ps_lips_File::dragKnife() {
    if (MoverCounter != kKnifeHeld) return;
    knifeIcon->setPosition(touchPoint + offset(0, 50));
    knifeIcon->setLocalZOrder(99);
    if (!meets(knifeIcon.get(), stain.get())) return;
    hintLayer->StopScalingEffect(knifeIcon.get());
    knifeIcon->setLocalZOrder(21);
    knifeIcon->setPosition(at(220, 348).point());
    MoverCounter = kCutting;
    lastKnifePoint = touchPoint;
    HideCorHint();
    hintLayer->HideRoundHint();
    strokeHint({310, 402}, {420, 402});
}

// Turns the finger's way to the right into the length of the cut. Lifting the finger in this state
// puts nothing back, so the stroke can be continued later from lastKnifePoint.
void Ps_lips_File::cut() {
    if (MoverCounter != kCutting) return;
    hintLayer->HideRoundHint();
    // The cut only grows to the right.
    if (touchPoint.x < lastKnifePoint.x) return;
    startWorkSound("knife cut.mp3", false, 0.5f);
    lastKnifePoint = touchPoint;
    knifeIcon->setPosition({touchPoint.x - 30 * design::sx(), 351 * design::sy()});
    // The percentage for the bar: with sx at 1, a finger at 320 gives 60 / 1.2 = 50 and one at 380
    // gives 100. The phones and small screens double it, so half the travel in points fills the
    // bar.
    float v = (touchPoint.x - 260 * design::sx()) / 1.2f;
    if (isIphone || isIphone5 || treatment::isSmallScreen()) v *= 2;
    treatment::growBar(*cutTimer, v);
    if (cutTimer->getPercentage() < 100) return;
    indicationStep = 3;
    indication();
    hintLayer->HideHint();
    // Shuts both dragKnife and cut(), so the closing steps here run once.
    MoverCounter = kKnifeDone;
    guideLine->setVisible(false);
    stain->setVisible(false);
    knifeIcon->setPosition(atI5(476, 105).point());
    knifeIcon->setLocalZOrder(1);
    knifeIcon->setOpacity(kLocked);
    cutOverlay->setVisible(true);
    makeAvailable(syringeIcon.get());
    HideCorHint();
    setToolFlag(7);
    completionBurst(at(372, 449).point(), 0);
}

// Moves the syringe and tests the hidden marker, first against the bottle and later against the
// cut. At a target held becomes kPutAway: the syringe leaves the finger, rests at a fixed place
// and waits for the tap in tapSyringe.
void Ps_lips_File::dragSyringe() {
    if (held != kSyringe) return;
    syringeMarker->setPosition(touchPoint + offset(-100, 100));
    syringeIcon->setVisible(false);
    syringeSprite->setPosition(touchPoint + offset(0, 50));
    if (bottlePending && syringeMarker->boundingBox().intersectsRect(bottleArea)) {
        syringeSprite->setPosition(at(328, 471).point());
        held = kPutAway;
        park(syringeMarker.get());
        atBottle = true;
        // Used up here, so the filled syringe is not caught at the bottle again on its second
        // trip.
        bottlePending = false;
        HideCorHint();
        hintLayer->HideRoundHint();
        hintLayer->RoundHint(at(336, 501).point(), 0);
    }
    // Set when the bottle is reached and not cleared again in these methods, so later drags go on
    // to test the wound.
    if (!atBottle) return;
    syringeMarker->setPosition(touchPoint + offset(-150, 150));
    if (!meets(syringeMarker.get(), cutTimer.get())) return;
    syringeSprite->setPosition(at(521, 350).point());
    syringeSprite->setLocalZOrder(60);
    held = kPutAway;
    park(syringeMarker.get());
    HideCorHint();
    hintLayer->HideRoundHint();
    setToolFlag(2);
    // Arms the second block of tapSyringe, which gives the injection.
    syringeStep = 3;
    hintLayer->RoundHint(at(605, 353).point(), 0);
}

// ---- Touch ended ------------------------------------------------------------------------------------

void Ps_lips_File::onTouchesEnded(const std::vector<engine::Touch*>& touches) {
    recordTouch(touches);
    logTouchPoint();
    putBackTools();
}

// Returns what the finger held when it lifts. A strip goes home from anywhere, the cotton only if
// the finger is inside its box. A syringe resting at a target has held at kPutAway and a knife in
// kCutting matches no branch, so both stay where they are.
void Ps_lips_File::putBackTools() {
    // Also true for strip 1 after its patch: it goes home transparent, and its use count keeps it
    // from being taken again.
    if (engine::Sprite* strip = heldStrip()) {
        showHand();
        strip->setPosition((held == kStrip1 ? kStrip1Home : kStrip2Home).point());
        strip->setLocalZOrder(2);
        held = kNothing;
        HideCorHint();
        hintLayer->HideRoundHint();
        hintLayer2->HideRoundHint();
        pulseWax();
    }
    if (cottonHeld && cottonIcon->boundingBox().containsPoint(touchPoint)) {
        showHand();
        cottonIcon->setPosition(kCottonPutBack.point());
        cottonIcon->setLocalZOrder(1);
        cottonHeld = false;
        HideCorHint();
        hintLayer->HideRoundHint();
        hintLayer->setScalingEffect(cottonIcon.get());
    } else if (held == kSyringe) {
        showHand();
        syringeIcon->setVisible(true);
        park(syringeSprite.get());
        park(syringeMarker.get());
        held = kPutAway;
        HideCorHint();
        hintLayer->HideRoundHint();
    } else if (MoverCounter == kKnifeHeld) {
        showHand();
        knifeIcon->setPosition(kKnifeHome.point());
        hintLayer->setScalingEffect(knifeIcon.get());
        HideCorHint();
        hintLayer->HideRoundHint();
        // Ends the dragging yet lets pickUpKnife take the knife again.
        MoverCounter = kKnifeBack;
    }
}

// ---- Wax ------------------------------------------------------------------------------------------------

void Ps_lips_File::sndWax() {
    playEffect("wax.mp3");
}

void Ps_lips_File::showPulledStrip(int strip, bool left) {
    (strip == kStrip1 ? appliedStrip1 : appliedStrip2)->setVisible(false);
    (left ? pulledLeft : pulledRight)->setVisible(true);
    if (left)
        scheduleOnce(
            "h1_r", [this](float) { h1_r(); }, 0.3f);
    else
        scheduleOnce(
            "h2_r", [this](float) { h2_r(); }, 0.3f);
}

void Ps_lips_File::hair_remove1_1() {
    showPulledStrip(kStrip1, true);
}

void Ps_lips_File::hair_remove2_1() {
    showPulledStrip(kStrip2, true);
}

void Ps_lips_File::hair_remove1_2() {
    showPulledStrip(kStrip1, false);
}

void Ps_lips_File::hair_remove2_2() {
    showPulledStrip(kStrip2, false);
}

void Ps_lips_File::hairGone(bool left, treatment::Place burst) {
    completionBurst(burst.point(), 0);
    (left ? pulledLeft : pulledRight)->setVisible(false);
    (left ? leftHair : rightHair)->setVisible(false);
}

void Ps_lips_File::h1_r() {
    hairGone(true, at(168, 609));
}

void Ps_lips_File::h2_r() {
    hairGone(false, at(548, 624));
}

void Ps_lips_File::tool1_complitel() {
    // Strip 1 may still be under the finger: the step is over, lifting it puts nothing back.
    if (heldStrip() != nullptr) held = kNothing;
    bowlDown->setOpacity(kLocked);
    bowlUp->setOpacity(kLocked);
    park(strip1.get());
    park(strip2.get());
    cottonIcon->setOpacity(255);
    // Needed because putBackTools starts the pulse again when strip 1 is lifted in the half second
    // before this call.
    stopWaxPulse();
    hintLayer->setScalingEffect(cottonIcon.get());
    indicationStep = 1;
    indication();
    setToolFlag(5);
}

// ---- Syringe ----------------------------------------------------------------------------------------------

void Ps_lips_File::syringe1_animation() {
    runAction(engine::Sequence::create(engine::DelayTime::create(0.2f),
                                       SoundAction::create("injection suck.mp3", 2.0f)));
    syringeSprite->runAction(treatment::syringeFrames("syringe_%d.png", treatment::Plunger::Filling, 0.2f));
    scheduleOnce(
        "release_syringe1", [this](float) { release_syringe1(); }, 1.4f);
}

// Ends the filling. With step 2 and syringeEmpty false neither block of tapSyringe reacts, so the
// syringe has to be taken from the shelf again and brought to the wound.
void Ps_lips_File::release_syringe1() {
    completionBurst(bottle->getPosition(), 0);
    syringeStep = 2;
    park(bottle.get());
    park(syringeSprite.get());
    park(syringeMarker.get());
    syringeIcon->setVisible(true);
    showHand();
}

void Ps_lips_File::syringe2_animation() {
    playEffect("injection.mp3");
    syringeSprite->runAction(treatment::syringeFrames("syringe_%d.png", treatment::Plunger::Emptying, 0.2f));
    scheduleOnce(
        "release_syringe2", [this](float) { release_syringe2(); }, 1.4f);
}

void Ps_lips_File::lip_animation() {
    // Three pictures at 0.4 seconds each take 1.2 seconds, so the last one is up before
    // release_syringe2 comes at 1.4.
    lips->runAction(treatment::frames({"lips_1.png", "lips_2.png", "lips_3.png"}, 0.4f));
    // The same key as syringe2_animation's: release_syringe2 runs once.
    scheduleOnce(
        "release_syringe2", [this](float) { release_syringe2(); }, 1.4f);
}

// Ends the injection: the syringe goes back to the shelf, dimmed because its work is done, and the
// hand-over leads to view_change.
void Ps_lips_File::release_syringe2() {
    completionBurst(at(369, 422).point(), 0);
    playVoiceOnceAlone(kPainfulVoice, "AW THAT'S PAINFUL .mp3");
    park(syringeSprite.get());
    park(syringeMarker.get());
    syringeIcon->setVisible(true);
    dimIcon(syringeIcon.get(), kLocked);
    scheduleHandOver("view_change", [this] { view_change(); });
}

void Ps_lips_File::view_change() {
    goToNextView();
}
