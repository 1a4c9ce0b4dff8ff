/*
 * Plays the bone repair on an X-ray in three steps, each driven by dragging a shelf tool until its
 * box covers a fixed point. The tweezers only arm an arrow; the tap on it, caught in boneTap,
 * straightens the bone. That tap and the ointment each schedule CompleteTool a second later, so
 * their animations can play before the next tool is offered. The support skips CompleteTool and
 * schedules the next view directly. The arrow's tag and activeTool together keep each step from
 * running twice.
 */
#include "scenes/Phase4_Nose3.h"

#include "engine/actions/Actions.h"
#include "engine/render/ProgressActions.h"
#include "scenes/framework/BarTimer.h"
#include "scenes/framework/Layout.h"

using engine::Vec2;
using treatment::at;
using treatment::atI5;
using treatment::Place;
using treatment::placeSprite;

namespace {

constexpr Place kBonePoint = at(406, 531);    // where the tweezers take the bone
constexpr Place kCrackPoint = at(390, 640);   // where the ointment and the support go
constexpr Place kOintmentHint = at(390, 680); // 40 above the point that must be reached
constexpr Place kBoneBurst = at(450, 490);
constexpr Place kArrowBlink = at(550, 490); // beside the arrows
constexpr Place kIndicationPlaces[] = {atI5(89, 300), atI5(372, 300), atI5(638, 300)};

const treatment::ShelfRow kShelf[] = {
    {"tweezers_icon.png", atI5(123, 130), "tweezers_icon (2).png", at(123, 130)},
    {"ointment_icon.png", atI5(373, 140), "ointment_icon.png", at(373, 140)},
    {"nose_tool_icon.png", atI5(634, 132), "nose_tool.png", at(634, 132)},
};
constexpr size_t kSupport = 2;
constexpr float kSupportScale = 0.3f;

const char* const kVoices[] = {"PLACE THE BONE PERFECTLY .mp3", "APPLY THE ANTISEPTIC SOLUTION .mp3",
                               "PLACE A SUPPORT .mp3"};

} // namespace

bool Phase4_Nose3::init() {
    if (!startUp()) return false;
    setIndicationPlaces(kIndicationPlaces);
    buildLayout();
    CreateTool();
    CreateHint();
    createHand();
    startSqueeze();
    return true;
}

void Phase4_Nose3::buildLayout() {
    if (isIphone5)
        placeSprite(*this, "nose_xrey_iphone5.png", at(384, 512), 1)->setScale(1);
    else
        placeSprite(*this, "nose_xrey_ipad.png", at(384, 512), 1);
    placeSprite(*this, "krack.png", at(422, 701), 1);

    // Spreads from the top.
    ointmentTimer =
        treatment::addBarTimer(*this, {"creamointment.png", at(422, 701), 1, {1, 1}, {0, 1}, {0, 1}});

    bone = placeSprite(*this, "bone.png", at(387, 635), 1);
    bone->setRotation(-10);
    // With the anchor at the middle of the top edge, the bone hangs from (387, 635) and swings
    // about that end when boneTap turns it.
    bone->setAnchorPoint({0.5f, 1});
    // The arrows stand in the bone's own space, unscaled; the down one is the tap target.
    downArrow = engine::Sprite::create("p4down.png");
    downArrow->setPosition({141, 113});
    bone->addChild(downArrow, -1);
    downArrow->setVisible(false);
    downArrow->setTag(kArrowUnarmed);
    upArrow = engine::Sprite::create("p4up.png");
    upArrow->setPosition({141, 100});
    bone->addChild(upArrow, 1);
    upArrow->setVisible(false);

    placeSprite(*this, "shalf.png", atI5(385, 90), 1);
}

void Phase4_Nose3::CreateTool() {
    addShelfIcons(kShelf, 1);
    addToolSprites(kShelf, 1);
    // Anchored at the lower left, the tweezers and the tube extend up and to the right of their
    // position, which decides when their boxes cover the target points.
    toolSprites[0]->setAnchorPoint({0, 0});
    toolSprites[1]->setAnchorPoint({0, 0});
    toolSprites[kSupport]->setScale(kSupportScale * design::sx(), kSupportScale * design::sy());
    startShelf();
    popInIcons();
}

void Phase4_Nose3::ShowHint() {
    const Place places[] = {kBonePoint, kOintmentHint, kCrackPoint};
    // The range check keeps 0 and kToolLocked, which is -1, from indexing outside the three
    // places.
    if (activeTool >= 1 && activeTool <= 3) hintLayer->RoundHint(places[activeTool - 1].point(), 0);
}

void Phase4_Nose3::StartTool() {
    // The base has to run first: it starts the squash that the lines below stop, and a scale set
    // before it would be animated away.
    IndexedToolScene::StartTool();
    // The squash would blow the support up to its picture's full size; it is held at 0.3.
    if (activeTool == static_cast<int>(kSupport) + 1) {
        engine::Sprite* support = toolSprites[kSupport].get();
        support->stopAllActions();
        support->setScale(kSupportScale * design::sx(), kSupportScale * design::sy());
    }
}

