/*
 * Runs one treatment scene in which tissue, syringe, pencil, cloth and lamp are used in that
 * order. Each touch goes through every tool's handler, and the held, placed and ready flags decide
 * which of them acts. A pick-up raises a held flag, the drag looks for contact with an invisible
 * target, and a lift puts back whatever has not reached its place. Finishing a tool records its
 * flag and brings the next one into play, until the lamp's contact leads to the next view. The
 * tools share one target sprite that moves between steps, so its position has to be right before
 * each drag.
 */
#include "scenes/phase1Eyeview1.h"

#include "engine/actions/Actions.h"
#include "scenes/framework/BarTimer.h"
#include "scenes/framework/Layout.h"
#include "scenes/framework/StrokeProgress.h"

using engine::Vec2;
using treatment::at;
using treatment::atI5;
using treatment::offset;
using treatment::placeSprite;
using treatment::pulseLamp;

namespace {

// Tool numbers: voice flags and finished-tool flags.
constexpr int kTissue = 1, kSyringe = 2, kPencil = 3, kCloth = 4, kLamp = 5;

constexpr treatment::Place kEyeLid = at(488, 630); // round hints and the bursts
// The tissue and the cloth are tested against the target here. The syringe drag and the lamp grab
// both move the target away, so syringe_use_over() brings it back before the cloth's turn.
constexpr treatment::Place kTargetHome = at(495, 631);
constexpr treatment::Place kPencilOnLine = at(460, 730);
constexpr treatment::Place kLampHome = at(743, 623);
// Centre of the touch area for the lamp, 97 units across and 37 units up from the lamp picture at
// kLampHome, so a finger can take the lamp by that side.
constexpr treatment::Place kLampGrabHome = at(840, 660);

constexpr treatment::StrokeRule kPencilStroke{400, 0.7f, 166.66666f, 0.7f, 425, 1.54f};
// The pencil follows the curve of the line.
constexpr treatment::CurveRung kPencilCurve[] = {{-1, 8, 730}, {71, 2, 733}, {85, -8, 743}};

} // namespace

// The layout comes before the hint and pop-in calls because they take the tool sprites built
// there. If startUp() fails, nothing is built and the failure is passed on.
bool phase1Eyeview1::init() {
    if (!startUp()) return false;
    buildLayout();
    CreateHint();
    hintLayer->setScalingEffect(tissueBox.get());
    popInInTurn({tissueBox.get(), syringeIcon.get(), pencilIcon.get(), clothIcon.get()});
    createHand();
    startSqueeze();
    return true;
}

// Opacity doubles as tool state: 150 marks a tool that is waiting or used up, 255 one that is
// available, and putBackTools() reads it that way. The tissue box alone among the shelf tools
// keeps its full opacity, since it comes first.
void phase1Eyeview1::buildLayout() {
    const float sx = design::sx(), sy = design::sy();
    background = placeSprite(*this, "backgrounds.png", at(384, 512), 0);
    if (isIphone5)
        background->setScale(1);
    else
        background->setScale(sx, 1.3f * sy);
    shelf = placeSprite(*this, "shalf.png", at(385, 65), 2);
    shelf->setScale(sx, 1.1f * sy);

    tissueBox = placeSprite(*this, "p1tissueBox.png", atI5(120, 170), 2);
    syringeIcon = placeSprite(*this, "p1syringe.png", atI5(290, 154), 2);
    syringeIcon->setOpacity(150);
    pencilIcon = placeSprite(*this, "p1pencil_icon.png", atI5(490, 154), 2);
    pencilIcon->setOpacity(150);
    clothIcon = placeSprite(*this, "p1towel_icon.png", atI5(660, 154), 2);
    clothIcon->setOpacity(150);

    // Invisible sprite used purely for overlap tests; meets() compares the dragged tool with it.
    // markTarget does the same for the start of the pencil line.
    targetSprite = placeSprite(*this, "hidden.png", kTargetHome, 12000);
    targetSprite->setVisible(false);
    markTarget = placeSprite(*this, "hidden.png", at(400, 620), 20);
    markTarget->setVisible(false);

    tissueSprite = placeSprite(*this, "p1tissueBig.png", at(0, 0), 2);
    park(tissueSprite.get());
    syringeSprite = placeSprite(*this, "p1syringe_3.png", at(0, 0), 20);
    park(syringeSprite.get());
    syringeSprite->setRotation(-120);
    clothOnFace = placeSprite(*this, "towel_face.png", at(394, 638), 2);
    clothOnFace->setVisible(false);
    lampSprite = placeSprite(*this, "p1light_off.png", kLampHome, 3);
    lampSprite->setOpacity(150);
    // Opacity 0 keeps the grab area unseen while its bounding box still answers the hit test in
    // grabLamp().
    lampGrab = placeSprite(*this, "p1light_on.png", kLampGrabHome, 3, 0.7f);
    lampGrab->setOpacity(0);

    lineTimer = treatment::addBarTimer(*this, {"p1_line_3.png", at(490, 640), 10, {0.9f, 0.9f}});
}

