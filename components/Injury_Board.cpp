/*
 * Builds a pulsing button and a popup that is kept at scale 0 while closed, then animates the
 * popup open and shut. The button and View_Completed share openPopup and startUpdates; a timer
 * then walks tickCursor_ through the finished-tool flags of the phase in Runnnig_View and pops in
 * the matching ticks. The closing routes meet in closePopup, which stops the timer and rewinds the
 * cursor. is_Popup_Open, declared outside the class, guards against a second opening and has to be
 * cleared before the shrink animation ends.
 */
#include "components/Injury_Board.h"

#include "components/DesignSpace.h"
#include "components/ScreenExtent.h"
#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/MenuItemImage.h"
#include "shared/GameState.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

using namespace engine;

namespace {

constexpr Vec2 kParked{10000, 10000};
constexpr const char* kUpdateKey = "InjuryBoard_Update";

// Entry 0 belongs to tick 1. The points are in design space; init multiplies them by sx and sy.
constexpr Vec2 kEyeTicks[] = {{283, 812}, {294, 641}, {305, 474}, {317, 304}, {534, 845},
                              {548, 703}, {558, 564}, {571, 426}, {583, 286}};
constexpr Vec2 kFaceTicks[] = {{267, 710}, {535, 730}, {290, 526}, {556, 556}, {312, 354}};
constexpr Vec2 kLipTicks[] = {{259, 828}, {276, 687}, {290, 544}, {305, 405}, {318, 267},
                              {525, 777}, {542, 640}, {556, 496}, {575, 357}};
// The longest table: its 13 entries equal kTickCount. Entries past that number would get no
// sprite, because init stops at the size of ticks_.
constexpr Vec2 kNoseTicks[] = {{228, 851}, {241, 727}, {255, 610}, {269, 489}, {284, 372},
                               {298, 249}, {512, 909}, {520, 788}, {532, 672}, {544, 555},
                               {555, 435}, {571, 316}, {582, 201}};

// Without a current audio engine the effect is simply skipped.
void playEffect(const char* file) {
    if (AudioEngine* audio = AudioEngine::current()) audio->playEffect(file, false);
}

// Down by the scenes' 16:9 raise of their layer: where a tablet has it, clear of the settings row.
Vec2 smallBoardPosition() {
    return {50 * design::sx(), 834 * design::sy() - static_cast<float>(I5_Height)};
}

} // namespace

// The spans view static tables, so they stay valid. An empty one places no ticks and makes
// InjuryBoard_Update finish on its first call, since cursor 1 is already past 0.
std::span<const Vec2> Injury_Board::tickPositions(int phase) {
    switch (phase) {
    case 1:
        return kEyeTicks;
    case 2:
        return kFaceTicks;
    case 3:
        return kLipTicks;
    case 4:
        return kNoseTicks;
    default:
        return {};
    }
}

// A flag index outside the phase's array is never read: it counts as clear.
bool Injury_Board::phaseFlag(int phase, int k) {
    // Flags are indexed by k itself but positions by k − 1: tick 3 needs flag 3 and sits at
    // positions[2].
    std::span<const bool> flags;
    switch (phase) {
    case 1:
        flags = Eye_Finish_Tool;
        break;
    case 2:
        flags = Face_Finish_Tool;
        break;
    case 3:
        flags = Lip_Finish_Tool;
        break;
    case 4:
        flags = Nose_Finish_Tool;
        break;
    default:
        return false;
    }
    return k >= 0 && static_cast<size_t>(k) < flags.size() && flags[static_cast<size_t>(k)];
}

RefPtr<Injury_Board> Injury_Board::create() {
    return createWithInit<Injury_Board>();
}

