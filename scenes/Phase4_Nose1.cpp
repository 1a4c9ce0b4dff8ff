/*
 * Drives a view of the nose in which a tissue, syringe, pencil, cloth and lamp are used in that
 * order. Touches go through pick-up, drag and put-back helpers that share touchPoint, the held
 * flags and indicationStep, the index from 0 of the tool whose turn it is. Pencil and cloth are
 * dragged as the shelf icons themselves, so putting them back means restoring their place and
 * z-order, while tissue and syringe have separate sprites. Tissue and syringe complete in
 * callbacks, pencil and cloth during a move. The lamp's arrival switches touch off and hands over
 * to the next view.
 */
#include "scenes/Phase4_Nose1.h"

#include "components/SoundAction.h"
#include "engine/actions/Actions.h"
#include "scenes/framework/BarTimer.h"
#include "scenes/framework/Layout.h"
#include "scenes/framework/StrokeProgress.h"

using engine::Vec2;
using treatment::at;
using treatment::atI5;
using treatment::offset;
using treatment::Place;
using treatment::placeSprite;

namespace {

constexpr Place kTarget = at(385, 571); // the nose: tissue, syringe, cloth and round hints
constexpr Place kMark = at(385, 750);   // the top of the nose, where the pencil is set
// The pencil marks up and down the nose: |y − 500·sy| on tall phones and 320 × 480, else
// |y − 525·sy| / 1.94.
constexpr treatment::StrokeRule kPencilStroke{500, 1, 500, 1, 525, 1.94f, treatment::StrokeAxis::Y, true};
constexpr Place kTissueShelf = atI5(120, 170);
constexpr Place kSyringeShelf = atI5(290, 154);
constexpr Place kPencilShelf = atI5(490, 154);
constexpr Place kClothShelf = atI5(660, 154);
constexpr Place kLampHome = at(743, 623);
constexpr Place kLampTarget = at(405, 651);
// The lamp is set here once it has met kLampTarget, wherever the finger was at that moment. Its x
// equals the left limit of the drag in dragLamp.
constexpr Place kLampArrived = at(500, 539);
constexpr Place kSyringePlaced = at(263, 681);
constexpr Place kInjectionHint = at(213, 721);

constexpr Place kIndicationPlaces[] = {
    atI5(89, 350), atI5(298, 350), atI5(481, 350), atI5(650, 350), at(690, 458),
};
// Index of the lamp in kIndicationPlaces; 0 to 3 are tissue, syringe, pencil and cloth. These are
// the numbers indicationStep takes, so the order of the places must match the order of use.
constexpr int kLampStep = 4;
constexpr float kLampHandRotation = 20;

// Voice flags, one per line.
enum Voice { kTissueVoice = 1, kSyringeVoice, kPencilVoice, kClothVoice, kHurtVoice };

constexpr int kShelfZ = 2;
// A dragged tool is raised to 100, above the resting lamp at 3 and the line at 10. A tool put back
// on the shelf returns to kShelfZ.
constexpr int kHeldZ = 100;

} // namespace

// Gives up before building anything if startUp fails. buildLayout has to precede the scaling
// effect and the pop-in, which take raw pointers to its icons.
bool Phase4_Nose1::init() {
    if (!startUp()) return false;
    // A replayed phase starts its board from zero: the flags of all four views.
    clearToolFlags(1, 13);
    setIndicationPlaces(kIndicationPlaces);
    buildLayout();
    CreateHint();
    hintLayer->setScalingEffect(tissueBox.get());
    popInInTurn({tissueBox.get(), syringeIcon.get(), pencilIcon.get(), clothIcon.get()});
    createHand();
    startSqueeze();
    return true;
}

