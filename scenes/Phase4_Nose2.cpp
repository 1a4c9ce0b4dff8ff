/*
 * Runs the scene as a state machine on activeTool: 1 to 4 name the tool in hand, and larger values
 * mark stages in which the knife or the scissor halves stay on the face. Touch began picks a tool
 * or resumes a stage, touch moved passes control to the handler for the current value, and touch
 * ended either pauses the cut or puts the tool back. A handler that reaches its target sets
 * completedTool and calls CompleteTool, which frees the hand and unlocks the next shelf icon. The
 * last half skips that call and waits for a tap, which schedules the change of view.
 */
#include "scenes/Phase4_Nose2.h"

#include "engine/actions/Actions.h"
#include "scenes/framework/BarTimer.h"
#include "scenes/framework/Layout.h"

#include <algorithm>

using engine::Vec2;
using treatment::at;
using treatment::atI5;
using treatment::Place;
using treatment::placeSprite;

namespace {

constexpr Place kNose = at(384, 510); // guide line, clean nose, cut and open cut
constexpr Place kCottonHint = at(384, 512);
constexpr Place kKnifeHint = at(382, 600);
constexpr Vec2 kCutStart{381, 598}; // where the knife tip must arrive (design)
constexpr float kCutLimitY = 464;   // the finger cuts only below this
constexpr Place kIndicationPlaces[] = {atI5(89, 350), atI5(298, 350), atI5(481, 350), atI5(650, 350)};

// Row order is the order of use. Row i is toolIcons[i] and toolSprites[i], is in hand when
// activeTool is i + 1, and also indexes kVoices and kStopAllFirst, so a reordered row means
// changing those arrays, the switches and the fixed indices in the handlers.
const treatment::ShelfRow kShelf[] = {
    {"cotton_use.png", atI5(103, 140), "cotton_use.png", at(123, 170)},
    {"knaif_icon.png", atI5(280, 150), "knaif.png", at(373, 180)},
    {"p4scissor_icon.png", atI5(469, 170), "p4scissor.png", at(634, 172)},
    {"p4scissor_icon.png", atI5(654, 170), "p4scissor.png", at(634, 172)},
};

// First-use lines by tool; the knife's stops the other effects first, and so does the first
// scissor although it has no line.
const char* const kVoices[] = {"WIPE THE NOSE PROPERLY .mp3", "make a cut .mp3", nullptr, nullptr};
constexpr bool kStopAllFirst[] = {false, true, true, false};

} // namespace

bool Phase4_Nose2::init() {
    if (!startUp()) return false;
    setIndicationPlaces(kIndicationPlaces);
    buildLayout();
    CreateHint();
    CreateTool();
    createHand();
    startSqueeze();
    return true;
}

void Phase4_Nose2::buildLayout() {
    placeSprite(*this, treatment::patientPicture("p4characters%d.png"), at(384, 514), 1);
    placeSprite(*this, treatment::patientPicture("p4eye-close%d.png"), at(364, 718), 1);
    placeSprite(*this, "tawal_ipad.png", at(384, 514), 1)->setScaleY(1.2f * design::sy());
    placeSprite(*this, "shalf.png", atI5(385, 90), 1);
    guideLine = placeSprite(*this, "p4_line.png", kNose, 1);
    cleanNose = placeSprite(*this, "nose_cotton.png", kNose, 1);
    // Starts fully transparent; cottonMoved uses this opacity as its progress counter.
    cleanNose->setOpacity(0);

    // Grows down from the top.
    cutTimer = treatment::addBarTimer(*this, {"nose_problem2.png", kNose, 1, {1.2f, 1}, {1, 1}, {0, 1}});

    openCut = placeSprite(*this, "nose_problem4.png", kNose, 1);
    openCut->setVisible(false);
}

// Besides the shelf, this adds sprites that work while hidden: the bounding boxes of leftScissor
// and rightScissor are the drop targets for tools 3 and 4, and the box of knifeTip stands for the
// blade's point. The icons must exist before startShelf and popInIcons.
void Phase4_Nose2::CreateTool() {
    addShelfIcons(kShelf, 1);
    leftScissor = placeSprite(*this, "p4scissor.png", at(240, 491), 1);
    leftScissor->setRotation(90);
    leftScissor->setVisible(false);
    rightScissor = placeSprite(*this, "p4scissor.png", at(526, 526), 1);
    rightScissor->setRotation(-90);
    rightScissor->setVisible(false);
    addToolSprites(kShelf, 1);
    toolSprites[1]->setRotation(25);
    toolSprites[1]->setAnchorPoint({0, 0}); // the finger holds the handle's end
    knifeTip = placeSprite(*this, "hidden.png", at(634, 172), 1);
    knifeTip->setScale(design::s());
    knifeTip->setVisible(false);
    startShelf();
    popInIcons();
}