bool Injury_Board::init() {
    if (!Layer::init()) return false;
    const float sx = design::sx(), sy = design::sy(), s = design::s();
    const Size win = My_ScreenSize;
    setTouchEnabled(true);

    smallBoardItem_ = MenuItemImage::create("Injury_Small_Borad.png", "Injury_Small_Borad.png",
                                            [this](Ref*) { Popup_Btn_Action(); });
    smallBoardItem_->setScale(sx, sy);
    smallBoardMenu_ = Menu::create(smallBoardItem_);
    smallBoardMenu_->setPosition(smallBoardPosition());
    addChild(smallBoardMenu_);
    // One cycle lasts 0.5 + 0.3 + 0.15 = 0.95 s. It runs on the item, while the completion jump
    // runs on the menu, so the two do not fight over one node.
    smallBoardItem_->runAction(
        RepeatForever::create(Sequence::create(DelayTime::create(0.5f), ScaleTo::create(0.3f, s * 1.15f),
                                               EaseElasticOut::create(ScaleTo::create(0.15f, s)))));

    tickCursor_ = 1;

    popup_ = Layer::create();
    // The size gives the anchor its effect: the popup grows out of corner {0, 0} and shrinks into
    // corner {1, 1}.
    popup_->setContentSize(win);
    popup_->setAnchorPoint({0, 0});
    popup_->setScale(0, 0);
    // Hidden while closed as well: the engine's hit test treats a scale-0 menu as unscaled, so the
    // closed popup's background would take touches meant for the scene.
    popup_->setVisible(false);
    addChild(popup_, smallBoardMenu_->getLocalZOrder() + 1);

    popupBgItem_ = MenuItemImage::create("Complete_PopupBg.png", "Complete_PopupBg.png",
                                         [this](Ref*) { Popup_action(); });
    popupBgItem_->setScale(sx, sy);
    popupBgMenu_ = Menu::create(popupBgItem_);
    popupBgMenu_->setPosition(win.width / 2, win.height / 2);
    popup_->addChild(popupBgMenu_);

    closeItem_ = MenuItemImage::create("Injury_Borad_Close.png", "Injury_Borad_Close.png",
                                       [this](Ref*) { Popup_Close_Action(); });
    closeItem_->setScale(s);
    closeMenu_ = Menu::create(closeItem_);
    closeMenu_->setPosition(600 * sx, 944 * sy);
    popup_->addChild(closeMenu_, 3);

    // Boards share the background's z-order and are added after it, so they draw over it; the
    // close menu has z 3 to stay above them.
    for (int phase = 1; phase <= 4; ++phase) {
        char name[40];
        std::snprintf(name, sizeof name, "Injury_Big_Borad_%d.png", phase);
        RefPtr<Sprite> board = Sprite::create(name);
        board->setScale(sx, sy);
        board->setPosition(phase == Runnnig_View ? Vec2{win.width / 2, win.height / 2} : kParked);
        popup_->addChild(board);
        bigBoards_[static_cast<size_t>(phase - 1)] = board;
    }
    for (RefPtr<Sprite>& tickSprite : ticks_) {
        tickSprite = Sprite::create("Injury_Borad_Tick.png");
        tickSprite->setScale(0);
        tickSprite->setPosition(kParked);
        popup_->addChild(tickSprite);
    }
    // Positions are fixed here, while the flags are looked up by Runnnig_View at each update, so
    // the phase must be set before create() and stay the same for this board's life. In phase 2
    // five ticks are placed and the other eight stay parked.
    const std::span<const Vec2> positions = tickPositions(Runnnig_View);
    for (size_t i = 0; i < positions.size() && i < ticks_.size(); ++i)
        ticks_[i]->setPosition(positions[i].x * sx, positions[i].y * sy);

    particles_ = ParticleSetup::create();
    if (!particles_) return false;
    // A child of the board, not of the popup, so the burst is not scaled with it and draws above
    // it.
    addChild(particles_, 1000);
    return true;
}

Sprite* Injury_Board::bigBoard(int phase) const {
    return phase >= 1 && phase <= 4 ? bigBoards_[static_cast<size_t>(phase - 1)].get() : nullptr;
}

Sprite* Injury_Board::tick(int k) const {
    return k >= 1 && k <= kTickCount ? ticks_[static_cast<size_t>(k - 1)].get() : nullptr;
}

void Injury_Board::Board_Tool_Complete_Action() {
    // A zero offset brings the menu back to where it started after one hop.
    smallBoardMenu_->runAction(EaseBackInOut::create(JumpBy::create(1.0f, {0, 0}, 10 * design::sy(), 1)));
    RefPtr<ParticleSystem> sparkle = ParticleSystem::create("ToolCompleteParticle.plist");
    if (!sparkle) return;
    // Uses the resting place, since the menu itself may be in mid-jump.
    sparkle->setPosition(smallBoardPosition());
    sparkle->setScale(design::sx(), design::sy());
    addChild(sparkle, 10000);
    sparkle->resetSystem();
}

void Injury_Board::setSettingPanelVisible(bool visible) {
    // The panel is looked up among the board's siblings, so both must be direct children of the
    // same node; otherwise nothing happens.
    if (Node* parent = getParent())
        if (Node* panel = parent->getChildByTag(kSettingPanelTag)) panel->setVisible(visible);
}

// The popup's picture dims the scene under the board: the whole screen, bands of a uniform fit too,
// under whatever squeeze the scene gives this layer when the board opens.
void Injury_Board::coverScreenWithDim() {
    const Size bg = popupBgItem_->getContentSize();
    const AffineTransform world = nodeToWorldTransform();
    // The lengths of the transformed axes give this layer's on-screen scale. The popup's own scale
    // is left out because it is still 0 here and ends at 1. With a picture and a screen both 640
    // wide and kx 0.5, the picture needs scale 640 / (640 · 0.5) = 2.
    const float kx = std::hypot(world.a, world.b), ky = std::hypot(world.c, world.d);
    if (bg.width <= 0 || bg.height <= 0 || kx <= 0 || ky <= 0) return;
    const Size screen = screenInDesignPoints(My_ScreenSize);
    popupBgItem_->setScale(std::max(design::sx(), screen.width / (bg.width * kx)),
                           std::max(design::sy(), screen.height / (bg.height * ky)));
}