void Phase4_Nose1::buildLayout() {
    auto background = placeSprite(*this, "background_ipad.png", at(384, 512), 0);
    // 1.3 high on every device: at 1.2 the 16:9 raise and the 0.85 squeeze left 34 points uncovered
    // at the bottom.
    background->setScaleY(1.3f * design::sy());
    auto shelf = placeSprite(*this, "shalf.png", at(385, 65), kShelfZ);
    shelf->setScaleY(1.1f * design::sy());

    tissueBox = placeSprite(*this, "tissueBox.png", kTissueShelf, kShelfZ);
    syringeIcon = placeSprite(*this, "syringe.png", kSyringeShelf, kShelfZ);
    pencilIcon = placeSprite(*this, "pencil_icon.png", kPencilShelf, kShelfZ);
    clothIcon = placeSprite(*this, "towel_icon.png", kClothShelf, kShelfZ);
    // 150 marks an icon that is waiting or used. It is below the 200 that the put-back methods
    // test before they make an icon pulse.
    syringeIcon->setOpacity(150);
    pencilIcon->setOpacity(150);
    clothIcon->setOpacity(150);

    targetSprite = placeSprite(*this, "hidden.png", kTarget, 0);
    // A second target at the top of the nose, for the pencil alone; the other tools are tested
    // against targetSprite.
    markTarget = placeSprite(*this, "hidden.png", kMark, 20);
    markTarget->setVisible(false);

    tissueSprite = placeSprite(*this, "tissueBig.png", kTarget, kShelfZ);
    park(tissueSprite.get());
    syringeSprite = placeSprite(*this, "syringe_3.png", kTarget, kShelfZ);
    park(syringeSprite.get());
    syringeSprite->setRotation(-120);
    clothOnFace = placeSprite(*this, "p4towel_face.png", at(380, 613), kShelfZ);
    // Already in its final place, so dragCloth only has to show it.
    clothOnFace->setVisible(false);
    lampSprite = placeSprite(*this, "light_off.png", kLampHome, 3);
    lampSprite->setOpacity(150);

    // Fills upwards.
    lineTimer =
        treatment::addBarTimer(*this, {"p4_line.png", at(383, 580), 10, {0.5f, 0.5f}, {0, 0}, {0, 1}});
}

// The empty optional leaves the shelf icons without a rotation from this view.
std::optional<float> Phase4_Nose1::handRotationAt(int step) const {
    if (step == kLampStep) return kLampHandRotation;
    return std::nullopt;
}

// ---- Touch began ---------------------------------------------------------------------------------

void Phase4_Nose1::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    // Refreshes touchPoint for the tests that follow. tapSyringe needs syringePlaced from an
    // earlier move, so one touch can't both set the syringe down and tap it.
    recordTouch(touches);
    pickUpTissue();
    pickUpSyringe();
    pickUpPencil();
    pickUpCloth();
    grabLamp();
    tapSyringe();
}

// hintStep is set ahead of ShowCorHint, which gets no argument naming the tool. The box's scaling
// effect is not stopped here but on the first move, in dragTissue.
void Phase4_Nose1::pickUpTissue() {
    if (!iconTakes(tissueBox.get())) return;
    playVoiceOnceAlone(kTissueVoice, "WIPE THE NOSE PROPERLY .mp3");
    hideHand();
    playTapButton();
    tissueHeld = true;
    hintStep = 1;
    ShowCorHint();
    hintLayer->RoundHint(kTarget.point(), 0);
    hintLayer->ToolPut(tissueSprite.get());
}

void Phase4_Nose1::pickUpSyringe() {
    if (!iconTakes(syringeIcon.get(), true)) return;
    playVoiceOnceAlone(kSyringeVoice, "GIVE AN INJECTION.mp3");
    hideHand();
    playTapButton();
    syringeHeld = true;
    hintStep = 2;
    ShowCorHint();
    hintLayer->RoundHint(kTarget.point(), 0);
    hintLayer->ToolPut(syringeSprite.get());
}

void Phase4_Nose1::pickUpPencil() {
    if (!iconTakes(pencilIcon.get())) return;
    playVoiceOnceAlone(kPencilVoice, "MARK IT WELL .mp3");
    hideHand();
    playTapButton();
    pencilHeld = true;
    hintStep = 3;
    ShowCorHint();
    // The round hint shows where to bring the pencil, so it is left out once the pencil is on the
    // line.
    if (!pencilOnLine) hintLayer->RoundHint(kTarget.point(), 0);
    hintLayer->ToolPut(pencilIcon.get());
    pencilIcon->setRotation(180);
}

void Phase4_Nose1::pickUpCloth() {
    // clothPlaced keeps a cloth that already lies on the face from being taken again.
    if (!iconTakes(clothIcon.get()) || clothPlaced) return;
    playVoiceOnceAlone(kClothVoice, "PUT ON THE CLOTH .mp3");
    hideHand();
    playTapButton();
    clothHeld = true;
    hintStep = 4;
    ShowCorHint();
    hintLayer->ToolPut(clothIcon.get());
    hintLayer->RoundHint(kTarget.point(), 0);
}

