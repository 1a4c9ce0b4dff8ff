/*
 * Builds a row of seven buttons and runs its animations and taps. Each button is a one-item menu
 * kept in slots_: the menu carries the position, the item the scale and the spin. init puts the
 * menus at their closed places; Setting flips the shared Menu_Open_Close between 1 (closed) and 2
 * (open) and starts unfold or foldBack. The handlers of menu, voices, music and share act only
 * once standsAt finds their button at its open x. Menu, Prev and Next replace the scene, and Share
 * asks the parental gate before it captures a picture.
 */
#include "components/SettingPanel.h"

#include "components/DesignSpace.h"
#include "components/ExactSequence.h"
#include "components/ParentalGateKeeper.h"
#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/MenuItemImage.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "shared/GameState.h"
#include "shared/Navigation.h"
#include "shared/demoClass.h"

using namespace engine;

namespace {

constexpr const char* kClick = "Other button.mp3";

AudioEngine* audio() {
    return AudioEngine::current();
}
void playClick() {
    if (AudioEngine* a = audio()) a->playEffect(kClick, false);
}

// Closed and open x of each button (design space), in Button order.
constexpr float kClosedX[] = {46, 46, 46, 46, 46, 150, 720};
// Indexed by Button: Settings, Menu, Voices, Music, Share, Prev, Next, so voices open at 350 and
// music at 250. The tap handlers repeat 150, 350, 250 and 450 as literals; a changed entry needs
// the same change there, or that button's taps are ignored. Prev moves from 150 to 550 to make
// room for the others.
constexpr float kOpenX[] = {46, 150, 350, 250, 450, 550, 720};

} // namespace

RefPtr<SettingPanel> SettingPanel::create() {
    return createWithInit<SettingPanel>();
}

Vec2 SettingPanel::closedPosition(Button button) const {
    return {kClosedX[static_cast<size_t>(button)] * design::sx(), rowY_};
}
Vec2 SettingPanel::openPosition(Button button) const {
    return {kOpenX[static_cast<size_t>(button)] * design::sx(), rowY_};
}
Menu* SettingPanel::menuOf(Button button) const {
    return slot(button).menu.get();
}
MenuItem* SettingPanel::itemOf(Button button) const {
    return slot(button).item.get();
}

void SettingPanel::addButton(Button button, const std::string& picture, bool bothPictures, int z, float scale,
                             void (SettingPanel::*callback)()) {
    Slot& s = slot(button);
    s.item = MenuItemImage::create(picture, bothPictures ? picture : std::string(),
                                   [this, callback](Ref*) { (this->*callback)(); });
    s.item->setScale(scale);
    s.menu = Menu::create(s.item);
    s.menu->setPosition(closedPosition(button));
    addChild(s.menu, z);
}

bool SettingPanel::init() {
    if (!Layer::init()) return false;
    demoClass::NUVPromotion_HideMoreButton();
    // The flag outlives a panel, so it is set back to closed here to match the closed positions
    // addButton gives the menus; otherwise the first tap could fold a row that is already closed.
    Menu_Open_Close = 1;

    const float s = design::s();
    baseScale_ = s * 0.7f;
    // The scenes raise their whole layer by I5_Height on 16:9 phones; the row comes down by as much,
    // so that it stands where it stands on a tablet, whole on screen.
    rowY_ = 950 * design::sy() - static_cast<float>(I5_Height);
    const float a = baseScale_;
    const bool phone = isIphone5 || isIphone;

    // Five menus share x 46 while closed; the falling z from 505 to 501 puts the settings button
    // on top of the other four.
    addButton(Button::Settings, "setting_setting.png", false, 505, phone ? s * 0.7f : a,
              &SettingPanel::Setting);
    addButton(Button::Menu, "setting_menu.png", false, 504, a, &SettingPanel::Menu);
    const std::string vocal = sound_flag == 1 ? "setting_vocal-on.png" : "setting_vocal-off.png";
    addButton(Button::Voices, vocal, true, 503, a, &SettingPanel::Sound);
    const std::string bg = music == 1 ? "setting_sound-on.png" : "setting_sound-off.png";
    addButton(Button::Music, bg, true, 502, a, &SettingPanel::Sound_bg);
    addButton(Button::Share, "setting_share.png", false, 501, a, &SettingPanel::Share);
    addButton(Button::Prev, "setting_prev.png", false, 502, phone ? s * 0.7f : s * a, &SettingPanel::Prev);
    addButton(Button::Next, "setting_next.png", false, 502, phone ? s * 0.7f : s * a, &SettingPanel::Next);

    fun_settingTouchOff();

    // No previous phase before the eye phase, no next one after the nose phase.
    const auto retire = [this](Button button) {
        MenuItem* item = itemOf(button);
        // SettingShow turns visibility on for every item, so a retired one is also disabled and
        // given zero width to stay undrawn and untappable after that call.
        item->setVisible(false);
        item->setEnabled(false);
        item->setScaleX(0);
    };
    if (Runnnig_View == 1) retire(Button::Prev);
    if (Runnnig_View == 4) retire(Button::Next);
    return true;
}

