/*
 * Runs a touch-driven view in which a tissue, syringe, pencil, cloth and lamp are used on the lips
 * one after another. A touch picks a tool up and sets its held flag, moves drag it until it meets
 * an invisible target, and a release puts back a tool still on its way. Tissue and syringe
 * complete through callbacks, pencil and cloth inside the move handler. Each completion sets a
 * flag, moves the hand on through indicationStep and brings up the next tool. The lamp comes last,
 * and its arrival leads to the next view.
 */
#include "scenes/Phase3_Lips1.h"

#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "scenes/framework/BarTimer.h"
#include "scenes/framework/Layout.h"

using engine::Vec2;
using treatment::at;
using treatment::atI5;
using treatment::offset;
using treatment::placeSprite;

namespace {

// Where every tool of this view works, and where its round hint goes.
constexpr treatment::Place kTarget = at(390, 434);
constexpr treatment::Place kRoundHint = at(394, 421);
constexpr float kRoundHintDelay = 0.1f;
constexpr treatment::Place kBurst = at(375.000854f, 440.146912f);

// Opacity of the shelf icons that wait for their turn. The cloth icon returns to it once the cloth
// is on the face, and the put-away helpers receive it for the tissue box and the syringe icon.
constexpr uint8_t kDimmed = 112;

// indication(): the hand over each shelf icon in turn, then at the lamp.
constexpr treatment::Place kHandPlaces[] = {atI5(108, 342), atI5(320, 315), atI5(510, 350), atI5(658, 285),
                                            at(690, 458)};
// Index of the lamp's place, the fifth entry of kHandPlaces. It must follow that entry if places
// are added, because dragCloth sets indicationStep to it and handRotationAt compares against it.
constexpr int kLampStep = 4;
constexpr float kLampHandRotation = 20;

} // namespace

// Gives up before touching patient or hintLayer if startUp fails. setSprite has to come before the
// scaling effect and the pop-in, since both take raw pointers to icons that it creates.
bool Phase3_Lips1::init() {
    if (!startUp()) return false;
    addBackground();
    patient->setPosition(offset(7, -20));
    setSprite();
    hintLayer->setScalingEffect(tissueBox.get());
    popInInTurn({tissueBox.get(), syringeIcon.get(), pencilIcon.get(), clothIcon.get()});
    createHand();
    setIndicationPlaces(kHandPlaces);
    startSqueeze();
    return true;
}

// The tall-phone picture is used unscaled, while the tablet picture is stretched to the design
// scale, with an extra factor of 1.3 in height.
void Phase3_Lips1::addBackground() {
    const Vec2 centre{My_ScreenSize.width / 2, My_ScreenSize.height / 2};
    if (isIphone5) {
        auto background = engine::Sprite::create("background_iphone5.png");
        background->setPosition(centre);
        addChild(background, 0);
    } else {
        auto background = engine::Sprite::create("background_ipad.png");
        background->setPosition(centre);
        background->setScale(design::sx(), 1.3f * design::sy());
        addChild(background, 0);
    }
}

void Phase3_Lips1::setSprite() {
    addShelf();
    addTools();
    CreateHint();
}

void Phase3_Lips1::addShelf() {
    auto shelf = placeSprite(*this, "shalf.png", at(385, 65), 2);
    shelf->setScaleY(1.1f * design::sy());
    tissueBox = placeSprite(*this, "tissueBox.png", atI5(120, 170), 7);
    syringeIcon = placeSprite(*this, "syringe.png", atI5(290, 154), 7);
    pencilIcon = placeSprite(*this, "pencil_icon.png", atI5(490, 154), 7);
    clothIcon = placeSprite(*this, "towel_icon.png", atI5(660, 154), 7);
    // The tissue box is left out of the dimming because it is the first tool.
    for (engine::Sprite* icon : {syringeIcon.get(), pencilIcon.get(), clothIcon.get()})
        icon->setOpacity(kDimmed);
}