void Phase4_Nose1::grabLamp() {
    // lampReady is set by dragCloth, so the lamp can't be taken before the cloth is on the face.
    if (!lampReady || !lampSprite->boundingBox().containsPoint(touchPoint)) return;
    if (touchPoint.x < 600 * design::sx()) return; // only its right part is a handle
    unschedule("playLightsound");
    hideHand();
    playEffect("LIGHT.mp3");
    lampHeld = true;
    strokeHint({610, 761}, {378, 555});
    lampSprite->setTexture("light_on.png");
}

// The sleeping face, the sound and the hiding of the hints come with the tap itself; emptying the
// syringe follows in the call scheduled 0.1 later.
void Phase4_Nose1::tapSyringe() {
    if (!syringePlaced || !syringeSprite->boundingBox().containsPoint(touchPoint)) return;
    patient->Sleeping_Expression();
    HideCorHint();
    hintLayer->HideHint();
    hintLayer->HideRoundHint();
    playEffect("injection.mp3");
    scheduleOnce(
        "syringe", [this](float) { syringe(); }, 0.1f);
}

// ---- Touch moved ---------------------------------------------------------------------------------

void Phase4_Nose1::onTouchesMoved(const std::vector<engine::Touch*>& touches) {
    recordTouch(touches);
    dragTissue();
    dragSyringe();
    dragPencil();
    dragCloth();
    dragLamp();
}

void Phase4_Nose1::dragTissue() {
    if (!tissueHeld) return;
    hintLayer->StopScalingEffect(tissueBox.get());
    tissueBox->setTexture("tissueBoxEmpty.png");
    tissueSprite->setPosition(touchPoint + offset(0, 50));
    reorderChild(tissueSprite.get(), kHeldZ);
    if (!meets(tissueSprite.get(), targetSprite.get())) return;
    // Started as a loop, which Tissue_use_over ends; without that callback the rubbing would go on
    // sounding.
    playEffect("tissue rubNew.mp3", true);
    hintLayer->HideRoundHint();
    tissueHeld = false;
    // rubTissue and the delayed HideCorHint below get the same 2.1, so change both together.
    rubTissue(*tissueSprite, at(385, 515), 2.1f, [this] { Tissue_use_over(); });
    scheduleOnce(
        "HideCorHint", [this](float) { HideCorHint(); }, 2.1f);
    hintLayer->StopScalingEffect(tissueBox.get());
}

void Phase4_Nose1::dragSyringe() {
    if (!syringeHeld) return;
    syringeSprite->setVisible(true);
    syringeIcon->setVisible(false);
    syringeSprite->setPosition(touchPoint + offset(0, 50));
    reorderChild(syringeSprite.get(), kHeldZ);
    // Asks for the target's position to lie inside the syringe's box, where the other tools use
    // meets.
    if (!syringeSprite->boundingBox().containsPoint(targetSprite->getPosition())) return;
    playEffect("injection put on eye.mp3");
    hintLayer->HideRoundHint();
    // Placed and no longer held: the drag ends, putBackSyringe leaves the syringe alone and
    // tapSyringe begins to respond.
    syringePlaced = true;
    syringeHeld = false;
    hintLayer->RoundHint(kInjectionHint.point(), 0);
    syringeSprite->setPosition(kSyringePlaced.point());
}

// Works in two phases. Off the line, the pencil hangs 50 below the finger until it meets
// markTarget; on the line, its x is fixed at 401 and only its height follows. markY starts at 0,
// so it does not hinder carrying the pencil up from the shelf.
void Phase4_Nose1::dragPencil() {
    if (!pencilHeld || touchPoint.y < markY) return; // the line is drawn upwards only
    const float sx = design::sx(), sy = design::sy();
    if (pencilOnLine) {
        // 721 lies just past the 719 at which the line is full on the tablet, so the pencil
        // follows the finger to the very end.
        if (touchPoint.y > 535 * sy && touchPoint.y < 721 * sy) {
            pencilIcon->setPosition({401 * sx, touchPoint.y});
            hintLayer->HideRoundHint();
        }
    } else {
        pencilIcon->setPosition(touchPoint - offset(0, 50));
    }
    reorderChild(pencilIcon.get(), kHeldZ);
    if (!pencilOnLine && touchPoint.y > 535 * sy && meets(pencilIcon.get(), markTarget.get())) {
        pencilOnLine = true;
        pencilIcon->setPosition(at(401, 730).point());
        pencilIcon->setRotation(180);
        // Ends this move with the pencil at its starting place; drawing begins with the next one.
        return;
    }
    drawLine();
    finishLine();
}