void phase1Eyeview1::hideHandAndPanel() {
    hideHand();
    settingPanel->SettingHide();
}

// ---- Touch began ---------------------------------------------------------------------------------

void phase1Eyeview1::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    // The touch point must be recorded first, since the handlers below test it. They all run on
    // every touch and return at once when the touch is not theirs.
    recordTouch(touches);
    pickUpTissue();
    pickUpSyringe();
    pickUpPencil();
    pickUpCloth();
    grabLamp();
    tapSyringe();
}

void phase1Eyeview1::pickUpTissue() {
    if (!iconTakes(tissueBox.get())) return;
    hideHandAndPanel();
    playVoiceOnceAlone(kTissue, "TIME TO CLEAN THE EYE LID .mp3");
    playTapButton();
    tissueHeld = true;
    // The pending expression changes are cancelled first, otherwise one of them could open the
    // eyes again while the lid is being cleaned.
    patient->unschedule("Idle_Expression");
    patient->unschedule("Sad_Expression");
    patient->unschedule("Normal_Expression");
    patient->Sleeping_Expression();
    hintStep = kTissue;
    ShowCorHint();
    hintLayer->RoundHint(kEyeLid.point(), 0.1f);
    hintLayer->ToolPut(tissueSprite.get());
}

void phase1Eyeview1::pickUpSyringe() {
    if (!iconTakes(syringeIcon.get(), true)) return;
    hideHandAndPanel();
    playTapButton();
    syringeHeld = true;
    hintStep = kSyringe;
    ShowCorHint();
    // Keeps the hint just behind the syringe. The syringe starts at depth 20, giving 19; after
    // being put back it has depth 2, giving 1.
    hintLayer->setLocalZOrder(syringeSprite->getLocalZOrder() - 1);
    hintLayer->RoundHint(kEyeLid.point(), 0.1f);
    hintLayer->ToolPut(syringeSprite.get());
}

void phase1Eyeview1::pickUpPencil() {
    if (!iconTakes(pencilIcon.get())) return;
    hideHandAndPanel();
    hintLayer->HideHint();
    playVoiceOnceAlone(kPencil, "MARK IT PROPERLY .mp3");
    // Once the pencil sits on the line, a new touch resumes a half-drawn stroke, so the tap sound
    // and the marker for the starting point are left out.
    if (!pencilOnLine) {
        playTapButton();
        hintLayer->RoundHint(at(438, 630).point(), 0.1f);
    }
    hintStep = kPencil;
    pencilHeld = true;
    ShowCorHint();
    hintLayer->ToolPut(pencilIcon.get());
    hintLayer->setLocalZOrder(pencilIcon->getLocalZOrder() - 1);
    pencilIcon->setTexture("p1pencil.png");
}

void phase1Eyeview1::pickUpCloth() {
    // The clothHeld test keeps a second finger on the icon from restarting the hints and sounds
    // during a drag.
    if (!iconTakes(clothIcon.get()) || clothHeld) return;
    hideHandAndPanel();
    hintLayer->RoundHint(kEyeLid.point(), 0);
    playVoiceOnceAlone(kCloth, "PUT THE CLOTH .mp3");
    playTapButton();
    clothHeld = true;
    hintStep = kCloth;
    ShowCorHint();
    hintLayer->ToolPut(clothIcon.get());
    hintLayer->setLocalZOrder(clothIcon->getLocalZOrder() - 1);
}

// Works once dragCloth() has set lampReady. The hit test uses the invisible lampGrab, not the lamp
// picture.
void phase1Eyeview1::grabLamp() {
    if (!lampReady || !lampGrab->boundingBox().containsPoint(touchPoint)) return;
    hideHandAndPanel();
    // Moves the shared target to the far side of the face, where dragLamp() looks for contact.
    targetSprite->setPosition(at(200, 651).point());
    playEffect("LIGHT.mp3");
    lampHeld = true;
    strokeHint({624.601074f, 764.650085f}, {376.057404f, 536.85437f});
    // Lifts the hint over the cloth and the dragged lamp: the cloth's depth 2 gives 1002, while
    // the lamp is drawn at 100.
    hintLayer->setLocalZOrder(clothOnFace->getLocalZOrder() + 1000);
    lampSprite->setTexture("p1light_on.png");
}

