/*
 * Plays a nose treatment in which a needle, a cream, a cotton piece and band-aids are dragged from
 * a shelf to the face. A touch picks up a tool, and each move goes to the handler that activeTool
 * selects, which moves the tool and tests whether it has reached its target. For the first three
 * tools this leads to CompleteTool; the first band-aid sends the player back for another, and the
 * second schedules the end of the game. stitchCount and bandAidCount hold the progress inside
 * their steps, and kBusy in activeTool detaches a tool from the finger.
 */
#include "scenes/Phase4_Nose4.h"

#include "engine/actions/Actions.h"
#include "engine/render/ProgressActions.h"
#include "scenes/framework/BarTimer.h"
#include "scenes/framework/Layout.h"

#include <algorithm>

using engine::Vec2;
using treatment::at;
using treatment::atI5;
using treatment::Place;
using treatment::placeSprite;

namespace {

constexpr Place kFace = at(384, 514); // patient, scar, cream, cotton cover
// Top to bottom: the needle goes down the cut one point per stitch.
constexpr Place kStitchPoints[Phase4_Nose4::kStitchCount] = {at(405, 570), at(405, 530), at(405, 490),
                                                             at(405, 450), at(405, 410)};
constexpr Place kCreamHint = at(375, 619);
constexpr Place kCreamPoint = at(249, 425); // the tube's box must hold it: its nozzle is then on the nose
constexpr Place kCottonHint = at(388, 509);
constexpr Place kIndicationPlaces[] = {atI5(89, 350), atI5(298, 350), atI5(481, 350), atI5(650, 350)};

const treatment::ShelfRow kShelf[] = {
    {"needleThread1.png", atI5(103, 170), "needleThread3.png", at(123, 170)},
    {"ointment.png", atI5(260, 180), "ointment.png", at(373, 180)},
    {"4nose_tool_icon.png", atI5(454, 172), "nose.png", at(634, 172)},
    {"Bandaids-box.png", atI5(644, 172), "Bandaids2.png", at(634, 172)},
};
// These numbers start at 1 while toolIcons, toolSprites and completedTool count from 0, so the
// code subtracts 1: the cotton piece is tool 3 at index 2.
constexpr int kNeedle = 1, kCream = 2, kCotton = 3, kBandAid = 4; // tool numbers

const char* const kVoices[] = {"STITCH THE SCAR .mp3", "APPLY THE CREAM.mp3",
                               "cover it with the cotton piece .mp3", "PUT ON THE BANDADES.mp3"};

// The scar closes a little with each of the first three stitches.
const char* const kScarAfterStitch[] = {"nose_problem3.png", "nose_problem2.png", "nose_problem1.png"};

} // namespace

bool Phase4_Nose4::init() {
    if (!startUp()) return false;
    setIndicationPlaces(kIndicationPlaces);
    auto background = placeSprite(*this, "background_ipad.png", at(384, 512), 1);
    if (isIphone5) background->setScaleY(1.2f * design::sy());
    CreateHint();
    buildLayout();
    CreateTool();
    createHand();
    startSqueeze();
    return true;
}

void Phase4_Nose4::buildLayout() {
    const float sx = design::sx(), sy = design::sy();
    placeSprite(*this, treatment::patientPicture("p4characters%d.png"), kFace, 1);
    placeSprite(*this, treatment::patientPicture("p4eye-close%d.png"), at(364, 718), 1);
    placeSprite(*this, "tawal_ipad.png", kFace, 1)->setScaleY(1.2f * sy);
    placeSprite(*this, "shalf.png", atI5(385, 90), 1);
    scar = placeSprite(*this, "nose_problem4.png", kFace, 1);
    for (int i = 0; i < kStitchCount; ++i) {
        auto mark = placeSprite(*this, "skq.png", kStitchPoints[i], 1);
        mark->setPosition(mark->getPosition() + Vec2{-25 * sx, 30 * sy});
        mark->setVisible(false);
        stitchMarks[static_cast<size_t>(i)] = mark;
    }

    // Spreads from the top.
    creamTimer = treatment::addBarTimer(*this, {"nose_cream.png", kFace, 1, {1, 1}, {0, 1}, {0, 1}});

    cottonCover = placeSprite(*this, "nose.png", kFace, 1);
    cottonCover->setVisible(false);
}