// Creates the invisible contact helpers and the sprites that follow the finger. The carried tools
// are separate from the shelf icons, so a drag changes the icon's look and a put-back has to
// restore it.
void Phase3_Lips1::addTools() {
    targetSprite = placeSprite(*this, "hidden.png", kTarget, 21);
    targetSprite->setVisible(false);
    needleTip = placeSprite(*this, "hidden.png", at(0, 0), 21);
    needleTip->setVisible(false);
    park(needleTip.get());
    lampGrab = placeSprite(*this, "hidden.png", at(707, 693), 21, 5);
    lampGrab->setVisible(false);

    tissueSprite = placeSprite(*this, "tissueBig.png", at(0, 0), 300);
    pencilSprite = placeSprite(*this, "pencil.png", at(0, 0), 300);
    syringeSprite = placeSprite(*this, "syringe_3.png", at(0, 0), 300);
    syringeSprite->setRotation(-120);
    clothSprite = placeSprite(*this, "towel_icon.png", at(0, 0), 300);
    clothOnFace = placeSprite(*this, "towel_lips.png", at(0, 0), 221);
    // The 0, 0 positions above are never used: these sprites wait parked until a drag, or for
    // clothOnFace the cloth's arrival, gives them a real place.
    for (engine::Sprite* parked :
         {tissueSprite.get(), pencilSprite.get(), syringeSprite.get(), clothSprite.get(), clothOnFace.get()})
        park(parked);

    lampSprite = placeSprite(*this, "light_off.png", at(743, 623), 250);
    // 150 is below the limit of 200 that grabLamp tests, so the lamp can't be taken until
    // dragCloth raises it to 255.
    lampSprite->setOpacity(150);

    lineTimer = treatment::addBarTimer(*this, {"line.png", at(384, 416), 10, {0.45f, 0.45f}});
}

// ---- Touch began ------------------------------------------------------------------------------------

void Phase3_Lips1::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    // recordTouch comes first because the steps after it read touchPoint. tapSyringe needs
    // syringePlaced, which is set only during a move, so the touch that brings the syringe can't
    // also inject with it.
    recordTouch(touches);
    pickUpTools();
    tapSyringe();
    grabLamp();
}

void Phase3_Lips1::pickUpTools() {
    pickUpTissue();
    pickUpSyringe();
    pickUpPencil();
    pickUpCloth();
}

// The held flag set here is what the move and release methods test. hintStep is set before
// ShowCorHint, which gets no argument naming the tool.
void Phase3_Lips1::pickUpTissue() {
    if (!iconTakes(tissueBox.get())) return;
    playVoiceOnceAlone(kTissueVoice, "CLEAN IT .mp3");
    playTapButton();
    tissueHeld = true;
    hintLayer->ToolPut(tissueSprite.get());
    hintLayer->StopScalingEffect(tissueBox.get());
    hintLayer->RoundHint(kRoundHint.point(), kRoundHintDelay);
    hintStep = 1;
    ShowCorHint();
    hideHand();
}

void Phase3_Lips1::pickUpSyringe() {
    if (!iconTakes(syringeIcon.get(), true)) return;
    playTapButton();
    // The sad face appears only when the draw gives 1; the normal one is then scheduled to replace
    // it.
    if (engine::randomInt(0, 1) == 1) {
        patient->Sad_Expression();
        patient->scheduleExpressionOnce("Normal_Expression", 1.0f);
    }
    hideHand();
    syringeHeld = true;
    hintStep = 2;
    ShowCorHint();
    // The syringe sprite is at z 300, so the hints go to 299, behind it. dragSyringe later lifts
    // them to 301, so that the injection hint shows in front of the placed syringe.
    hintLayer->setLocalZOrder(syringeSprite->getLocalZOrder() - 1);
    hintLayer->RoundHint(kRoundHint.point(), kRoundHintDelay);
    hintLayer->ToolPut(syringeSprite.get());
    hintLayer->StopScalingEffect(syringeIcon.get());
}

