/*
 * Plays a treatment in six steps, one shelf tool for each, numbered k from 1 to 6. A touch picks a
 * tool up and stores its code in activeTool, moves carry the tool and the hit probe through
 * follow() and then the tool's own handler, and lifting the finger puts it back. Progress is kept
 * largely on the sprites: an opacity, a scale or a rotation tells whether a place is still to be
 * treated. Steps 2 to 5 count their places and end in closeStep(), which opens the next icon; the
 * two syringes are instead left at a site and wait for a tap.
 */
#include "scenes/Phase2_Face.h"

#include "scenes/framework/Layout.h"

#include "components/SoundAction.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/render/FrameAnimation.h"

#include <algorithm>

using engine::RefPtr;
using engine::Sprite;
using engine::Vec2;
using treatment::at;
using treatment::atI5;
using treatment::kParked;
using treatment::Place;

namespace {

// ---- Layout --------------------------------------------------------------------------------------

struct IconRow {
    const char* picture;
    Place place;
};
const IconRow kIcons[Phase2_Face::kToolCount] = {
    {"syringe.png", atI5(96, 122)},           {"p2_laser_icon.png", atI5(270, 55)},
    {"p2_ointmentpanel.png", atI5(436, 110)}, {"p2_pimpals_remover_icon.png", atI5(617, 107)},
    {"p2_buds_icon.png", atI5(900, 157)}, // off screen until the shelf changes
    {"syringe.png", atI5(900, 117)},
};
struct ToolRow {
    const char* picture;
    Vec2 anchor;
    int z;
};
const ToolRow kTools[Phase2_Face::kToolCount] = {
    {"syringe_4.png", {0.6f, 0.25f}, 50},         {"p2_laser.png", {0.5f, 0.8f}, 20},
    {"p2_ointmentpanel.png", {0.75f, 0.25f}, 20}, {"p2_pimpals_remover.png", {0.75f, 0.1f}, 20},
    {"p2_bud.png", {0.75f, 0.25f}, 20},           {"syringe_4.png", {0.6f, 0.25f}, 20},
};

constexpr Place kCreamBlobs[2] = {at(291, 748), at(450, 421)};
constexpr Place kSpots[2] = {at(292, 745), at(450, 420)};                 // cream spots under laser spots
constexpr Place kPimples[3] = {at(271, 516), at(492, 548), at(337, 709)}; // and the bud marks
constexpr Place kSwellings[2] = {at(372, 660), at(376, 650)};
constexpr Place kForehead = at(381, 738);
constexpr Place kLeftCheek = at(319, 515);
constexpr Place kRightCheek = at(451, 515);

// Targets: origin in the design space, size in unscaled points.
engine::Rect R1() {
    return treatment::areaOfSize(437, 438, 150, 150);
}
engine::Rect R2() {
    return treatment::areaOfSize(427, 590, 50, 50);
}
engine::Rect R3() {
    return treatment::areaOfSize(337, 587, 50, 50);
}

// ---- Tools -----------------------------------------------------------------------------------------

const char* const kVoiceLines[Phase2_Face::kToolCount] = {
    "GIVE THE INJECTION .mp3",
    "USE THE LASER .mp3",
    "APPLY THE CREAM .mp3",
    "REMOVE THE PIMPLES .mp3",
    "CLEAN IT WITH THE EAR BUDS .mp3",
    "BE CAREFUL .mp3",
};

// Where tool sprite and hit probe follow the finger (offsets in design points; the laser's y is
// held below 752).
struct FollowRow {
    Vec2 tool, probe;
};
// At a scale of 1 and with the finger at (400, 300), for example, the laser's row puts the probe
// at (265, 400), while the cream's puts the tool at (400, 400) and the probe at (415, 550).
const FollowRow kFollow[Phase2_Face::kToolCount] = {
    {{0, 50}, {-175, 0.5f}}, {{130, 0}, {-135, 100}}, {{0, 100}, {15, 250}},
    {{0, 0}, {-13, 160}},    {{0, 0}, {-15, 200}},    {{0, 0}, {-175, 0.5f}},
};

// Markers shown by ShowHint, per tool; the sixth tool's are its five injection sites.
constexpr Place kMarkerPlaces[Phase2_Face::kMarkerCount] = {at(376, 748), at(319, 515), at(451, 515),
                                                            at(337, 587), at(427, 590)};

// The second syringe's sites, in the order they are tested.
enum Site { EyeA = 0, LeftCheek = 1, Forehead = 2, RightCheek = 3, EyeB = 4 };
struct SiteRow {
    Site site;
    int marker; // 1-based
    Place syringeAt;
    bool turned; // rotation 180; otherwise left as it is
    Place roundHint;
};
// Tried from top to bottom, and the first site met takes the syringe, so the order decides
// wherever two areas overlap.
const SiteRow kSites[Phase2_Face::kSiteCount] = {
    {Forehead, 1, at(194, 750), true, at(162, 690)},    {EyeB, 5, at(240, 574), true, at(190, 500)},
    {EyeA, 4, at(535, 600), false, at(560, 661)},       {LeftCheek, 2, at(500, 529), false, at(555, 566)},
    {RightCheek, 3, at(627, 531), false, at(680, 574)},
};

constexpr float kS1InjectionRelease = 1.4f;
constexpr float kS2InjectionRelease = 1.2f;
constexpr float kStepRelease = 0.5f;

RefPtr<engine::Animate> syringeFrames() {
    return engine::Animate::create(engine::FrameAnimation::create(
        {"syringe_3.png", "syringe_2.png", "syringe_1.png", "syringe_0.png"}, 0.2f));
}

} // namespace