void Phase4_Nose1::drawLine() {
    if (!pencilOnLine || !meets(pencilIcon.get(), lineTimer.get())) return;
    hintLayer->HideHint();
    startWorkSound("pencil mark .mp3", false, 0.5f);
    hintLayer->HideRoundHint();
    if (!isIphone5 && treatment::isSmallScreen()) hintLayer->HideHint();
    // strokeStep takes the finger's height and markY, which this class changes nowhere else. On
    // the tablet with a vertical scale of 1, y 622 gives |622 − 525| / 1.94 = 50 and y 719 gives
    // 100.
    treatment::strokeStep(*lineTimer, touchPoint, kPencilStroke, markY);
    pencilIcon->setPosition({401 * design::sx(), touchPoint.y});
}

// Runs after drawLine, so the move that fills the line also completes it. Clearing pencilHeld
// stops further drags, while pencilOnLine stays true and keeps putBackPencil from handling the
// shelved pencil as an unused one.
void Phase4_Nose1::finishLine() {
    if (!pencilOnLine || lineTimer->getPercentage() < 100) return;
    indicationStep = 3;
    indication();
    pencilHeld = false;
    HideCorHint();
    // Also fails the test for more than 200 in putBackPencil, so no stroke hint appears once the
    // line is done.
    pencilIcon->setOpacity(150);
    pencilIcon->setPosition(kPencilShelf.point());
    makeAvailable(clothIcon.get());
    hintLayer->StopScalingEffect(pencilIcon.get());
    hintLayer->HideRoundHint();
    pencilIcon->setRotation(0);
    // The flag and the burst are given only once.
    if (pencilDone) return;
    pencilDone = true;
    setToolFlag(3);
    completionBurst(kTarget.point(), 0.3f);
}

void Phase4_Nose1::dragCloth() {
    if (!clothHeld) return;
    clothIcon->setPosition(touchPoint + offset(0, 50));
    hintLayer->StopScalingEffect(clothIcon.get());
    reorderChild(clothIcon.get(), kHeldZ);
    if (!meets(clothIcon.get(), targetSprite.get())) return;
    hintLayer->HideRoundHint();
    playEffect("cloth put on face.mp3");
    clothHeld = false;
    indicationStep = kLampStep;
    indication();
    hintLayer->StopScalingEffect(clothIcon.get());
    HideCorHint();
    // Set before the early return below, so the lamp opens even if flag 4 was already there.
    lampReady = true;
    clothPlaced = true;
    clothIcon->setVisible(false);
    park(clothIcon.get());
    clothOnFace->setVisible(true);
    lampSprite->setOpacity(255);
    treatment::pulseLamp(*lampSprite);
    if (clothDone || Nose_Finish_Tool[4]) return;
    clothDone = true;
    setToolFlag(4); // the cloth has no particles
    // The voice line waits half a second, so that it follows the sound of the cloth instead of
    // starting with it.
    runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                       SoundAction::create("DRAG THE LIGHT .mp3", 5)));
}

void Phase4_Nose1::dragLamp() {
    if (!lampHeld) return;
    // Moves the shared target from the nose to the lamp's goal. The lamp opens only after the
    // cloth is placed, so no shelf tool still needs the old position.
    targetSprite->setPosition(kLampTarget.point());
    lampSprite->stopAllActions();
    if (touchPoint.x < 500 * design::sx()) return; // the lamp hangs from the right
    lampSprite->setPosition(touchPoint);
    reorderChild(lampSprite.get(), kHeldZ);
    lampSprite->setTexture("light_on.png");
    if (!meets(lampSprite.get(), targetSprite.get())) return;
    hintLayer->HideHint();
    // Keeps new touches away while the change of view is pending.
    setTouchEnabled(false);
    lampSprite->setPosition(kLampArrived.point());
    scheduleHandOver("zoom_level", [this] { zoom_level(); });
}

// ---- Touch ended ---------------------------------------------------------------------------------

void Phase4_Nose1::onTouchesEnded(const std::vector<engine::Touch*>& touches) {
    recordTouch(touches);
    logTouchPoint();
    putBackTools();
}