void Phase3_Lips1::pickUpPencil() {
    if (!iconTakes(pencilIcon.get())) return;
    playVoiceOnce(kPencilVoice, "MARK IT PROPERLY .mp3");
    playTapButton();
    pencilHeld = true;
    hintStep = 3;
    ShowCorHint();
    hintLayer->RoundHint(kRoundHint.point(), kRoundHintDelay);
    hintLayer->ToolPut(pencilSprite.get());
    hintLayer->StopScalingEffect(pencilIcon.get());
    hideHand();
}

void Phase3_Lips1::pickUpCloth() {
    if (!iconTakes(clothIcon.get())) return;
    playVoiceOnceAlone(kClothVoice, "PUT ON THE CLOTH .mp3");
    playTapButton();
    hintStep = 4;
    ShowCorHint();
    clothHeld = true;
    hintLayer->RoundHint(kRoundHint.point(), kRoundHintDelay);
    hintLayer->ToolPut(clothSprite.get());
    hintLayer->StopScalingEffect(clothIcon.get());
    hideHand();
}

// Once dragSyringe has fixed the syringe in place, its own box acts as the button, and the
// injection follows through a short scheduled delay.
void Phase3_Lips1::tapSyringe() {
    if (!syringePlaced || !syringeSprite->boundingBox().containsPoint(touchPoint)) return;
    hintLayer->HideRoundHint();
    playTapButton();
    scheduleOnce(
        "syringe", [this](float) { syringe(); }, 0.1f);
}

// The touch is tested against lampGrab, an invisible sprite that travels with the lamp, and not
// against the lamp's own picture.
void Phase3_Lips1::grabLamp() {
    if (!lampGrab->boundingBox().containsPoint(touchPoint) || lampSprite->getOpacity() <= 200) return;
    hideHand();
    playEffect("LIGHT.mp3");
    // Its fingertip ends where the lamp is over the lips (it stops following left of x 500).
    strokeHint({610, 761}, {510, 480});
    lampHeld = true;
    lampSprite->setTexture("light_on.png");
    playVoiceOnce(kLampTap, "tap button.mp3");
}

// ---- Touch moved ------------------------------------------------------------------------------------

void Phase3_Lips1::onTouchesMoved(const std::vector<engine::Touch*>& touches) {
    // dragPencil runs before drawLine, so the move that sets the pencil on the line may already
    // begin to fill it.
    recordTouch(touches);
    dragTissue();
    dragSyringe();
    dragPencil();
    drawLine();
    dragCloth();
    dragLamp();
}

void Phase3_Lips1::dragTissue() {
    if (!tissueHeld) return;
    tissueBox->setTexture("tissueBoxEmpty.png");
    tissueSprite->setPosition(touchPoint + offset(0, 50));
    if (!meets(tissueSprite.get(), targetSprite.get())) return;
    hintLayer->HideRoundHint();
    indicationStep = 1;
    // From here rubTissue has the tissue: later moves no longer drag it and a release no longer
    // puts it back. The step completes in the callback.
    tissueHeld = false;
    rubTissue(*tissueSprite, at(405, 369), 2.0f, [this] { Tissue_use_over(); });
    HideCorHint();
    startWorkSound("tissue rub.mp3", true, 2.0f);
}

void Phase3_Lips1::dragSyringe() {
    if (!syringeHeld) return;
    syringeIcon->setOpacity(0);
    syringeSprite->setPosition(touchPoint + offset(0, 110));
    // The needle's point has its own invisible sprite, 110 right of the finger and 10 above it, so
    // contact counts for the tip and not for the syringe's body.
    needleTip->setPosition(touchPoint + offset(110, 10));
    if (!meets(needleTip.get(), targetSprite.get())) return;
    hintLayer->HideRoundHint();
    hintLayer->RoundHint(at(212, 591).point(), kRoundHintDelay);
    hintLayer->setLocalZOrder(syringeSprite->getLocalZOrder() + 1);
    syringePlaced = true;
    // A release now leaves the syringe standing, since putBackSyringe acts only while it is held;
    // tapSyringe takes over.
    syringeHeld = false;
    syringeSprite->setPosition(at(275, 524).point());
    park(needleTip.get());
    HideCorHint();
}