// Second half of the syringe step: after dragSyringe() has set it on the lid, a tap on it starts
// the injection 0.1 s later. The cry of pain is limited to the first tap by its own flag.
void phase1Eyeview1::tapSyringe() {
    if (!syringePlaced || !syringeSprite->boundingBox().containsPoint(touchPoint)) return;
    scheduleOnce(
        "syringe", [this](float) { syringe(); }, 0.1f);
    hintLayer->HideRoundHint();
    if (!painVoicePlayed) {
        painVoicePlayed = true;
        playEffect("AW THAT'S PAINFUL .mp3");
    }
}

// ---- Touch moved ---------------------------------------------------------------------------------

void phase1Eyeview1::onTouchesMoved(const std::vector<engine::Touch*>& touches) {
    recordTouch(touches);
    dragTissue();
    dragSyringe();
    dragPencil();
    dragCloth();
    dragLamp();
}

void phase1Eyeview1::dragTissue() {
    if (!tissueHeld) return;
    hintLayer->StopScalingEffect(tissueBox.get());
    tissueBox->setTexture("p1tissueBoxEmpty.png");
    tissueSprite->setPosition(touchPoint + offset(0, 50));
    tissueSprite->setLocalZOrder(100);
    if (!meets(tissueSprite.get(), targetSprite.get())) return;
    patient->Sleeping_Expression();
    startWorkSound("tissue rub.mp3", true, 2.1f);
    hintLayer->HideRoundHint();
    // Cleared before the rub starts, so further moves of the finger neither drag the tissue nor
    // start a second rub. Tissue_use_over() follows as the rub's callback.
    tissueHeld = false;
    rubTissue(*tissueSprite, at(507, 556), 2.1f, [this] { Tissue_use_over(); });
    hintLayer->StopScalingEffect(tissueBox.get());
}

void phase1Eyeview1::dragSyringe() {
    if (!syringeHeld) return;
    syringeSprite->setVisible(true);
    syringeIcon->setVisible(false);
    syringeSprite->setPosition(touchPoint + offset(50, 120));
    syringeSprite->setLocalZOrder(100);
    // The target travels with the finger here, 100 units across and 130 down from the syringe's
    // own position, and it is this point that has to touch the round hint.
    targetSprite->setPosition(touchPoint + offset(150, -10));
    if (!meets(targetSprite.get(), hintLayer->getRoundHint())) return;
    // From here tapSyringe() accepts taps. Dropping syringeHeld at the same time keeps the lift
    // from sending the placed syringe back to the shelf.
    syringePlaced = true;
    syringeHeld = false;
    hintLayer->setLocalZOrder(200);
    // Phones show the syringe and its tap marker a little lower.
    const Vec2 phoneDrop{0, (isIphone5 || isIphone) ? -10.0f : 0.0f};
    syringeSprite->setPosition(at(373, 746).point() + phoneDrop);
    hintLayer->RoundHint(at(315, 805).point() + phoneDrop, 0.1f);
    playEffect("injection put on eye.mp3");
}