// The lamp is put back by its held flag. The others depend on the finger being lifted over the
// tool's picture, and pencil and cloth also on indicationStep.
void Phase4_Nose1::putBackTools() {
    putBackLamp();
    putBackTissue();
    putBackSyringe();
    putBackPencil();
    putBackCloth();
}

void Phase4_Nose1::putBackLamp() {
    if (!lampHeld) return;
    hintLayer->HideHint();
    lampHeld = false;
    showHand();
    lampSprite->setPosition(kLampHome.point());
    lampSprite->setTexture("light_off.png");
}

void Phase4_Nose1::putBackTissue() {
    if (!tissueSprite->boundingBox().containsPoint(touchPoint)) return;
    showHand();
    if (tissueBox->getOpacity() > 200) hintLayer->setScalingEffect(tissueBox.get());
    tissueBox->setTexture("tissueBox.png");
    park(tissueSprite.get());
    tissueHeld = false;
    HideCorHint();
    hintLayer->HideRoundHint();
    reorderChild(tissueSprite.get(), kShelfZ);
}

void Phase4_Nose1::putBackSyringe() {
    if (syringePlaced || !syringeSprite->boundingBox().containsPoint(touchPoint)) return;
    showHand();
    // Undoes the swap made in dragSyringe, where the icon is hidden while the separate sprite is
    // carried.
    syringeSprite->setVisible(false);
    syringeIcon->setVisible(true);
    park(syringeSprite.get());
    syringeHeld = false;
    HideCorHint();
    hintLayer->HideRoundHint();
    reorderChild(syringeSprite.get(), kShelfZ);
}

// An unfinished pencil stays on the line with pencilHeld still true, so a later touch can go on
// drawing; the stroke hint shows the way.
void Phase4_Nose1::putBackPencil() {
    // Upwards, past where the line is full (y 719 on the tablet).
    if (pencilOnLine && pencilIcon->getOpacity() > 200) strokeHint({411, 520}, {411, 685});
    // Step 2, set by syringe_use_over, is the pencil's turn. Lifting the finger over the icon
    // while it still waits on the shelf does nothing.
    if (!pencilIcon->boundingBox().containsPoint(touchPoint) || pencilOnLine || indicationStep != 2) return;
    showHand();
    hintLayer->HideRoundHint();
    pencilHeld = false;
    pencilIcon->setPosition(kPencilShelf.point());
    HideCorHint();
    pencilIcon->setRotation(0);
    reorderChild(pencilIcon.get(), kShelfZ);
    if (pencilIcon->getOpacity() > 200) hintLayer->setScalingEffect(pencilIcon.get());
}

void Phase4_Nose1::putBackCloth() {
    // Step 3, set by finishLine, is the cloth's turn; a release over the icon before that is
    // ignored.
    if (!clothIcon->boundingBox().containsPoint(touchPoint) || clothPlaced || indicationStep != 3) return;
    showHand();
    hintLayer->HideRoundHint();
    clothHeld = false;
    clothIcon->setPosition(kClothShelf.point());
    HideCorHint();
    reorderChild(clothIcon.get(), kShelfZ);
    if (clothIcon->getOpacity() > 200) hintLayer->setScalingEffect(clothIcon.get());
}

// ---- Scheduled -----------------------------------------------------------------------------------

void Phase4_Nose1::Tissue_use_over() {
    stopAllEffects(); // ends the rubbing loop
    completionBurst(at(385, 550).point(), 0.3f);
    // The syringe icon goes along as the next tool, and step 1 below sends the hand to it.
    putAwayTissue(*tissueSprite, *tissueBox, "tissueBoxEmpty.png", 150, *syringeIcon);
    setToolFlag(1);
    indicationStep = 1;
    indication();
}

// Flag 2 is not set here but in syringe_use_over, once emptySyringe calls back.
void Phase4_Nose1::syringe() {
    emptySyringe(*syringeSprite, "syringe_%d.png", [this] { syringe_use_over(); });
}

void Phase4_Nose1::syringe_use_over() {
    playVoiceOnceAlone(kHurtVoice, "that hurts .mp3");
    // Step 2 sends the hand to the pencil and also lets putBackPencil return it to the shelf.
    indicationStep = 2;
    indication();
    completionBurst(at(385, 540).point(), 0.3f);
    putAwaySyringe(*syringeSprite, *syringeIcon, 150, *pencilIcon);
    setToolFlag(2);
}

// Reached only through the hand-over that dragLamp schedules.
void Phase4_Nose1::zoom_level() {
    goToNextView();
}