void SettingPanel::fun_settingTouchOn() {
    for (Button b : {Button::Menu, Button::Voices, Button::Music, Button::Share})
        menuOf(b)->setTouchEnabled(true);
}

void SettingPanel::fun_settingTouchOff() {
    for (Button b : {Button::Menu, Button::Voices, Button::Music, Button::Share})
        menuOf(b)->setTouchEnabled(false);
}

// The settings item's own sequence is the longest of those started here, 1.45 s on opening and
// 1.75 s on closing, so the guard drops further taps until every button has landed.
void SettingPanel::Setting() {
    MenuItem* settings = itemOf(Button::Settings);
    if (settings->getNumberOfRunningActions() > 0 || menuOf(Button::Share)->getNumberOfRunningActions() > 0)
        return;
    for (Button b : {Button::Settings, Button::Voices, Button::Music, Button::Share, Button::Menu})
        menuOf(b)->stopAllActions();
    itemOf(Button::Menu)->stopAllActions();

    const float a = baseScale_;
    if (Menu_Open_Close == 1) {
        Menu_Open_Close = 2;
        playClick();
        settings->runAction(Sequence::create(ScaleTo::create(0.3f, -a, a), ScaleTo::create(0.3f, a),
                                             ScaleTo::create(0, -a, a), DelayTime::create(0.55f),
                                             ScaleTo::create(0.3f, a)));
        unfold();
        // Touches are on while the buttons still travel; standsAt makes the handlers ignore a tap
        // on a button that is not at its open x.
        fun_settingTouchOn();
    } else if (Menu_Open_Close == 2) {
        Menu_Open_Close = 1;
        playClick();
        settings->runAction(Sequence::create(ScaleTo::create(0.3f, -a, a), ScaleTo::create(0.3f, a),
                                             DelayTime::create(0.85f), ScaleTo::create(0, -a, a),
                                             ScaleTo::create(0.3f, a)));
        foldBack();
        unschedule("fun_settingTouchOn");
        unschedule("fun_settingTouchOff");
        // Off in the next frame, not inside the tap that closes the row.
        scheduleOnce(
            "fun_settingTouchOff", [this](float) { fun_settingTouchOff(); }, 0);
    }
}

// The farthest of the four hidden buttons starts first and the nearest last, yet they finish
// together: share takes 0.1 + 0.5 + 0.4 and menu 0.7 + 0.2 + 0.1, both 1.0 s (delay, move with
// first jump, second jump). Prev leaves at once and is done after 0.3 + 0.25 + 0.4 = 0.95 s.
void SettingPanel::unfold() {
    const float sy = design::sy();
    struct Step {
        Button button;
        float delay, move, jump, secondJump, spin, wait, height;
    };
    // The share button's first jump is unscaled.
    const Step steps[] = {
        {Button::Prev, 0, 0.3f, 0, 0.4f, 0.3f, 0.25f, -50 * sy},
        {Button::Menu, 0.7f, 0.2f, 0.1f, 0.1f, 0.2f, 0, -50 * sy},
        {Button::Music, 0.5f, 0.3f, 0.2f, 0.2f, 0.3f, 0, -50 * sy},
        {Button::Voices, 0.3f, 0.4f, 0.3f, 0.3f, 0.4f, 0, -50 * sy},
        {Button::Share, 0.1f, 0.5f, 0.4f, 0.4f, 0.5f, 0, -50},
    };
    for (const Step& step : steps) {
        // The jumps have no displacement of their own, so they add a dip (negative height) and
        // leave the end point to MoveTo.
        FiniteActions moves{
            DelayTime::create(step.delay),
            Spawn::create(EaseBounceOut::create(MoveTo::create(step.move, openPosition(step.button))),
                          JumpBy::create(step.jump, {0, 0}, step.height, 1))};
        if (step.wait > 0) moves.push_back(DelayTime::create(step.wait));
        moves.push_back(JumpBy::create(step.secondJump, {0, 0}, -45 * sy, 1));
        // Exact: the callbacks compare the open position exactly.
        menuOf(step.button)->runAction(components::exactSequence(moves));
        // The spin runs on the item, apart from the menu's moves, and a full 360 leaves the
        // picture upright.
        itemOf(step.button)
            ->runAction(Sequence::create(DelayTime::create(step.delay), RotateBy::create(step.spin, 360)));
    }
}