// Works in two stages: the pencil follows the finger until it snaps to the start of the line, then
// it moves along the curve while the stroke fills lineTimer. Touches left of markX are ignored in
// both.
void phase1Eyeview1::dragPencil() {
    if (!pencilHeld || touchPoint.x < markX) return;
    const float sx = design::sx();
    if (!pencilOnLine) pencilIcon->setPosition(touchPoint);
    pencilIcon->setLocalZOrder(100);
    // Overlap alone is not enough to snap; the finger must also be past x = 440 in design units.
    // With a scale of 1, a touch at 440 leaves the pencil free and one at 441 can snap it.
    if (meets(pencilIcon.get(), markTarget.get()) && touchPoint.x > 440 * sx) {
        pencilIcon->setRotation(180);
        pencilOnLine = true;
        pencilIcon->setPosition(kPencilOnLine.point());
        hintLayer->HideRoundHint();
    }
    if (!pencilOnLine) return;
    // The finger has to be on the pencil itself, so a touch elsewhere on the line does not advance
    // the stroke.
    if (meets(pencilIcon.get(), lineTimer.get()) && pencilIcon->boundingBox().containsPoint(touchPoint)) {
        startWorkSound("pencil mark .mp3", false, 0.5f);
        pencilIcon->setPosition(kPencilOnLine.point());
        pencilIcon->setRotation(180);
        const int dis = treatment::strokeStep(*lineTimer, touchPoint, kPencilStroke, markX);
        pencilIcon->setPosition(treatment::onCurve(touchPoint.x, dis, kPencilCurve));
    }
    // The line counts as finished from 90 percent, so the player need not reach its very end. At
    // 89 the method returns and the pencil stays held.
    if (lineTimer->getPercentage() < 90) return;
    pencilHeld = false;
    hintLayer->HideRoundHint();
    stopAllEffects();
    pencilIcon->setOpacity(150);
    pencilIcon->setPosition(atI5(490, 154).point());
    makeAvailable(clothIcon.get());
    restartHand(atI5(680, 350));
    hintLayer->StopScalingEffect(pencilIcon.get());
    pencilIcon->setTexture("p1pencil_icon.png");
    pencilIcon->setRotation(0);
    hintLayer->HideHint();
    // The finished flag and the burst are given once, even if this point is reached again.
    if (pencilDone) return;
    pencilDone = true;
    HideCorHint();
    setToolFlag(kPencil);
    completionBurst(kEyeLid.point(), 0.3f);
}

void phase1Eyeview1::dragCloth() {
    if (!clothHeld) return;
    const float sx = design::sx(), sy = design::sy();
    clothIcon->setPosition(touchPoint + offset(0, 100));
    hintLayer->StopScalingEffect(clothIcon.get());
    clothIcon->setLocalZOrder(100);
    if (!meets(clothIcon.get(), targetSprite.get())) return;
    playEffect("cloth put on face.mp3");
    hintLayer->StopScalingEffect(clothIcon.get());
    hintLayer->HideRoundHint();
    // lampReady opens grabLamp(), and clothPlaced tells putBackTools() that the cloth must not go
    // back to the shelf.
    lampReady = true;
    clothPlaced = true;
    clothIcon->setVisible(false);
    park(clothIcon.get());
    clothHeld = false;
    clothOnFace->setVisible(true);
    lampSprite->setOpacity(255);
    playVoiceOnceAlone(kLamp, "DRAG THE LIGHT .mp3");
    // The hand points at the lamp and swings sideways towards the face.
    showHand();
    handSprite->stopAllActions();
    handSprite->setRotation(130);
    handSprite->setPosition(598.666077f * sx, 793.610779f * sy - static_cast<float>(I5_Height));
    // Swings 20 scaled units out in 0.7 s and back in 0.5 s, so the hand ends each round where it
    // began and does not drift.
    handSprite->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveBy::create(0.7f, {20 * sx, 0}), engine::MoveBy::create(0.5f, {20 * sx, 0})->reverse())));
    pulseLamp(*lampSprite);
    if (clothDone) return;
    completionBurst(kEyeLid.point(), 0);
    clothDone = true;
    HideCorHint();
    setToolFlag(kCloth);
}

void phase1Eyeview1::dragLamp() {
    if (!lampHeld) return;
    lampSprite->stopAllActions();
    // The lamp stops following left of x = 500 in design units and stays at its last position
    // until the finger comes back.
    if (touchPoint.x < 500 * design::sx()) return;
    lampSprite->setPosition(touchPoint);
    lampGrab->setPosition(touchPoint);
    lampSprite->setLocalZOrder(100);
    lampSprite->setTexture("p1light_on.png");
    if (!meets(lampSprite.get(), targetSprite.get())) return;
    hintLayer->HideHint();
    // The held flag is cleared and touch switched off before the hand-over is scheduled, so it
    // cannot be scheduled twice and no tool can be moved while the scene waits to change.
    lampHeld = false;
    setTouchEnabled(false);
    handSprite->setOpacity(0);
    scheduleHandOver("zoom_level", [this] { zoom_level(); });
}

// ---- Touch ended ---------------------------------------------------------------------------------

void phase1Eyeview1::onTouchesEnded(const std::vector<engine::Touch*>& touches) {
    recordTouch(touches);
    logTouchPoint();
    putBackTools();
}