bool Phase2_Face::init() {
    if (!startUp()) return false;
    buildLayout();
    CreateHint();
    // Icons 5 and 6 wait off screen for move_tools_in(), so the pop-in stops at 4.
    for (int k = 1; k <= 4; ++k)
        popIn(icon(k), popInDelay(static_cast<size_t>(k - 1)));
    createHand();
    startSqueeze();
    return true;
}

void Phase2_Face::buildLayout() {
    const float sx = design::sx(), sy = design::sy(), s = design::s();
    auto background = treatment::placeSprite(*this, "background_ipad.png", at(384, 512), 0);
    // 1.3 high on every device: at 1.2 the 16:9 raise and the 0.85 squeeze left 34 points uncovered
    // at the bottom.
    background->setScale(sx, sy * 1.3f);
    treatment::placeSprite(*this, "shalf.png", at(385, 65), 2)->setScaleY(sy * 1.1f);

    for (int k = 1; k <= kToolCount; ++k) {
        toolIcons[static_cast<size_t>(k - 1)] =
            treatment::placeSprite(*this, kIcons[k - 1].picture, kIcons[k - 1].place, 2);
        if (k > 1) icon(k)->setOpacity(100);
    }
    hintLayer->setScalingEffect(icon(1));

    for (int k = 1; k <= kToolCount; ++k) {
        const ToolRow& row = kTools[k - 1];
        auto sprite = Sprite::create(row.picture);
        sprite->setScale(sx, sy);
        sprite->setAnchorPoint(row.anchor);
        // Tools wait here when not in use; parking them instead of hiding them also takes their
        // boxes away from the touch tests in injectionTap().
        sprite->setPosition(kParked);
        addChild(sprite, row.z);
        toolSprites[static_cast<size_t>(k - 1)] = sprite;
    }
    auto light = Sprite::create("Phase2_laserlight1.png");
    light->setPosition({-5, 935});
    light->setRotation(-60);
    tool(2)->addChild(light);
    light->runAction(engine::RepeatForever::create(engine::Animate::create(
        engine::FrameAnimation::create({"Phase2_laserlight1.png", "Phase2_laserlight2.png"}, 0.1f))));

    for (size_t i = 0; i < 2; ++i) {
        creamBlobs[i] = treatment::placeSprite(*this, "p2_ointment (2).png", kCreamBlobs[i], 10);
        creamBlobs[i]->setOpacity(0);
    }
    forehead = treatment::placeSprite(*this, treatment::patientPicture("p2_ch%d_face_up.png"), kForehead, 9);
    leftCheek = treatment::placeSprite(*this, treatment::patientPicture("p2_ch%d_left.png"), kLeftCheek, 10);
    rightCheek =
        treatment::placeSprite(*this, treatment::patientPicture("p2_ch%d_right.png"), kRightCheek, 10);
    swellings[0] =
        treatment::placeSprite(*this, treatment::patientPicture("Phase2_swell%d_1.png"), kSwellings[0], 10);
    swellings[1] =
        treatment::placeSprite(*this, treatment::patientPicture("Phase2_swell%d_2.png"), kSwellings[1], 10);
    // Added before the laser spots, at the same places and z order, so clearing a laser spot in
    // step 2 uncovers the cream spot that step 3 treats.
    for (size_t i = 0; i < 2; ++i) {
        creamSpots[i] = treatment::placeSprite(*this, "p2_pimple_ointment.png", kSpots[i], 10);
        creamSpots[i]->setScale(s);
    }
    for (size_t i = 0; i < 2; ++i) {
        laserSpots[i] = treatment::placeSprite(*this, "p2_pimple_laser1.png", kSpots[i], 10);
        laserSpots[i]->setScale(s);
    }
    for (size_t i = 0; i < 3; ++i) {
        pimples[i] = treatment::placeSprite(*this, "p2_pimple.png", kPimples[i], 10);
        pimples[i]->setScale(s);
    }
    // One level below the pimples at the same places, so a mark comes into view when its pimple is
    // removed in step 4.
    for (size_t i = 0; i < 3; ++i) {
        budMarks[i] = treatment::placeSprite(*this, "p2_buds.png", kPimples[i], 9);
        budMarks[i]->setScale(s);
    }
    // Serves for its box alone: at -1 it lies behind the background at 0, and the handlers of
    // tools 2 to 6 test it in place of the finger.
    hitProbe = treatment::placeSprite(*this, "p2_pimple_ointment.png", at(0, 0), -1);
    park(hitProbe.get());
    for (auto& m : siteMarkers) {
        m = treatment::placeSprite(*this, "Indication2.png", at(0, 0), 15);
        park(m.get());
        m->setScale(s);
        // One pulse takes 1.02 s and swings between 0.3 and 0.8 of s. It runs on while a marker is
        // parked, so bringing a marker back needs just a position.
        m->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::ScaleTo::create(0.5f, s * 0.3f), engine::DelayTime::create(0.01f),
            engine::ScaleTo::create(0.5f, s * 0.8f), engine::DelayTime::create(0.01f))));
    }
}