// Step 2 of the indication belongs to the moment after the ointment, whose handler leaves
// activeTool at 0. Step 1 was already shown by boneTap at the tap itself, ahead of this delayed
// call.
void Phase4_Nose3::CompleteTool() {
    closeCompletedTool();
    if (activeTool == 0) {
        indicationStep = 2;
        indication();
    }
    advance();
}

// ---- Touches -------------------------------------------------------------------------------------

void Phase4_Nose3::xtTouchesBegan(const XTTouchSet& touches) {
    recordTouch(touches);
    // Goes before the guard because a successful tap schedules CompleteTool, and the guard then
    // stops the same touch from also picking up a tool.
    boneTap();
    // In the second before CompleteTool the used ointment's hidden icon is still nextTool's: a
    // used tool is not taken again.
    if (isScheduled("CompleteTool")) return;
    pickUpTool({kVoices, true, false, {}});
}

// Straightens the bone if the armed arrow was hit, and returns whether it was. The tag goes from
// armed to used, so further taps fail the first test while the arrows are still visible.
bool Phase4_Nose3::boneTap() {
    if (downArrow->getTag() != kArrowArmed) return false;
    // The arrow is a child of the tilted bone, so its box is in the bone's space; the touch is
    // taken through world space into that space before the comparison.
    const Vec2 inBone = bone->convertToNodeSpace(convertToWorldSpace(touchPoint));
    if (!downArrow->boundingBox().containsPoint(inBone)) return false;
    HideCorHint();
    setToolFlag(8);
    playEffect("bone fix.mp3");
    downArrow->setTag(kArrowUsed);
    // The bone starts at -10, so turning by 10 brings it to 0. The arrows hide after the same half
    // second, as the turn ends.
    bone->runAction(engine::RotateBy::create(0.5f, 10)); // ends straight
    completedTool = 0;
    scheduleCompleteTool(1);
    for (engine::Sprite* arrow : {upArrow.get(), downArrow.get()})
        arrow->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), engine::Hide::create()));
    hintLayer->HideHint();
    completionBurst(kBoneBurst.point(), 0.6f);
    indicationStep = 1;
    indication();
    return true;
}

void Phase4_Nose3::xtTouchesMoved(const XTTouchSet& touches) {
    recordTouch(touches);
    // The tool is dragged before the handlers run, since they test the box of the sprite at its
    // new position.
    if (!dragTool()) return;
    switch (activeTool) {
    case 1:
        tweezersMoved();
        break;
    case 2:
        ointmentMoved();
        break;
    case 3:
        supportMoved();
        break;
    default:
        break;
    }
}

// ---- Tools ---------------------------------------------------------------------------------------

void Phase4_Nose3::tweezersMoved() {
    if (!toolSprites[0]->boundingBox().containsPoint(kBonePoint.point())) return;
    playTapButton();
    hintLayer->HideRoundHint();
    downArrow->setTag(kArrowArmed);
    toolSprites[0]->setVisible(false);
    upArrow->setVisible(true);
    downArrow->setVisible(true);
    // With -1 the switch in xtTouchesMoved reaches no handler, so the finger still moving can't
    // arm the arrow again.
    activeTool = kToolLocked;
    hintLayer->BlinkHint(kArrowBlink.point());
}

void Phase4_Nose3::ointmentMoved() {
    engine::Sprite* tube = toolSprites[1].get();
    if (!tube->boundingBox().containsPoint(kCrackPoint.point())) return;
    playEffect("ointment.mp3");
    scheduleOnce(
        "HideCorHint", [this](float) { HideCorHint(); }, 1); // the hint picture stays up for that second
    hintLayer->HideRoundHint();
    tube->setPosition(at(264, 554).point());
    // The tube slides down 100 design units and hides after one second. The spread takes 0.7
    // seconds, so the crack is covered before the tube goes and CompleteTool is due.
    tube->runAction(engine::MoveBy::create(1, {0, -100 * design::sy()}));
    tube->runAction(engine::Sequence::create(engine::DelayTime::create(1), engine::Hide::create()));
    ointmentTimer->runAction(engine::ProgressFromTo::create(0.7f, 0, 100)); // over the crack from the top
    activeTool = 0;
    completedTool = 1;
    scheduleCompleteTool(1);
    completionBurst(kCrackPoint.point(), 1);
    setToolFlag(9);
}

void Phase4_Nose3::supportMoved() {
    engine::Sprite* support = toolSprites[kSupport].get();
    if (!support->boundingBox().containsPoint(kCrackPoint.point())) return;
    playEffect("bandage.mp3");
    HideCorHint();
    hintLayer->HideRoundHint();
    support->setPosition(kCrackPoint.point()); // it stays there
    // Further moves of the same finger now miss this handler, which would otherwise play the sound
    // and schedule the hand-over again.
    activeTool = 0;
    completionBurst(kCrackPoint.point(), 0.1f);
    setToolFlag(10);
    scheduleHandOver("ViewComplete", [this] { ViewComplete(); });
}

void Phase4_Nose3::ViewComplete() {
    goToNextView();
}