// Returns unfinished tools after a lift and brings the pointing hand back if an available tool is
// still waiting. Tools that reached their place have already lost their held flag in the drag
// handlers, so their blocks are skipped.
void phase1Eyeview1::putBackTools() {
    const auto available = [](const engine::Sprite* icon) { return icon->getOpacity() == 255; };
    if ((syringeIcon->isVisible() && available(syringeIcon.get())) ||
        (!pencilOnLine && available(pencilIcon.get())) ||
        (clothIcon->isVisible() && available(clothIcon.get())))
        showHand();

    // A tissue let go anywhere but the eyelid goes back to its box, even when the lift is not
    // where it hangs (another finger lifted): left lying, nothing would take it up again.
    const bool tissueWasHeld = tissueHeld;
    tissueHeld = false;
    if (tissueWasHeld || tissueSprite->boundingBox().containsPoint(touchPoint + offset(0, 50))) {
        hintLayer->setScalingEffect(tissueBox.get());
        restartHand(atI5(130, 330));
        tissueBox->setTexture("p1tissueBox.png");
        park(tissueSprite.get());
        HideCorHint();
        hintLayer->HideRoundHint();
        tissueSprite->setLocalZOrder(2);
        patient->Normal_Expression();
    }

    if (syringeHeld) {
        showHand();
        syringeHeld = false;
        syringeSprite->setVisible(false);
        syringeIcon->setVisible(true);
        park(syringeSprite.get());
        HideCorHint();
        hintLayer->HideRoundHint();
        syringeSprite->setLocalZOrder(2);
    }

    // A stroke broken off midway leaves the pencil on the line with its progress kept; the stroke
    // hint shows how to go on, and the next touch on the pencil resumes it.
    if (pencilOnLine && pencilIcon->getOpacity() > 200 && pencilHeld) {
        pencilHeld = false;
        // Its fingertip runs over the pencil, where a touch draws, past where the line is done.
        strokeHint({468, 655}, {575, 667});
    }

    // Tests where the finger lifts, not pencilHeld, so a plain tap on the icon also restores its
    // shelf picture, which pickUpPencil() had changed.
    if (pencilIcon->boundingBox().containsPoint(touchPoint) && !pencilOnLine &&
        pencilIcon->getOpacity() > 200) {
        showHand();
        pencilIcon->setTexture("p1pencil_icon.png");
        hintLayer->setScalingEffect(pencilIcon.get());
        restartHand(atI5(509, 350));
        pencilHeld = false;
        pencilIcon->setPosition(atI5(490, 154).point());
        HideCorHint();
        hintLayer->HideRoundHint();
        pencilIcon->setLocalZOrder(2);
        pencilIcon->setRotation(0);
    }

    if (!clothPlaced && clothHeld) {
        if (clothIcon->getOpacity() > 200) {
            hintLayer->setScalingEffect(clothIcon.get());
            restartHand(atI5(680, 350));
        }
        clothHeld = false;
        clothIcon->setPosition(atI5(660, 154).point());
        HideCorHint();
        hintLayer->HideRoundHint();
        clothIcon->setLocalZOrder(2);
        settingPanel->SettingShow();
    }

    if (lampHeld) {
        hintLayer->HideHint();
        showHand();
        // Picture and grab area go home together; otherwise the next touch on the lamp would miss.
        // lampReady stays set, so the player can try again.
        lampSprite->setPosition(kLampHome.point());
        lampGrab->setPosition(kLampGrabHome.point());
        settingPanel->SettingShow();
        lampSprite->setTexture("p1light_off.png");
        handSprite->setLocalZOrder(lampSprite->getLocalZOrder() + 1);
        lampHeld = false;
    }
}

// ---- Scheduled steps -----------------------------------------------------------------------------

void phase1Eyeview1::Tissue_use_over() {
    // Silences the rubbing sound before the burst begins.
    stopAllEffects();
    completionBurst(kEyeLid.point(), 0.3f);
    restartHand(atI5(320, 330));
    putAwayTissue(*tissueSprite, *tissueBox, "p1tissueBoxEmpty.png", 150, *syringeIcon);
    HideCorHint();
    setToolFlag(kTissue);
}

void phase1Eyeview1::syringe() {
    emptySyringe(*syringeSprite, "p1syringe_%d.png", [this] { syringe_use_over(); });
    playEffect("injection.mp3");
}

void phase1Eyeview1::syringe_use_over() {
    completionBurst(kEyeLid.point(), 0.3f);
    restartHand(atI5(513, 360));
    putAwaySyringe(*syringeSprite, *syringeIcon, 150, *pencilIcon);
    setToolFlag(kSyringe);
    // The drag left the target beside the syringe; without this reset the cloth would have to be
    // dropped there instead of on the eyelid.
    targetSprite->setPosition(kTargetHome.point());
    HideCorHint();
}

void phase1Eyeview1::zoom_level() {
    goToNextView();
}