// Both scissor hints read the position of the hidden half, so they follow it if the layout moves.
// Stages above 4 get no round hint from here.
void Phase4_Nose2::ShowHint() {
    Vec2 point;
    switch (activeTool) {
    case 1:
        point = kCottonHint.point();
        break;
    case 2:
        point = kKnifeHint.point();
        break;
    case 3:
        point = leftScissor->getPosition();
        break;
    case 4:
        point = rightScissor->getPosition();
        break;
    default:
        return;
    }
    hintLayer->RoundHint(point, 0);
}

void Phase4_Nose2::startCutHint() {
    // The hand shows the blade's way down the nose, to where the cut is whole (the tip at y 397).
    strokeHint({411, 598}, {411, 345});
}

// ---- Touches -------------------------------------------------------------------------------------

void Phase4_Nose2::xtTouchesBegan(const XTTouchSet& touches) {
    recordTouch(touches);
    if (activeTool == kRightSet && rightScissor->boundingBox().containsPoint(touchPoint)) {
        completionBurst(cutTimer->getPosition(), 0);
        hintLayer->HideHint();
        // Leaving kRightSet at once makes this branch run a single time, so a second tap neither
        // spreads the halves further nor schedules another hand-over.
        activeTool = kStretched;
        const float sx = design::sx();
        leftScissor->setPositionX(leftScissor->getPositionX() - 5 * sx);
        rightScissor->setPositionX(rightScissor->getPositionX() + 5 * sx);
        playEffect("tong stretch.mp3");
        openCut->setVisible(true);
        scheduleHandOver("ViewComplete", [this] { ViewComplete(); });
    }
    if (activeTool == kCutPaused && toolSprites[1]->boundingBox().containsPoint(touchPoint))
        activeTool = kCutting;
    // The third value lets the shelf icon be tested even when activeTool is not 0, as in
    // kCutPaused.
    pickUpTool({kVoices, false, true, kStopAllFirst});
}

void Phase4_Nose2::xtTouchesMoved(const XTTouchSet& touches) {
    recordTouch(touches);
    switch (activeTool) {
    case 1:
        cottonMoved();
        break;
    case 2:
        knifeApproaching();
        break;
    case kCutting:
        knifeCutting();
        break;
    case 3:
        leftScissorMoved();
        break;
    case 4:
        rightScissorMoved();
        break;
    default:
        break;
    }
}

// putBackTool acts on values 1 to 4 only, so a cut in progress needs its own branch, while
// kRightSet and kStretched pass through it unchanged. A knife lifted before it reaches the line is
// still tool 2 and goes back.
void Phase4_Nose2::xtTouchesEnded(const XTTouchSet& touches) {
    recordTouch(touches);
    if (activeTool == kCutting) {
        activeTool = kCutPaused; // the knife stays; touching it resumes the cut
        startCutHint();
    } else {
        putBackTool();
    }
    logTouchPoint();
}

// ---- Tools ---------------------------------------------------------------------------------------

void Phase4_Nose2::cottonMoved() {
    engine::Sprite* cotton = toolSprites[0].get();
    cotton->setPosition(touchPoint + Vec2{0, 60 * design::sy()});
    if (!meets(cotton, guideLine.get())) return;
    hintLayer->HideRoundHint();
    // The opacity rises 0, 3, 6 and so on; after 80 moves it is 240 and the next move finishes the
    // wipe. The sum therefore never passes 240 and cannot wrap the 8-bit value.
    if (cleanNose->getOpacity() > 239) {
        indicationStep = 1;
        indication();
        HideCorHint();
        setToolFlag(5);
        completionBurst(cleanNose->getPosition(), 0);
        cleanNose->setOpacity(255);
        completedTool = 0;
        CompleteTool();
        return;
    }
    // Only the number of moves over the line counts: 81 of them make it clean.
    cleanNose->setOpacity(static_cast<uint8_t>(cleanNose->getOpacity() + 3));
    startWorkSound("cotton rub.mp3", false, 0.5f);
}