void SettingPanel::foldBack() {
    const float sy = design::sy();
    struct Step {
        Button button;
        float delay, height, move;
    };
    // Here the nearest button leaves first: menu is home after 0.1 + 0.2 = 0.3 s, music after 0.6
    // s, voices after 0.9 s, share and Prev after 1.2 s.
    const Step steps[] = {
        {Button::Menu, 0.1f, -25 * sy, 0.2f},   {Button::Music, 0.3f, -35 * sy, 0.3f},
        {Button::Voices, 0.5f, -45 * sy, 0.4f}, {Button::Share, 0.7f, -55 * sy, 0.5f},
        {Button::Prev, 0.7f, -55 * sy, 0.5f},
    };
    for (const Step& step : steps) {
        menuOf(step.button)
            ->runAction(components::exactSequence(
                {DelayTime::create(step.delay), JumpBy::create(0, {0, 0}, step.height, 1),
                 Spawn::create(MoveTo::create(step.move, closedPosition(step.button)),
                               RotateBy::create(0, 360))}));
        itemOf(step.button)
            ->runAction(Sequence::create(DelayTime::create(step.delay), RotateBy::create(step.move, 360)));
    }
}

// Ends at baseScale_ whatever scale the item had before: with design::s() at 1 it goes to 0.6 and
// back to 0.7 in 0.45 s.
void SettingPanel::pressFeedback(Button button) {
    const float a = baseScale_;
    itemOf(button)->runAction(
        Sequence::create(ScaleTo::create(0.2f, a - design::s() * 0.1f), ScaleTo::create(0.25f, a)));
}

// A row button acts only where it stands when the row is fully open.
bool SettingPanel::standsAt(Button button, float openX) const {
    // Exact float equality works because openPosition forms the same product from the same numbers
    // and exactSequence ends on it. Only x is compared, so the dip of the second jump does not
    // block a tap.
    return menuOf(button)->getPositionX() == openX * design::sx();
}

void SettingPanel::setPictures(Button button, const std::string& picture) {
    auto* item = static_cast<MenuItemImage*>(itemOf(button));
    item->setNormalPicture(picture);
    item->setSelectedPicture(picture);
}

// Voices and music: press feedback, click, flip the switch, set the volume and the pictures.
void SettingPanel::toggleSwitch(Button button, int& flag, void (AudioEngine::*setVolume)(float),
                                const char* on, const char* off) {
    pressFeedback(button);
    playClick();
    flag = flag == 1 ? 0 : 1;
    if (AudioEngine* a = audio()) (a->*setVolume)(flag == 1 ? 1.0f : 0.0f);
    setPictures(button, flag == 1 ? on : off);
}

void SettingPanel::Sound() {
    // 350 is the voices entry of kOpenX. The effects volume also governs the click, since
    // playClick plays it as an effect.
    if (!standsAt(Button::Voices, 350)) return;
    toggleSwitch(Button::Voices, sound_flag, &AudioEngine::setEffectsVolume, "setting_vocal-on.png",
                 "setting_vocal-off.png");
}

void SettingPanel::Sound_bg() {
    if (!standsAt(Button::Music, 250)) return;
    toggleSwitch(Button::Music, music, &AudioEngine::setBackgroundMusicVolume, "setting_sound-on.png",
                 "setting_sound-off.png");
}

void SettingPanel::Menu() {
    if (!standsAt(Button::Menu, 150) || !standsAt(Button::Voices, 350)) return;
    demoClass::NUVPromotion_HideMoreButton();
    // Stopped before the click is played, or the click would be cut off with the rest.
    if (AudioEngine* a = audio()) a->stopAllEffects();
    playClick();
    Menu_Open_Close = 1;
    pressFeedback(Button::Menu);
    goToLevelScreen();
}

void SettingPanel::Prev() {
    if (AudioEngine* a = audio()) a->resumeBackgroundMusic();
    // Stops the scene's own timers so that none of them fires during the 1 s fade.
    if (Node* parent = getParent()) parent->unscheduleAllCallbacks();
    itemOf(Button::Prev)->setEnabled(false);
    pressFeedback(Button::Prev);
    if (AudioEngine* a = audio()) a->stopAllEffects();
    playClick();
    // Prev is usable in the open and the closed row, so no position is checked. Phase 3 goes to
    // the first scene of phase 2; outside 2 to 4 no scene change follows.
    if (Runnnig_View >= 2 && Runnnig_View <= 4) goToScene(Runnnig_View - 1);
}