void Phase4_Nose4::CreateTool() {
    addShelfIcons(kShelf, 1);
    // bandAidCount indexes this array, so the spot at 469 is covered first and the one at 546
    // second. While hidden, the targets still supply the positions for the hint and the hit test.
    bandAidTargets[0] = placeSprite(*this, "Bandaids2.png", at(378, 469), 1);
    bandAidTargets[1] = placeSprite(*this, "Bandaids1.png", at(379, 546), 1);
    for (const auto& target : bandAidTargets)
        target->setVisible(false);
    // The band-aid that pokes out of the box, in the box's own space.
    bandAidInBox = engine::Sprite::create("Bandaids02.png");
    bandAidInBox->setPosition({137, 120});
    // As a child of the icon it moves and scales with the box, yet StartTool can hide it alone
    // while the box stays.
    toolIcons[kBandAid - 1]->addChild(bandAidInBox, 1);
    addToolSprites(kShelf, 1);
    // With the anchor at the lower left corner the tube extends up and to the right of the finger,
    // and creamMoved puts that corner, not the centre, on kCreamPoint.
    toolSprites[kCream - 1]->setAnchorPoint({0, 0});
    startShelf();
    popInIcons();
}

void Phase4_Nose4::ShowHint() {
    Vec2 point;
    switch (activeTool) {
    case kNeedle:
        point = kStitchPoints[0].point();
        break;
    case kCream:
        point = kCreamHint.point();
        break;
    case kCotton:
        point = kCottonHint.point();
        break;
    case kBandAid:
        // Clamped because bandAidCount reaches 2 after the last band-aid: counts 0 and 1 pick
        // targets 0 and 1, and 2 stays at index 1 instead of running past the array.
        point = bandAidTargets[static_cast<size_t>(std::min(bandAidCount, kBandAidCount - 1))]->getPosition();
        break;
    default:
        return;
    }
    hintLayer->RoundHint(point, 0);
}

// The needle's spool and the band-aid box stay on the shelf while their tool is out.
void Phase4_Nose4::StartTool() {
    // The base class goes first, so the visibility, texture and pulse set below have the last
    // word.
    IndexedToolScene::StartTool();
    engine::Sprite* icon = toolIcons[static_cast<size_t>(activeTool - 1)].get();
    if (activeTool == kNeedle) {
        icon->setVisible(true);
        icon->setTexture("needleThread2.png");
        hintLayer->StopScalingEffect(icon);
    } else if (activeTool == kBandAid) {
        icon->setVisible(true);
        bandAidInBox->setVisible(false);
        hintLayer->StopScalingEffect(icon);
    }
}

void Phase4_Nose4::EndTool() {
    // Read before the base call, so the choice below does not depend on what that call leaves in
    // activeTool.
    const int tool = activeTool;
    IndexedToolScene::EndTool();
    if (tool == kNeedle) {
        toolIcons[0]->setTexture("needleThread1.png");
        hintLayer->setScalingEffect(toolIcons[0].get());
    } else if (tool == kBandAid) {
        bandAidInBox->setVisible(true);
        hintLayer->setScalingEffect(toolIcons[kBandAid - 1].get());
    }
}

// Closes the finished step and moves the scene on. The needle and cotton steps call indication()
// themselves; the cream ends 1.5 seconds after contact, so creamMoved leaves creamPending set and
// the hand moves here. Clearing the flag keeps a later completion, such as the cotton's, from
// setting the step back to 2.
void Phase4_Nose4::CompleteTool() {
    closeCompletedTool();
    if (creamPending) {
        creamPending = false;
        indicationStep = 2;
        indication();
    }
    advance();
}

// ---- Touches -------------------------------------------------------------------------------------

void Phase4_Nose4::xtTouchesBegan(const XTTouchSet& touches) {
    recordTouch(touches);
    // kBusy is shared with the cream and the last band-aid; the test on stitchCount below keeps a
    // tap in those steps from starting a sixth stitch.
    engine::Sprite* needle = toolSprites[kNeedle - 1].get();
    // A tap while the needle still turns does nothing, so the count never runs ahead of the marks.
    if (activeTool == kBusy && stitchCount < kStitchCount && needle->getNumberOfRunningActions() == 0 &&
        needle->boundingBox().containsPoint(touchPoint)) {
        Stiche();
        hintLayer->HideHint();
        playEffect("stitch down.mp3");
    }
    pickUpTool({kVoices, true, false, {}});
}

void Phase4_Nose4::xtTouchesMoved(const XTTouchSet& touches) {
    recordTouch(touches);
    switch (activeTool) {
    case kNeedle:
        needleMoved();
        break;
    case kCream:
        creamMoved();
        break;
    case kCotton:
        cottonMoved();
        break;
    case kBandAid:
        bandAidMoved();
        break;
    default:
        break;
    }
}

// ---- Tools ---------------------------------------------------------------------------------------

void Phase4_Nose4::needleMoved() {
    engine::Sprite* needle = toolSprites[kNeedle - 1].get();
    needle->setPosition(touchPoint + Vec2{0, 50 * design::sy()});
    const Vec2 first = kStitchPoints[0].point();
    // Dragging places the needle once, before the first stitch; from then on the taps in
    // xtTouchesBegan do the work.
    if (stitchCount != 0 || !needle->boundingBox().containsPoint(first)) return;
    playEffect("stick place.mp3");
    needle->setPosition(first);
    hintLayer->HideRoundHint();
    blinkBesideStitch(kStitchPoints, 0);
    activeTool = kBusy; // the needle stays on the face; each tap makes one stitch
}