void Injury_Board::openPopup() {
    coverScreenWithDim();
    popup_->setVisible(true);
    // closePopup leaves the anchor at {1, 1}.
    popup_->setAnchorPoint({0, 0});
    popup_->runAction(ScaleTo::create(0.2f, 1.0f));
}

void Injury_Board::startUpdates() {
    schedule(
        kUpdateKey, [this](float) { InjuryBoard_Update(); }, 0.2f, kRepeatForever, 0.2f);
}

void Injury_Board::closePopup() {
    unschedule(kUpdateKey);
    popup_->setAnchorPoint({1, 1});
    popup_->runAction(Sequence::create(ScaleTo::create(0.2f, 0.0f), CallFunc::create([this] {
                                           // The popup may have been reopened during the 0.2 s
                                           // shrink; hiding it then would blank an open board.
                                           if (!is_Popup_Open) popup_->setVisible(false);
                                       })));
    for (const RefPtr<Sprite>& tickSprite : ticks_) {
        // A tick still in its sequence would otherwise scale itself up again after the reset.
        tickSprite->stopAllActions();
        tickSprite->setScale(0);
    }
    // An early close leaves the cursor midway and a full run leaves it at 0; resuming midway would
    // skip the earlier ticks.
    tickCursor_ = 1;
}

void Injury_Board::Popup_Btn_Action() {
    if (is_Popup_Open) return;
    setSettingPanelVisible(false);
    playEffect("tap.mp3");
    is_Popup_Open = true;
    smallBoardMenu_->setVisible(false);
    openPopup();
    startUpdates();
}

void Injury_Board::InjuryBoard_Update() {
    const int k = tickCursor_;
    const int n = static_cast<int>(tickPositions(Runnnig_View).size());
    // With five positions, calls 1 to 5 handle one index each and the sixth ends the run. Without
    // the unschedule, counting would begin again from 0.
    if (k > n) {
        tickCursor_ = 0;
        unschedule(kUpdateKey);
        if (completed_) {
            particles_->ResetParticle(true, {0, 0}, 0.5f);
            // The last tick started at least one 0.2 s step earlier and needs 0.7 s, so it settles
            // about halfway through this wait.
            scheduleOnce(
                "Redirect_to_Level_Screen", [this](float) { Redirect_to_Level_Screen(); }, 1.0f);
        }
        return;
    }
    Sprite* tickSprite = tick(k);
    // An unfinished tool still uses up its 0.2 s step, which leaves a gap in the rhythm.
    if (!phaseFlag(Runnnig_View, k) || !tickSprite) {
        ++tickCursor_;
        return;
    }
    const float sx = design::sx(), sy = design::sy();
    // The sequence takes 0.7 s against a 0.2 s step, so neighbouring ticks overlap. The sound
    // falls on the first peak, 0.4 s in.
    tickSprite->runAction(
        Sequence::create(DelayTime::create(0.3f), ScaleTo::create(0.1f, sx * 0.9f, sy * 0.9f),
                         CallFunc::create([this] { TickSFX(); }), ScaleTo::create(0.1f, sx, sy),
                         ScaleTo::create(0.1f, sx * 0.9f, sy * 0.9f), ScaleTo::create(0.1f, sx, sy)));
    ++tickCursor_;
}

void Injury_Board::TickSFX() {
    playEffect("TIC SOUND.mp3");
}

void Injury_Board::Popup_Close_Action() {
    if (!is_Popup_Open) return;
    setSettingPanelVisible(true);
    is_Popup_Open = false;
    smallBoardMenu_->setVisible(true);
    playEffect("tap.mp3");
    closePopup();
}

// Has no guard of its own, so the caller checks is_Popup_Open; unlike the close button it plays no
// sound.
void Injury_Board::Close_ByKeyBAck() {
    setSettingPanelVisible(true);
    is_Popup_Open = false;
    smallBoardMenu_->setVisible(true);
    closePopup();
}

void Injury_Board::View_Completed() {
    // With the popup already open the call changes nothing, completed_ included.
    if (is_Popup_Open) return;
    setSettingPanelVisible(false);
    completed_ = true;
    is_Popup_Open = true;
    smallBoardMenu_->setVisible(false);
    openPopup();
    // Moved far off the screen, so the player cannot tap it; the board then closes by the timer or
    // the back key.
    closeMenu_->setPosition(11111111, 111111);
    startUpdates();
}

void Injury_Board::Redirect_to_Level_Screen() {
    // The back key may have closed the board during the 1 s wait. closePopup cancels only the
    // update timer, so this callback still fires and must stop here.
    if (!is_Popup_Open) return;
    setSettingPanelVisible(true);
    is_Popup_Open = false;
    playEffect("tap.mp3");
    closePopup();
}