// Carries the pencil to the target, then fixes it at the line. pencilHeld stays true beside
// pencilOnLine, which ends this method's part, keeps a release from putting the pencil back and
// leaves the rest to drawLine.
void Phase3_Lips1::dragPencil() {
    if (!pencilHeld || pencilOnLine) return;
    pencilIcon->setOpacity(0);
    pencilSprite->setPosition(touchPoint + offset(0, 50));
    if (!meets(pencilSprite.get(), targetSprite.get())) return;
    pencilOnLine = true;
    pencilSprite->setPosition(at(377, 515).point());
    pencilSprite->setRotation(180);
    hintLayer->HideRoundHint();
    // Its fingertip runs past where the line is full (x 447 on the tablet).
    strokeHint({350, 380}, {445, 380});
}

void Phase3_Lips1::drawLine() {
    if (!pencilOnLine || pencilDone) return;
    // The finger must be on the pencil and may not fall behind markX, the furthest x drawn so far,
    // so the line never shrinks when the finger goes back left.
    if (!pencilSprite->boundingBox().containsPoint(touchPoint) || markX > touchPoint.x) return;
    startWorkSound("pencil.mp3", false, 0.2f);
    HideCorHint();
    hintLayer->HideRoundHint();
    markX = touchPoint.x;
    pencilSprite->setPosition({touchPoint.x, 515 * design::sy()});
    // 60 points right of the line's start fill it; 30 on tall phones.
    float percentage = (touchPoint.x - 387 * design::sx()) / 0.6f;
    // With a horizontal scale of 1, x 417 gives (417 − 387) / 0.6 = 50, which this doubles to a
    // full 100.
    if (isIphone5) percentage *= 2;
    lineTimer->setPercentage(percentage);
    if (lineTimer->getPercentage() < 100) return;
    // A full line completes the pencil. pencilDone stops drawLine on later moves, so the flag and
    // the burst below come only once.
    pencilHeld = false;
    pencilDone = true;
    pencilIcon->setOpacity(150);
    park(pencilSprite.get());
    makeAvailable(clothIcon.get());
    hintLayer->HideHint();
    indicationStep = 3;
    indication();
    finishTool(3);
}

void Phase3_Lips1::dragCloth() {
    if (!clothHeld) return;
    clothSprite->setPosition(touchPoint + offset(0, 50));
    clothIcon->setOpacity(0);
    if (!meets(clothSprite.get(), targetSprite.get())) return;
    playEffect("cloth put on face.mp3");
    clothHeld = false;
    hintLayer->HideRoundHint();
    HideCorHint();
    lampReady = true;
    clothIcon->setOpacity(kDimmed);
    // The carried cloth goes away and a different picture, clothOnFace, appears in its place.
    park(clothSprite.get());
    clothOnFace->setPosition(at(386, 603).point());
    lampSprite->setOpacity(255);
    treatment::pulseLamp(*lampSprite);
    finishTool(4);
    indicationStep = kLampStep;
    indication();
    playVoiceOnceAlone(kLampVoice, "DRAG THE LIGHT .mp3");
}

void Phase3_Lips1::dragLamp() {
    if (!lampHeld) return;
    // The shared target leaves the lips for a spot on the left. The lamp opens only after the
    // cloth is on the face, so no shelf tool still needs the old place.
    targetSprite->setPosition(at(146, 431).point());
    lampSprite->stopAllActions();
    // The lamp only moves on the right half, where its arm stands.
    if (touchPoint.x < 500 * design::sx()) return;
    lampGrab->setPosition(touchPoint);
    lampSprite->setPosition(touchPoint);
    lampSprite->setLocalZOrder(300);
    lampSprite->setTexture("light_on.png");
    // The finger counts only from x 500 rightwards while the target is at 146, so contact has to
    // come from the width of the lamp's picture.
    if (!meets(lampSprite.get(), targetSprite.get())) return;
    hintLayer->HideHint();
    lampHeld = false;
    scheduleHandOver("zoom_level", [this] { zoom_level(); });
    // Keeps further touches away while the change of view is pending.
    setTouchEnabled(false);
}