// The finger holds the handle, so contact is tested with knifeTip, kept 150 across and 280 up in
// design units. On contact both sprites snap to the line, and kCutting sends later moves to
// knifeCutting.
void Phase4_Nose2::knifeApproaching() {
    const float sx = design::sx(), sy = design::sy();
    engine::Sprite* knife = toolSprites[1].get();
    knife->setPosition(touchPoint);
    knifeTip->setPosition(touchPoint + Vec2{150 * sx, 280 * sy});
    if (!knifeTip->boundingBox().containsPoint({kCutStart.x * sx, kCutStart.y * sy})) return;
    hintLayer->HideRoundHint();
    knifeTip->setPosition(at(401, 598).point());
    knife->setPosition({248 * sx - 10, touchPoint.y + 10 * sy});
    // A knife taken again after a pause goes on from its cut: it never goes back.
    treatment::growBar(*cutTimer, 1);
    startCutHint();
    activeTool = kCutting;
}

// Turns the finger's height into a percentage of the cut. With sy = 1 the formula is (337 - y) /
// 2.2: a finger at y 227 gives 50, and y 117 gives 100. Between 337 and 464 the result is
// negative, which growBar ignores, so moving back up never closes the cut.
void Phase4_Nose2::knifeCutting() {
    const float sx = design::sx(), sy = design::sy();
    if (touchPoint.y >= kCutLimitY * sy) return;
    startWorkSound("knife cut.mp3", false, 0.2f);
    hintLayer->HideHint();
    hintLayer->HideRoundHint();
    // The blade stays on the line and follows the finger only vertically.
    toolSprites[1]->setPosition({248 * sx - 10, touchPoint.y + 10 * sy});
    knifeTip->setPosition({398 * sx, touchPoint.y + 280 * sy});
    float cut = (617 * sy - (touchPoint.y + 280 * sy)) / 2.2f;
    // Phones need half the travel in screen points: 110 instead of 220 for a full cut.
    if (isIphone || isIphone5) cut *= 2;
    treatment::growBar(*cutTimer, cut);
    if (cutTimer->getPercentage() < 100) return;
    indicationStep = 2;
    indication();
    HideCorHint();
    setToolFlag(6);
    completionBurst(cleanNose->getPosition(), 0);
    completedTool = 1;
    CompleteTool();
}

// The finger, not the dragged sprite, must enter the hidden half's box. CompleteTool shows the
// finished tool's icon again, so the icon has to be hidden after that call as well.
void Phase4_Nose2::leftScissorMoved() {
    toolSprites[2]->setPosition(touchPoint);
    if (!leftScissor->boundingBox().containsPoint(touchPoint)) return;
    playEffect("tap.mp3");
    completionBurst(leftScissor->getPosition(), 0);
    hintLayer->HideRoundHint();
    HideCorHint();
    toolSprites[2]->setVisible(false);
    toolIcons[2]->setVisible(false);
    completedTool = 2;
    CompleteTool();
    leftScissor->setVisible(true);
    toolIcons[2]->setVisible(false); // the half is on the cut now; its icon stays away
    indicationStep = 3;
    indication();
}

// Since CompleteTool is not called, nextTool stays at 3 and completedTool at 2. Stage kRightSet is
// what arms the tap in xtTouchesBegan, and it keeps further moves from running this handler again.
void Phase4_Nose2::rightScissorMoved() {
    toolSprites[3]->setPosition(touchPoint);
    if (!rightScissor->boundingBox().containsPoint(touchPoint)) return;
    playEffect("bone fix.mp3");
    completionBurst(rightScissor->getPosition(), 0);
    hintLayer->HideRoundHint();
    HideCorHint();
    toolSprites[3]->setVisible(false);
    toolIcons[3]->setVisible(false);
    activeTool = kRightSet; // no CompleteTool: the hand stays hidden, the blink hint guides the tap
    rightScissor->setVisible(true);
    hintLayer->BlinkHint(rightScissor->getPosition() - Vec2{0, 30 * design::sy()});
    setToolFlag(7);
    playEffect("WIDEN THE SCAR .mp3");
}

void Phase4_Nose2::ViewComplete() {
    goToNextView();
}