// ---- Picking up ------------------------------------------------------------------------------------

void Phase2_Face::xtTouchesBegan(const XTTouchSet& touches) {
    recordTouch(touches);
    // An icon has first claim on the touch; a tap on a waiting syringe is looked at when no icon
    // took it.
    if (!pickUp()) injectionTap();
}

bool Phase2_Face::pickUp() {
    for (int k = 1; k <= kToolCount; ++k) {
        if (!iconTakes(icon(k), k == 1 || k == 6)) continue;
        hideHand();
        activeTool = kFirstToolCode + k - 1;
        ShowHint();
        hintStep = k;
        ShowCorHint();
        // Has to precede the tap sound, the voice line and the laser's loop, which it would
        // otherwise cut off.
        stopAllEffects();
        playTapButton();
        playVoiceOnce(k, kVoiceLines[k - 1]);
        if (k == 2) laserSoundId = playEffect("laser.mp3", true);
        return true;
    }
    return false;
}

// The steps share the same five markers. On a later pick-up a treated place's marker is positioned
// here again but stays invisible, since spotTreated() or bud_moved() hid it, so the player sees
// the places still to do.
void Phase2_Face::ShowHint() {
    switch (activeTool - kFirstToolCode + 1) {
    case 1:
        hintLayer->RoundHint(at(447, 467).point(), 0);
        break;
    case 2:
    case 3:
        for (int i = 1; i <= 2; ++i)
            marker(i)->setPosition(kSpots[i - 1].point());
        break;
    case 4:
    case 5:
        for (int i = 1; i <= 3; ++i)
            marker(i)->setPosition(kPimples[i - 1].point());
        break;
    case 6:
        for (int i = 1; i <= kMarkerCount; ++i)
            marker(i)->setPosition(kMarkerPlaces[i - 1].point());
        break;
    default:
        break;
    }
}