void Phase4_Nose4::Stiche() {
    stitch(*toolSprites[kNeedle - 1], kStitchPoints, stitchCount, {1}, [this] { StichComplete(); });
}

// Needs a count that already includes the new stitch, from 1 to 5. With a count of 2 it blinks
// beside point 2, the third stitch, shows mark 1 and gives the scar picture 1, nose_problem2.png.
// A count of 4 adds a mark but leaves the scar picture as it is.
void Phase4_Nose4::StichComplete() {
    const int c = stitchCount;
    if (c < kStitchCount) blinkBesideStitch(kStitchPoints, c);
    if (c == kStitchCount) {
        indicationStep = 1;
        indication();
        HideCorHint();
        setToolFlag(11);
        hintLayer->HideHint();
        toolSprites[kNeedle - 1]->setVisible(false);
        completedTool = 0;
        CompleteTool();
        completionBurst(scar->getPosition(), 0);
    }
    // Reached for the fifth stitch too, after the tool has been closed, so the last mark still
    // appears.
    stitchMarks[static_cast<size_t>(c - 1)]->setVisible(true);
    if (c <= static_cast<int>(std::size(kScarAfterStitch))) scar->setTexture(kScarAfterStitch[c - 1]);
}

// Carries the tube until its box holds kCreamPoint, then lets the spreading run by itself. The
// tube's slide, the filling bar, the end of the hint and the call to CompleteTool share the same
// 1.5 seconds, so a change to one has to be made to the others.
void Phase4_Nose4::creamMoved() {
    engine::Sprite* tube = toolSprites[kCream - 1].get();
    tube->setPosition(touchPoint);
    if (!tube->boundingBox().containsPoint(kCreamPoint.point())) return;
    creamPending = true;
    boardLayer->Board_Tool_Complete_Action(); // the cream ticks the board but sets no flag
    playEffect("ointment.mp3");
    completionBurst(kFace.point(), 1.5f);
    scheduleOnce(
        "HideCorHint", [this](float) { HideCorHint(); }, 1.5f);
    hintLayer->HideRoundHint();
    tube->setPosition(kCreamPoint.point());
    tube->runAction(engine::MoveBy::create(1.5f, {0, -200 * design::sy()}));
    creamTimer->runAction(engine::ProgressFromTo::create(1.5f, 0, 100));
    // Without this the next move would meet the target again and restart the spreading.
    activeTool = kBusy;
    completedTool = kCream - 1;
    scheduleCompleteTool(1.5f);
}

void Phase4_Nose4::cottonMoved() {
    toolSprites[kCotton - 1]->setPosition(touchPoint);
    // The cover is still hidden, but its box marks the target, and it is the finger, not the
    // dragged cotton, that must enter it.
    if (!cottonCover->boundingBox().containsPoint(touchPoint)) return;
    setToolFlag(12);
    playEffect("cloth put on face.mp3");
    completionBurst(kFace.point(), 0);
    HideCorHint();
    hintLayer->HideRoundHint();
    cottonCover->setVisible(true);
    completedTool = kCotton - 1;
    CompleteTool();
    indicationStep = 3;
    indication();
}

void Phase4_Nose4::bandAidMoved() {
    engine::Sprite* bandAid = toolSprites[kBandAid - 1].get();
    bandAid->setPosition(touchPoint);
    // Guards the index below: after two band-aids the count is 2, one past the last target.
    if (bandAidCount >= kBandAidCount) return;
    engine::Sprite* target = bandAidTargets[static_cast<size_t>(bandAidCount)].get();
    if (!bandAid->boundingBox().containsPoint(target->getPosition())) return;
    setToolFlag(13);
    playEffect("bandage.mp3");
    HideCorHint();
    target->setVisible(true);
    hintLayer->HideRoundHint();
    completionBurst(target->getPosition(), 0);
    bandAidCount += 1;
    if (bandAidCount == 1) {
        // Has to run while activeTool is still kBandAid, since that is how EndTool knows to show
        // the band-aid in the box again. The pictures are then changed to match the second target.
        EndTool(); // the player fetches the second band-aid from the box
        bandAidInBox->setTexture("Bandaids01.png");
        bandAid->setTexture("Bandaids1.png");
        return;
    }
    playEffect("WOW MY NOSE IS MUCH BETTER NOW.mp3");
    scheduleHandOver("ViewComplete", [this] { ViewComplete(); });
    bandAid->setVisible(false);
    // Keeps further moves away from this handler while the hand-over to ViewComplete is pending.
    activeTool = kBusy;
    completedTool = kBandAid - 1;
    hintLayer->StopScalingEffect(toolIcons[kBandAid - 1].get());
}

void Phase4_Nose4::ViewComplete() {
    endGame();
}