void SettingPanel::Next() {
    itemOf(Button::Next)->setEnabled(false);
    pressFeedback(Button::Next);
    if (Node* parent = getParent()) parent->unscheduleAllCallbacks();
    if (AudioEngine* a = audio()) a->stopAllEffects();
    playClick();
    if (Runnnig_View >= 1 && Runnnig_View <= 3) goToScene(Runnnig_View + 1);
}

void SettingPanel::goToLevelScreen() {
    if (Director* director = Director::current())
        director->replaceScene(TransitionRoundFade::create(1.0f, navigation::view(navigation::kLevelScreen)));
}

// The first scene of a phase, through a round fade of 1 s.
void SettingPanel::goToScene(int phase) {
    const char* first = navigation::firstSceneOf(phase);
    if (first == nullptr) return;
    if (Director* director = Director::current())
        director->replaceScene(TransitionRoundFade::create(1.0f, navigation::view(first)));
}

void SettingPanel::Share() {
    if (!standsAt(Button::Share, 450)) return;
    // Blocks repeated taps for 1.5 s; the timer, not the gate's answer, enables the button again.
    itemOf(Button::Share)->setEnabled(false);
    scheduleOnce(
        "ShareEnable", [this](float) { ShareEnable(); }, 1.5f);
    playClick();
    // Only a grown-up gets the picture out of the game; the panel waits for the gate's answer.
    RefPtr<SettingPanel> self(this);
    // The answer may come after the scene has changed: the captured reference keeps the panel
    // alive, and with no parent left saveScreenshot returns false.
    ParentalGateKeeper::ask("share", [self](bool passed) {
        if (passed) self->shareScreenshot();
    });
}

void SettingPanel::shareScreenshot() {
    // Room for the capture: the pictures nothing shows go. Those the scene shows stay in the cache,
    // or the share sheet's new drawing surface (reloadAll) would leave them blank.
    if (TextureCache* cache = TextureCache::current()) cache->removeUnused();
    if (!saveScreenshot()) {
        log("Image Capture Failed");
        return;
    }
    logDebug("Image Captured Successfully");
    demoClass::Open_Share_Sheet();
}

// Draws the parent, the whole scene with this panel in it, into an off-screen texture and writes
// that to the writable folder. A missing parent, folder or texture ends it with false before
// anything is hidden.
bool SettingPanel::saveScreenshot() {
    Node* scene = getParent();
    FileUtils* files = FileUtils::current();
    if (!scene || !files || files->writableFolder().empty()) return false;
    const Size win = Director::current() ? Director::current()->getWinSize() : My_ScreenSize;
    // With isIphone5 the picture has a fixed size and is centred at 160, 284; otherwise it takes
    // the window's size with fractions cut off.
    RefPtr<RenderTexture> texture =
        isIphone5 ? RenderTexture::create(320, 568)
                  : RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
    if (!texture) return false;
    texture->setPosition(isIphone5 ? Vec2{160, 284} : Vec2{win.width / 2, win.height / 2});
    // The whole window, scaled to the texture.
    texture->setSourceRect({0, 0, win.width, win.height});
    if (!texture->beginWithClear(0, 0, 0, 0)) return false;
    // Nothing returns between this loop and the one that shows the menus again, so a failed save
    // cannot leave the row hidden.
    for (const Slot& s : slots_)
        s.menu->setVisible(false);
    texture->render(*scene);
    for (const Slot& s : slots_)
        s.menu->setVisible(true);
    texture->end();
    return texture->saveToFile(kShareFileName, files->writableFolder().string());
}

void SettingPanel::ShareEnable() {
    itemOf(Button::Share)->setEnabled(true);
}

void SettingPanel::level_finish_action() {
    const float a = baseScale_;
    auto pulse = Sequence::create(ScaleTo::create(0.5f, a - design::s() * 0.1f), ScaleTo::create(0.5f, a));
    // One pulse takes 1 s, so this count lasts over 41 years, in effect without end.
    itemOf(Button::Next)->runAction(Repeat::create(pulse, 1316134911LL));
}

// Works on the items, so that saveScreenshot, which switches the menus back on, cannot bring a
// hidden row back.
void SettingPanel::SettingHide() {
    for (const Slot& s : slots_)
        s.item->setVisible(false);
}

void SettingPanel::SettingShow() {
    for (const Slot& s : slots_)
        s.item->setVisible(true);
}