// ---- Dragging --------------------------------------------------------------------------------------

void Phase2_Face::xtTouchesMoved(const XTTouchSet& touches) {
    recordTouch(touches);
    const int k = activeTool - kFirstToolCode + 1;
    // Once a syringe has been set down, or while a bud rubs, activeTool holds no tool's code and
    // the rest of the drag moves nothing.
    if (k < 1 || k > kToolCount) return;
    follow(k);
    switch (k) {
    case 1:
        syringe1_moved();
        break;
    case 2:
        laser_moved();
        break;
    case 3:
        cream_moved();
        break;
    case 4:
        pimple_remover_moved();
        break;
    case 5:
        bud_moved();
        break;
    case 6:
        syringe2_moved();
        break;
    default:
        break;
    }
}

void Phase2_Face::follow(int k) {
    const float sx = design::sx(), sy = design::sy();
    const FollowRow& row = kFollow[k - 1];
    if (k != 5) icon(k)->setVisible(false);
    Vec2 at{touchPoint.x + row.tool.x * sx, touchPoint.y + row.tool.y * sy};
    if (k == 2) at.y = std::min(touchPoint.y, 752 * sy - static_cast<float>(I5_Height));
    tool(k)->setPosition(at);
    // Each injection runs the pictures on to syringe_0.png, so the sprite goes back to the first
    // of them for the next site.
    if (k == 6) tool(k)->setTexture("syringe_3.png");
    hitProbe->setPosition({touchPoint.x + row.probe.x * sx, touchPoint.y + row.probe.y * sy});
}

// ---- Tool 1, syringe -----------------------------------------------------------------------------

void Phase2_Face::syringe1_moved() {
    Sprite* syringe = tool(1);
    hintLayer->setLocalZOrder(syringe->getLocalZOrder() - 1);
    if (!syringe->boundingBox().intersectsRect(R1())) return;
    hintLayer->setLocalZOrder(syringe->getLocalZOrder() + 1);
    syringe->setPosition(at(625, 463).point());
    park(hitProbe.get());
    // With no tool active, lifting the finger leaves the syringe in place for the tap that
    // injectionTap() expects.
    activeTool = kNoTool;
    hintLayer->HideRoundHint();
    hintLayer->RoundHint(at(717, 521).point(), 0);
}

bool Phase2_Face::injectionTap() {
    Sprite* syringe = tool(1);
    if (syringe->getRotation() == 0 && syringe->boundingBox().containsPoint(touchPoint)) {
        syringe->runAction(syringeFrames());
        scheduleOnce(
            "release_syringe1", [this](float) { release_syringe1(); }, kS1InjectionRelease);
        if (charcter != nullptr) charcter->Sleeping_Expression();
        // 360 looks like 0 but fails the test above, so the first syringe can be used once;
        // release_syringe1() reads the same value as the sign that the injection was given.
        syringe->setRotation(360);
        for (auto& swelling : swellings)
            swelling->runAction(engine::FadeTo::create(0.8f, 0));
        hintLayer->HideRoundHint();
        HideCorHint();
        hintLayer->HideHint();
        stopAllEffects();
        playEffect("injection.mp3");
        return true;
    }
    Sprite* second = tool(6);
    // The first syringe's opacity doubles as the lock of the second: 250 from the tap until
    // release_syringe2() sets it back to 255. A second tap within those 1.2 s therefore neither
    // restarts the frames nor adds to botoxCount. The first syringe is parked by then, so the
    // change does not show.
    if (second->boundingBox().containsPoint(touchPoint) && syringe->getOpacity() == 255) {
        second->runAction(syringeFrames());
        scheduleOnce(
            "release_syringe2", [this](float) { release_syringe2(); }, kS2InjectionRelease);
        syringe->setOpacity(250);
        botoxCount += 1;
        hintLayer->HideHint();
        HideCorHint();
        hintLayer->HideRoundHint();
        stopAllEffects();
        playEffect("injection.mp3");
        // syringe2_moved() stored injectionSite when the syringe came to rest. Fading a face piece
        // also marks its site as done, as the site test asks for an opacity of 255.
        switch (injectionSite) {
        case Forehead:
            forehead->runAction(engine::FadeTo::create(0.5f, 0));
            completionBurst(at(387, 725).point(), 0.9f);
            break;
        case LeftCheek:
            leftCheek->runAction(engine::FadeTo::create(0.5f, 0));
            completionBurst(at(314, 509).point(), 0.9f);
            break;
        case RightCheek:
            rightCheek->runAction(engine::FadeTo::create(0.5f, 0));
            completionBurst(rightCheek->getPosition(), 0.9f);
            break;
        case EyeA: // on R3, where the site was met
            completionBurst(at(337, 587).point(), 0.9f);
            break;
        case EyeB: // on R2
            completionBurst(at(427, 590).point(), 0.9f);
            break;
        default:
            break;
        }
        return true;
    }
    return false;
}

