/*
 * Runs one treatment view: the needle is dragged from the shelf to the wound, tapped there for
 * four stitches, then the tape is dragged over the result. step, needleHeld, tapeHeld and
 * stitchCount decide what a touch means, and an icon's rotation decides whether it can be picked
 * up. Reaching the target clears the held flag, so lifting the finger later leaves the item there;
 * lifting it earlier sends the item back. The fourth stitch unlocks the tape, and placing the tape
 * turns touches off and schedules level_complete().
 */
#include "scenes/PS_File_2.h"

#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "scenes/framework/Layout.h"

#include <algorithm>
#include <iterator>

using engine::Vec2;
using treatment::at;
using treatment::atI5;
using treatment::offset;
using treatment::placeSprite;

namespace {

constexpr uint8_t kLocked = 100;
// A rotation of 360 looks like 0 but keeps an icon shut.
constexpr float kOpen = 0, kShut = 360;

// Right to left along the cut.
constexpr treatment::Place kStitchPoints[] = {at(443, 425), at(423, 425), at(403, 425), at(383, 425),
                                              at(363, 425)};
constexpr treatment::Place kTapeHome = atI5(475, 96);
constexpr treatment::Place kBurst = at(380, 426);

// indication(): at the needle, then at the tape.
constexpr treatment::Place kHandPlaces[] = {atI5(263, 247), atI5(480, 200)};

// How the wound, needle and cream look once a stitch is done; row c - 1 belongs to stitch c.
struct StitchLook {
    const char* wound;
    bool needleFlipped;
    float creamScaleY; // times sy
};
// After stitch 1, 2, 3 and 4.
constexpr StitchLook kStitchLooks[PS_File_2::kStitches] = {{"injury2.png", true, 0.8f},
                                                           {"injury3.png", false, 0.6f},
                                                           {"injury4.png", true, 0.4f},
                                                           {"injury5.png", false, 0}};

} // namespace

bool PS_File_2::init() {
    if (!startUp()) return false;
    tapeArea = treatment::area(393, 423, 50, 50);
    addBackground();
    CreateTool();
    CreateHint();
    hintLayer->setScalingEffect(needleIcon.get());
    popInInTurn({needleIcon.get(), tapeIcon.get()});
    createHand();
    setIndicationPlaces(kHandPlaces);
    startSqueeze();
    return true;
}

// Counts from 1 and clamps, so a number out of range still gives a point: in design coordinates 0
// gives the first, (443, 425), 3 gives (403, 425) and 9 the fifth, (363, 425).
Vec2 PS_File_2::stitchPoint(int n) const {
    const int last = static_cast<int>(std::size(kStitchPoints));
    return kStitchPoints[static_cast<size_t>(std::clamp(n, 1, last) - 1)].point();
}

void PS_File_2::addBackground() {
    if (isIphone5) {
        auto background = engine::Sprite::create("background_iphone5.png");
        background->setPosition(at(384, 512).point());
        addChild(background, 1);
        auto patientPhoto = engine::Sprite::create(treatment::patientPicture("face%d.png"));
        patientPhoto->setPosition(at(384, 512).point());
        addChild(patientPhoto, 1);
    } else {
        placeSprite(*this, "background_ipad.png", at(384, 512), 1);
        placeSprite(*this, treatment::patientPicture("character %d.png"), at(384, 512), 1);
    }
    auto mask = placeSprite(*this, "surgery_mask_ipad.png", at(383, 535), 1);
    mask->setScaleY(1.2f * design::sy());
}

void PS_File_2::CreateTool() {
    placeSprite(*this, "shalf.png", atI5(383, 90), 1);
    needleIcon = placeSprite(*this, "needleThread2.png", atI5(267, 117), 1);
    needleIcon->setRotation(kOpen);
    tapeIcon = placeSprite(*this, "injury_tap.png", kTapeHome, 12);
    tapeIcon->setOpacity(kLocked);
    // Shut from the start, so a touch on the tape does nothing until StichComplete() opens it.
    tapeIcon->setRotation(kShut);
    lips = placeSprite(*this, "lips_3.png", at(362, 514), 1);
    wound = placeSprite(*this, "injury1.png", at(365, 425), 1);
    needle = placeSprite(*this, "needleThread3.png", at(267, 117), 1);
    needle->setVisible(false);
    cream = placeSprite(*this, "injury_cream.png", at(364, 425), 1);
}

// The step is tested before the tape, so 6 wins while step is 1 or 100 even with the tape held;
// pickUpTape() therefore changes step before it calls ShowCorHint().
int PS_File_2::stepHintNumber() const {
    if (step == kNeedleInHand || step == kStitching) return 6;
    if (tapeHeld) return 7;
    return 0;
}

// ---- Touch began ------------------------------------------------------------------------------------

void PS_File_2::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    recordTouch(touches);
    pickUpNeedle();
    // A tap makes a stitch only when no action runs on the needle, so quick taps during a swing
    // are dropped instead of starting a second one. The touch that picks the needle up cannot also
    // stitch, since pickUpNeedle() sets step to kNeedleInHand.
    if (needle->boundingBox().containsPoint(touchPoint) && needle->getNumberOfRunningActions() == 0 &&
        step == kStitching)
        Stiche();
    pickUpTape();
}