// ---- Touch ended ------------------------------------------------------------------------------------

void Phase3_Lips1::onTouchesEnded(const std::vector<engine::Touch*>& touches) {
    recordTouch(touches);
    logTouchPoint();
    putBackTools();
}

// Each helper checks its own held flag, so a release undoes only a tool that hasn't reached its
// place.
void Phase3_Lips1::putBackTools() {
    putBackLamp();
    putBackTissue();
    putBackSyringe();
    putBackPencil();
    putBackCloth();
}

void Phase3_Lips1::putBackLamp() {
    if (!lampHeld) return;
    hintLayer->HideHint();
    showHand();
    lampSprite->setPosition(at(743, 623).point());
    // lampGrab goes home together with the lamp, or the next grab would be tested where the last
    // drag ended.
    lampGrab->setPosition(at(707, 693).point());
    lampSprite->setTexture("light_off.png");
    lampHeld = false;
}

void Phase3_Lips1::putBackTissue() {
    if (!tissueHeld) return;
    showHand();
    hintLayer->setScalingEffect(tissueBox.get());
    hintLayer->HideRoundHint();
    HideCorHint();
    tissueBox->setTexture("tissueBox.png");
    park(tissueSprite.get());
    tissueHeld = false;
}

void Phase3_Lips1::putBackSyringe() {
    if (!syringeHeld) return;
    showHand();
    hintLayer->setScalingEffect(syringeIcon.get());
    hintLayer->HideRoundHint();
    HideCorHint();
    syringeIcon->setOpacity(255);
    park(syringeSprite.get());
    syringeHeld = false;
}

// A pencil already on the line stays there when the finger lifts, so the line can be finished in
// several strokes; markX and the timer keep the progress.
void Phase3_Lips1::putBackPencil() {
    if (!pencilHeld || pencilOnLine) return;
    hintLayer->setScalingEffect(pencilIcon.get());
    hintLayer->HideRoundHint();
    pencilIcon->setOpacity(255);
    park(pencilSprite.get());
    HideCorHint();
    pencilHeld = false;
    showHand();
}

void Phase3_Lips1::putBackCloth() {
    if (!clothHeld) return;
    hintLayer->setScalingEffect(clothIcon.get());
    hintLayer->HideRoundHint();
    clothIcon->setOpacity(255);
    park(clothSprite.get());
    HideCorHint();
    clothHeld = false;
    showHand();
}

// ---- Scheduled --------------------------------------------------------------------------------------

void Phase3_Lips1::Tissue_use_over() {
    // Step 1 is the syringe's place in kHandPlaces, and the syringe icon is passed to
    // putAwayTissue as the next tool.
    indicationStep = 1;
    indication();
    putAwayTissue(*tissueSprite, *tissueBox, "tissueBoxEmpty.png", kDimmed, *syringeIcon);
    finishTool(1);
}

// The step is not complete here: flag 2 and the move on to the pencil wait until emptySyringe
// calls syringe_use_over.
void Phase3_Lips1::syringe() {
    patient->Sleeping_Expression();
    playEffect("injection.mp3");
    emptySyringe(*syringeSprite, "syringe_%d.png", [this] { syringe_use_over(); });
}

void Phase3_Lips1::syringe_use_over() {
    playVoiceOnceAlone(kPainfulVoice, "IT'S PAINFUL .mp3");
    indicationStep = 2;
    indication();
    putAwaySyringe(*syringeSprite, *syringeIcon, kDimmed, *pencilIcon);
    finishTool(2);
}

// Common end of the four shelf tools, with flags 1 to 4 in their order of use. The lamp sets no
// flag here.
void Phase3_Lips1::finishTool(int flag) {
    setToolFlag(flag);
    completionBurst(kBurst.point(), 0);
}

// Only the lamp step gets a rotation; the empty optional means that this view asks for none at the
// shelf icons.
std::optional<float> Phase3_Lips1::handRotationAt(int step) const {
    if (step == kLampStep) return kLampHandRotation;
    return std::nullopt;
}

void Phase3_Lips1::zoom_level() {
    goToNextView();
}