// Runs 1.4 s after the tap; the laser's icon becomes available here and not earlier, so step 2
// cannot begin while the injection is still playing.
void Phase2_Face::release_syringe1() {
    showHand();
    park(tool(1));
    park(hitProbe.get());
    icon(1)->setVisible(true);
    if (tool(1)->getRotation() == 360) setToolFlag(1);
    dimIcon(icon(1), 100);
    makeAvailable(icon(2));
    moveHand(atI5(296, 300));
    completionBurst({My_ScreenSize.width / 2, My_ScreenSize.height / 2}, 0.5f);
}

// Steps 2 to 4: one more place treated — its marker hidden, a burst there; at the step's last place
// the step hint goes and the step's release follows 0.5 s later.
void Phase2_Face::spotTreated(int& count, int target, int markerIndex, Vec2 position, float burstDelay,
                              const char* releaseName, std::function<void()> release) {
    count += 1;
    marker(markerIndex)->setVisible(false);
    completionBurst(position, burstDelay);
    // With a target of 3, counts 1 and 2 return here and 3 schedules the release, once. If the
    // finger lifts in the half second that follows, putBack() parks the tool first and closeStep()
    // simply parks it again.
    if (count != target) return;
    HideCorHint();
    scheduleOnce(
        releaseName, [release = std::move(release)](float) { release(); }, kStepRelease);
}

// ---- Tool 2, laser --------------------------------------------------------------------------------

void Phase2_Face::laser_moved() {
    for (size_t i = 0; i < laserSpots.size(); ++i) {
        Sprite* spot = laserSpots[i].get();
        // 255 means untreated, and setting 0 at once keeps the next move from counting the spot
        // again. The loop goes on after a hit, so one move can treat both spots.
        if (spot->getOpacity() != 255 || !meets(spot, hitProbe.get())) continue;
        spot->setOpacity(0);
        spotTreated(laserCount, 2, static_cast<int>(i) + 1, spot->getPosition(), 0.3f, "release_laser",
                    [this] { release_laser(); });
    }
}

void Phase2_Face::release_laser() {
    stopEffect(laserSoundId);
    closeStep(2, atI5(482, 300));
}

// ---- Tool 3, cream ----------------------------------------------------------------------------------

void Phase2_Face::cream_moved() {
    for (size_t i = 0; i < creamSpots.size(); ++i) {
        Sprite* spot = creamSpots[i].get();
        if (spot->getOpacity() != 255 || !meets(spot, hitProbe.get())) continue;
        spot->setOpacity(0);
        // The blob takes 2.2 s to come and go, longer than the 0.5 s to the step's release, so it
        // can still be showing when the next tool becomes available.
        creamBlobs[i]->runAction(engine::Sequence::create(engine::FadeTo::create(0.5f, 255),
                                                          engine::DelayTime::create(1.0f),
                                                          engine::FadeTo::create(0.7f, 0)));
        spotTreated(creamCount, 2, static_cast<int>(i) + 1, spot->getPosition(), 0, "release_ointment",
                    [this] { release_ointment(); });
    }
}

void Phase2_Face::release_ointment() {
    closeStep(3, atI5(661, 300));
}

// ---- Tool 4, pimple remover ----------------------------------------------------------------------