void PS_File_2::pickUpNeedle() {
    if (needleHeld || !iconTakesUnrotated(needleIcon.get())) return;
    playVoiceOnceAlone(kNeedleVoice, "TAKE THE STITCHES .mp3");
    hideHand();
    step = kNeedleInHand;
    hintLayer->RoundHint(stitchPoint(1), 0);
    hintLayer->StopScalingEffect(needleIcon.get());
    ShowCorHint();
    needle->setVisible(true);
    needle->setPosition(touchPoint);
    needleHeld = true;
    playTapButton();
}

void PS_File_2::pickUpTape() {
    if (!iconTakesUnrotated(tapeIcon.get())) return;
    playVoiceOnceAlone(kTapeVoice, "PUT ON THE BANDADE .mp3");
    hideHand();
    HideCorHint();
    step = kTapeInHand;
    tapeHeld = true;
    ShowCorHint();
    hintLayer->StopScalingEffect(tapeIcon.get());
    playTapButton();
    hintLayer->RoundHint(at(382, 420).point(), 0);
}

// ---- Touch moved ------------------------------------------------------------------------------------

void PS_File_2::onTouchesMoved(const std::vector<engine::Touch*>& touches) {
    recordTouch(touches);
    dragTape();
    dragNeedle();
}

void PS_File_2::dragTape() {
    if (!tapeHeld) return;
    // The tape is held 50 design points above the finger and its own box is what has to touch the
    // target, so the finger may still be below the wound when the tape lands.
    tapeIcon->setPosition(touchPoint + offset(0, 50));
    if (tapeIcon->boundingBox().intersectsRect(tapeArea)) placeTape();
}

void PS_File_2::placeTape() {
    tapeIcon->setPosition(at(372, 420).point());
    // Cleared here so that onTouchesEnded() does not carry the tape back to the shelf.
    tapeHeld = false;
    HideCorHint();
    tapeIcon->setRotation(kShut);
    hintLayer->StopScalingEffect(tapeIcon.get());
    hintLayer->HideRoundHint();
    playEffect("bandage.mp3");
    setTouchEnabled(false);
    setToolFlag(9);
    completionBurst(kBurst.point(), 0.2f);
    scheduleHandOver("level_complete", [this] { level_complete(); });
    playEffect(engine::randomInt(0, 1) == 0 ? "WOW MY LIPS LOOKS AWESOME NOW .mp3"
                                            : "WOW THIS LOOKS AWESOME .mp3");
}

void PS_File_2::dragNeedle() {
    // step alone is not enough: StichComplete() sets it back to kNeedleInHand after the last
    // stitch, when nothing is held.
    if (step != kNeedleInHand || !needleHeld) return;
    needle->setPosition(touchPoint + offset(0, 10));
    if (!meets(needle.get(), wound.get()) || stitchCount != 0) return;
    // From here the needle belongs to the wound: with the flag clear, lifting the finger does not
    // park it, and the shut icon gives out no second one.
    needleHeld = false;
    needleIcon->setRotation(kShut);
    needle->setPosition(stitchPoint(1));
    step = kStitching;
    hintLayer->HideRoundHint();
    blinkBesideStitch(kStitchPoints, 0);
}

// ---- Touch ended ------------------------------------------------------------------------------------

void PS_File_2::onTouchesEnded(const std::vector<engine::Touch*>& touches) {
    recordTouch(touches);
    logTouchPoint();
    if (needleHeld) {
        showHand();
        needleHeld = false;
        hintLayer->HideRoundHint();
        hintLayer->setScalingEffect(needleIcon.get());
        HideCorHint();
        park(needle.get());
    }
    if (tapeHeld) {
        showHand();
        tapeHeld = false;
        HideCorHint();
        tapeIcon->setPosition(kTapeHome.point());
        hintLayer->setScalingEffect(tapeIcon.get());
        hintLayer->HideRoundHint();
    }
}

// ---- Stitches ---------------------------------------------------------------------------------------

void PS_File_2::Stiche() {
    // The cream has the same z order of 1 that the needle started with, so the needle is raised to
    // 2 to be drawn over it.
    needle->setLocalZOrder(cream->getLocalZOrder() + 1);
    playEffect("stitch down.mp3");
    // The needle swings one way on odd stitches and the other way on even ones.
    stitch(*needle, kStitchPoints, stitchCount, {0.5f, true}, [this] { StichComplete(); });
}

// Runs when a swing has ended and works from stitchCount. After stitch 2, for example, row 1 gives
// injury3.png, an unflipped needle and cream at 0.6 of sy; after stitch 4 the cream's height is 0.
void PS_File_2::StichComplete() {
    const int c = stitchCount;
    blinkBesideStitch(kStitchPoints, c);
    if (c == kStitches) {
        // Leaving kStitching stops further taps from stitching, which keeps the count at four.
        step = kNeedleInHand;
        indicationStep = 1;
        indication();
        needle->setVisible(false);
        needleIcon->setOpacity(kLocked);
        makeAvailable(tapeIcon.get());
        tapeIcon->setRotation(kOpen);
        hintLayer->HideHint();
        HideCorHint();
        setToolFlag(8);
        completionBurst(kBurst.point(), 0.2f);
    }
    if (c >= 1 && c <= kStitches) {
        const StitchLook& look = kStitchLooks[static_cast<size_t>(c - 1)];
        wound->setTexture(look.wound);
        needle->setFlippedY(look.needleFlipped);
        cream->setScaleY(look.creamScaleY * design::sy());
    }
    if (c == kStitches) tapeIcon->setOpacity(225);
}

// ---- End of the phase -------------------------------------------------------------------------------

void PS_File_2::level_complete() {
    phaseCompleteBurst(at(384, 512).point(), 0.2f);
    endPhase();
}