void Phase2_Face::pimple_remover_moved() {
    const float s = design::s();
    for (size_t i = 0; i < pimples.size(); ++i) {
        Sprite* pimple = pimples[i].get();
        // The scale is the mark here: an untouched pimple has exactly the s that buildLayout()
        // gave it, and 0 takes it out of the test. Any other scaling of a pimple would make it
        // impossible to treat.
        if (pimple->getScale() != s || !meets(pimple, hitProbe.get())) continue;
        pimple->setScale(0);
        playEffect("pimple remove.mp3");
        spotTreated(pimpleCount, 3, static_cast<int>(i) + 1, pimple->getPosition(), 0,
                    "release_pimple_remover", [this] { release_pimple_remover(); });
    }
}

void Phase2_Face::release_pimple_remover() {
    closeStep(4, atI5(300, 350));
    // The shelf changes in a chain after step 4: 0.1 s to this call, 0.1 s more to
    // move_tools_in(), then 0.5 s of sliding for icons 5 and 6.
    scheduleOnce(
        "move_tools_out", [this](float) { move_tools_out(); }, 0.1f);
}

void Phase2_Face::move_tools_out() {
    for (int k = 1; k <= 4; ++k)
        icon(k)->runAction(engine::MoveTo::create(0.001f, {-100 * design::sx(), icon(k)->getPositionY()}));
    scheduleOnce(
        "move_tools_in", [this](float) { move_tools_in(); }, 0.1f);
}

void Phase2_Face::move_tools_in() {
    icon(5)->runAction(engine::MoveTo::create(0.5f, atI5(291, 157).point()));
    icon(6)->runAction(engine::MoveTo::create(0.5f, atI5(571, 117).point()));
}

// ---- Tool 5, ear buds ---------------------------------------------------------------------------------

void Phase2_Face::bud_moved() {
    for (size_t i = 0; i < budMarks.size(); ++i) {
        Sprite* mark = budMarks[i].get();
        if (mark->getOpacity() != 255 || !meets(mark, hitProbe.get())) continue;
        // Parking the probe ends the search, so one stroke cleans one mark even where the probe
        // overlaps two.
        park(hitProbe.get());
        mark->runAction(engine::FadeTo::create(0.8f, 0));
        marker(static_cast<int>(i) + 1)->setVisible(false);
        for (int m = 1; m <= 3; ++m)
            park(marker(m));
        // Neither the moved handler nor putBack() acts on this code, so the rub below runs its 0.6
        // s undisturbed and release_bud() brings the bud back.
        activeTool = kBudRubbing;
        budCount += 1;
        playEffect("buds rubbibg.mp3");
        completionBurst(mark->getPosition(), 0.5f);
        Sprite* bud = tool(5);
        bud->setPositionX(mark->getPositionX());
        const Vec2 p = touchPoint;
        // With the finger at x 300 the bud goes to 305, 290 and 305.
        bud->runAction(engine::Sequence::create(engine::MoveTo::create(0.2f, {p.x + 5, p.y}),
                                                engine::MoveTo::create(0.2f, {p.x - 10, p.y}),
                                                engine::MoveTo::create(0.2f, {p.x + 5, p.y}),
                                                engine::CallFunc::create([this] { release_bud(); })));
        HideCorHint();
    }
}

void Phase2_Face::release_bud() {
    if (budCount < 3) {
        // The bud drops back; the player picks it up again for the next mark.
        icon(5)->setVisible(true);
        park(tool(5));
        park(hitProbe.get());
        activeTool = kNoTool;
        return;
    }
    closeStep(5, atI5(600, 300));
}

// ---- Tool 6, second syringe --------------------------------------------------------------------------

void Phase2_Face::syringe2_moved() {
    const engine::Rect probe = hitProbe->boundingBox();
    for (const SiteRow& row : kSites) {
        bool met = false;
        switch (row.site) {
        case Forehead:
            met = forehead->getOpacity() == 255 && probe.intersectsRect(forehead->boundingBox());
            break;
        case EyeB:
            met = siteOpen[EyeB] && probe.intersectsRect(R2());
            break;
        case EyeA:
            met = siteOpen[EyeA] && probe.intersectsRect(R3());
            break;
        case LeftCheek:
            met = leftCheek->getOpacity() == 255 && probe.intersectsRect(leftCheek->boundingBox());
            break;
        case RightCheek:
            met = rightCheek->getOpacity() == 255 && probe.intersectsRect(rightCheek->boundingBox());
            break;
        }
        if (!met) continue;
        Sprite* syringe = tool(6);
        syringe->setPosition(row.syringeAt.point());
        if (row.turned) syringe->setRotation(180);
        if (row.site == EyeA && siteOpen[EyeA]) playEffect("aw that was terrible it hurts .mp3");
        siteOpen[row.site] = false;
        // Hidden as well as parked: the next pick-up of this tool positions the five markers
        // again, and this one has to stay out of sight.
        marker(row.marker)->setVisible(false);
        parkMarkers();
        injectionSite = row.site;
        activeTool = kNoTool;
        hintLayer->RoundHint(row.roundHint.point(), 0);
        return;
    }
}

void Phase2_Face::release_syringe2() {
    park(tool(6));
    showHand();
    tool(1)->setOpacity(255);
    icon(6)->setVisible(true);
    park(hitProbe.get());
    // Undoes the 180 of a turned site, which the next site could otherwise inherit, as unturned
    // rows leave the rotation alone.
    tool(6)->setRotation(0);
    engine::logDebug("botox=%d", botoxCount);
    // There are five sites and each can be treated once, so the count reaches 5 with the last one;
    // before that the icon stays ready for the next.
    if (botoxCount != 5) return;
    hideHand();
    dimIcon(icon(6), 100);
    setToolFlag(1);
    scheduleHandOver("level_complete", [this] { level_complete(); });
    runAction(engine::Sequence::create(engine::DelayTime::create(1.0f),
                                       SoundAction::create("WOW MY FACE IS GLOWING NOW .mp3", 2.5f)));
}

// ---- Putting back --------------------------------------------------------------------------------------

void Phase2_Face::xtTouchesEnded(const XTTouchSet& touches) {
    recordTouch(touches);
    const int k = activeTool - kFirstToolCode + 1;
    if (k >= 1 && k <= kToolCount) putBack(k);
    logTouchPoint();
}

// Unlike closeStep(), this leaves the icon available and the counts and treated places as they
// are, so the tool can be taken again and the step goes on from there.
void Phase2_Face::putBack(int k) {
    showHand();
    icon(k)->setVisible(true);
    park(tool(k));
    park(hitProbe.get());
    activeTool = kNoTool;
    if (k == 1) hintLayer->HideRoundHint();
    if (k == 2) stopEffect(laserSoundId);
    if (k >= 2) parkMarkers();
    HideCorHint();
}

// The end of steps 2 to 5: the tool back on the shelf, its icon dimmed, the next one pulsing, the
// hand shown at it, the flag and the board tick, every marker shown and parked.
void Phase2_Face::closeStep(int k, Place handPlace) {
    icon(k)->setVisible(true);
    park(tool(k));
    park(hitProbe.get());
    activeTool = kNoTool;
    dimIcon(icon(k), 100);
    // Needs a tool after k, so 5 is the highest step that may be closed this way.
    makeAvailable(icon(k + 1));
    restartHand(handPlace);
    setToolFlag(k);
    // Treated places had their markers hidden; without showing them again the next tool would lack
    // those hints.
    showAndParkMarkers();
}

void Phase2_Face::parkMarkers() {
    for (auto& m : siteMarkers)
        park(m.get());
}

void Phase2_Face::showAndParkMarkers() {
    for (auto& m : siteMarkers) {
        m->setVisible(true);
        park(m.get());
    }
}

// ---- End of the phase ----------------------------------------------------------------------------------

void Phase2_Face::level_complete() {
    if (charcter != nullptr) {
        Sprite* closed = charcter->eyeCloseSprite();
        Sprite* lashes = charcter->eyelashSprite();
        closed->setVisible(false);
        lashes->setVisible(true);
        // Two loops of equal length, 5.3 s, with opposite actions: the closed eyes show for the
        // 0.3 s in which the lashes are hidden. Changing a delay in just one of them would let the
        // two drift apart.
        closed->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::DelayTime::create(5.0f), engine::Show::create(),
                                     engine::DelayTime::create(0.3f), engine::Hide::create())));
        lashes->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::DelayTime::create(5.0f), engine::Hide::create(),
                                     engine::DelayTime::create(0.3f), engine::Show::create())));
    }
    endPhase();
}
