/*
 * Runs the common life of a treatment scene, with the differences between scenes read from a table
 * row. startUp() has to succeed first, because later helpers use the panel, board, hint and
 * particle layers it creates without checking them; createHand() must likewise come before the
 * hand is moved or shown. A touch is stored in touchPoint, which the icon gates then test. Timed
 * tool steps end in one-shot callbacks supplied by the derived scene, which then make the next
 * tool available. Tool flags and some component pointers are written through the row, outside the
 * scene object.
 */
#include "scenes/framework/TreatmentScene.h"

#include "components/BannerSqueeze.h"
#include "components/SoundAction.h"
#include "components/TouchPoint.h"
#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "shared/GoogleAnalytics.h"
#include "shared/Navigation.h"
#include "shared/demoClass.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

using engine::RefPtr;
using engine::Vec2;
using namespace treatment;

namespace {

// Design coordinates and design scale; CreateHint() multiplies both by the screen factors, so with
// sx and sy at 0.5 the hint sits at (347.5, 425) with scale 0.6.
constexpr Vec2 kStepHintPlace{695, 850};
constexpr float kStepHintScale = 1.2f;

// `format` must consume exactly one int. The result is cut to 127 characters plus the terminator,
// so a longer picture name would be shortened rather than overrun the buffer.
std::string formatNumber(const char* format, int n) {
    char text[128];
    std::snprintf(text, sizeof text, format, n);
    return text;
}

} // namespace

// Only binds the row by reference, so the table entry has to outlive the scene. Nothing is built
// here; that waits for startUp(), which can report failure.
template <class Base> TreatmentScene<Base>::TreatmentScene(SceneId id) : row_(sceneRow(id)) {}

// ---- Start-up ------------------------------------------------------------------------------------

template <class Base> bool TreatmentScene<Base>::startUp() {
    // Leaves before anything is scheduled or added, so a caller that gets false must not go on to
    // the hand, hints or squeeze.
    if (!Base::init()) return false;
    this->setTouchEnabled(true);
    // Rows without this flag ignore the back key until the timer set in startSqueeze() turns the
    // keypad on.
    if (row_.keypadAtStart) this->setKeypadEnabled(true);
    demoClass::NUVPromotion_ShowHomeScreenPopup(false);
    auto analytics = engine::makeRef<GoogleAnalytics>();
    this->addChild(analytics);
    analytics->call_google_analytics((std::string("CPS_") + row_.className).c_str());
    startVoice();
    // Written before addComponents(), so a component that reads it while being created finds this
    // scene's phase.
    Runnnig_View = row_.phase;
    addComponents();
    // The raise is relative to the current position: a layer at y 0 whose row sets the height ends
    // at y 44. A row that does not set it is raised by whatever the global already holds.
    if (isIphone5) {
        if (row_.setsI5Height) I5_Height = 44;
        this->setPositionY(this->getPositionY() + static_cast<float>(I5_Height));
    }
    return true;
}

// A voice file alone is not enough: kind None stays silent even when the row names one. Timed runs
// as an action on the scene, while Plain goes straight to the audio engine.
template <class Base> void TreatmentScene<Base>::startVoice() {
    if (row_.startVoice == nullptr) return;
    switch (row_.startVoiceKind) {
    case StartVoice::None:
        break;
    case StartVoice::Plain:
        playEffect(row_.startVoice);
        break;
    case StartVoice::Timed:
        this->runAction(engine::Sequence::create(SoundAction::create(row_.startVoice, kTimedVoiceSeconds)));
        break;
    }
}

// Z-orders come from the row, and a negative patient z means the scene has no patient, so
// `patient` stays null. Both hint layers share one z. The settings panel's global is written
// without a check, so each row must supply it, whereas the board's global may be null. The globals
// get raw pointers; the RefPtr members hold the ownership.
template <class Base> void TreatmentScene<Base>::addComponents() {
    if (row_.z.patient >= 0) addPatient();
    hintLayer = HintAnimation::create();
    this->addChild(hintLayer, row_.z.hintLayer);
    if (row_.hintLayers > 1) {
        hintLayer2 = HintAnimation::create();
        this->addChild(hintLayer2, row_.z.hintLayer);
    }
    particleLayer = ParticleSetup::create();
    this->addChild(particleLayer, row_.z.particleLayer);
    settingPanel = SettingPanel::create();
    this->addChild(settingPanel, row_.z.settingPanel, kSettingPanelTag);
    *row_.settingPanelGlobal = settingPanel.get();
    boardLayer = Injury_Board::create();
    this->addChild(boardLayer, row_.z.board);
    if (row_.boardGlobal != nullptr) *row_.boardGlobal = boardLayer.get();
}

template <class Base> void TreatmentScene<Base>::addPatient() {
    patient = Main_Character::create();
    this->addChild(patient, row_.z.patient);
    if (row_.patientGlobal != nullptr) *row_.patientGlobal = patient.get();
}

// handSprite is null until this runs, and the hand helpers do not check for that. The bob starts
// last because it is an action on the finished sprite.
template <class Base> void TreatmentScene<Base>::createHand() {
    handSprite = engine::Sprite::create(row_.hand.picture);
    handSprite->setScale(design::sx(), design::sy());
    handSprite->setPosition(row_.hand.start.point());
    handSprite->setRotation(row_.hand.rotation);
    this->addChild(handSprite, row_.z.hand);
    startBob();
}

// Each bob is a pair of opposite relative moves. They must cancel out, or repeating them forever
// would make the hand drift. For A the second move is the reverse of -20, so it rises 20 again and
// one cycle lasts 0.7 + 0.5 = 1.2 s; B travels 5 in the same time and C travels 5 in 1.0 s.
template <class Base> void TreatmentScene<Base>::startBob() {
    const float sy = design::sy();
    RefPtr<engine::FiniteTimeAction> down, up;
    switch (row_.hand.bob) {
    case Bob::A:
        down = engine::MoveBy::create(0.7f, {0, -20 * sy});
        up = engine::MoveBy::create(0.5f, {0, -20 * sy})->reverse();
        break;
    case Bob::B:
        down = engine::MoveBy::create(0.7f, {0, -5 * sy});
        up = engine::MoveBy::create(0.5f, {0, 5 * sy});
        break;
    case Bob::C:
        down = engine::MoveBy::create(0.5f, {0, -5 * sy});
        up = engine::MoveBy::create(0.5f, {0, 5 * sy});
        break;
    }
    handSprite->runAction(engine::RepeatForever::create(engine::Sequence::create(down, up)));
}

// A squeeze kind other than Banner takes the fixed route, which needs no per-frame work. Both
// routes use the same key for the keypad timer, because onKeyBackClicked() cancels it by that
// name.
template <class Base> void TreatmentScene<Base>::startSqueeze() {
    if (row_.squeeze == Squeeze::Banner) {
        this->schedule(
            "ScaleMyView", [this](float) { ScaleMyView(); }, 0);
        this->scheduleOnce(
            "Set_Keypad_On", [this](float) { Set_Keypad_On(); }, kKeypadDelay);
        ScaleMyView_Init();
    } else {
        BannerSqueeze::applyFixed(*this);
        this->scheduleOnce(
            "Set_Keypad_On", [this](float) { Set_Keypad_On(); }, kKeypadDelay);
    }
}

// The end scale is the plain screen factor, whatever scale the icon had before, so an icon laid
// out at another size loses it here. The scale drops to 0 at once, keeping the icon out of sight
// during the delay.
template <class Base> void TreatmentScene<Base>::popIn(engine::Node* icon, float delay) {
    icon->setScale(0);
    icon->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay),
        engine::EaseSineOut::create(engine::ScaleTo::create(0.5f, design::sx(), design::sy()))));
}

template <class Base> void TreatmentScene<Base>::popInInTurn(std::initializer_list<engine::Node*> icons) {
    size_t i = 0;
    for (engine::Node* icon : icons)
        popIn(icon, popInDelay(i++));
}

template <class Base> float TreatmentScene<Base>::popInDelay(size_t place) {
    // The game's own delays, as written: not a sum that could land a hair beside a frame.
    static constexpr float kDelays[] = {0.1f, 0.3f, 0.5f, 0.7f, 0.9f};
    // Clamping keeps the index inside the table: place 2 gives 0.5 s, and place 7 is read as index
    // 4 and gives 0.9 s.
    return kDelays[std::min(place, std::size(kDelays) - 1)];
}

// ---- Keypad and back key -------------------------------------------------------------------------

template <class Base> void TreatmentScene<Base>::Set_Keypad_On() {
    this->setKeypadEnabled(true);
}

// An open popup takes the key for itself, so the scene stays and its keypad remains on for the
// next press.
template <class Base> void TreatmentScene<Base>::onKeyBackClicked() {
    if (is_Popup_Open) {
        boardLayer->Close_ByKeyBAck();
        return;
    }
    // The pending timer has to go before the keypad is switched off; otherwise, on an early press,
    // it could fire during the transition and let a second back key through.
    this->unschedule("Set_Keypad_On");
    this->setKeypadEnabled(false);
    stopAllEffects();
    if (auto* director = engine::Director::current())
        director->replaceScene(engine::TransitionRoundFade::create(
            kBackTransitionSeconds, navigation::view(navigation::backViewOf(row_.className))));
}

// ---- Squeeze ---------------------------------------------------------------------------------------

template <class Base> void TreatmentScene<Base>::ScaleMyView() {
    BannerSqueeze::applyPending(*this, BannerSqueeze::Logging::On);
}

template <class Base> void TreatmentScene<Base>::ScaleMyView_Init() {
    BannerSqueeze::applyAtStart(*this);
}

// ---- Step hints ------------------------------------------------------------------------------------

template <class Base> void TreatmentScene<Base>::CreateHint() {
    const float sx = design::sx(), sy = design::sy();
    for (int n = row_.stepHints.first; n <= row_.stepHints.last; ++n) {
        auto hint = engine::Sprite::create(formatNumber(row_.stepHints.format, n));
        hint->setPosition({sx * kStepHintPlace.x, sy * kStepHintPlace.y});
        hint->setScale(kStepHintScale * sx, kStepHintScale * sy);
        this->addChild(hint, row_.z.stepHints);
        hint->setVisible(false);
        // The jump has zero displacement and only a height of 10, so each hop lands where it began
        // and can repeat without moving the hint away.
        hint->runAction(engine::RepeatForever::create(
            engine::EaseBackInOut::create(engine::JumpBy::create(1.0f, {0, 0}, 10 * sy, 1))));
        stepHints.push_back(hint);
    }
}

// With hints 3 to 5, number 4 gives index 1, while 2 gives -1 and 6 gives 3, which both return
// null. Before CreateHint() the list is empty, so the result is null for every number.
template <class Base> engine::Sprite* TreatmentScene<Base>::getStepHint(int number) const {
    const int i = number - row_.stepHints.first;
    if (i < 0 || i >= static_cast<int>(stepHints.size())) return nullptr;
    return stepHints[static_cast<size_t>(i)].get();
}

template <class Base> void TreatmentScene<Base>::ShowCorHint() {
    showStepHint(stepHintNumber());
}

// The panel hides even when the number has no picture. A hint shown earlier stays visible until
// HideCorHint() runs.
template <class Base> void TreatmentScene<Base>::showStepHint(int number) {
    settingPanel->SettingHide();
    if (engine::Sprite* hint = getStepHint(number)) hint->setVisible(true);
}

// Hides the whole list instead of one number, so it works even if the step number has changed
// since the hint was shown.
template <class Base> void TreatmentScene<Base>::HideCorHint() {
    settingPanel->SettingShow();
    for (const auto& hint : stepHints)
        hint->setVisible(false);
}

// ---- Touch point -----------------------------------------------------------------------------------

template <class Base> void TreatmentScene<Base>::recordTouch(const std::vector<engine::Touch*>& touches) {
    recordFirstTouch(*this, touches, touchPoint);
}

// The leading :: in the body selects the free function; without it the name would resolve to this
// member, which takes no arguments.
template <class Base> void TreatmentScene<Base>::logTouchPoint() const {
    ::logTouchPoint(row_.touchLog, touchPoint);
}

// ---- Hand ----------------------------------------------------------------------------------------------

template <class Base> void TreatmentScene<Base>::moveHand(Vec2 screenPoint) {
    if (row_.hand.bob == Bob::A) {
        handSprite->stopAllActions();
        handSprite->setPosition(screenPoint);
        startBob();
    } else {
        handSprite->setPosition(screenPoint);
    }
}

template <class Base> void TreatmentScene<Base>::showHand() {
    handSprite->setVisible(true);
}

template <class Base> void TreatmentScene<Base>::hideHand() {
    handSprite->setVisible(false);
}

template <class Base> void TreatmentScene<Base>::restartHand(Place place) {
    showHand();
    moveHand(place);
}

// Does nothing when the step is outside the places, including when none were set. Step 0 moves the
// hand but leaves its visibility alone. The places are held as a span, so the array behind them
// must outlive the scene.
template <class Base> void TreatmentScene<Base>::indication() {
    if (indicationStep < 0 || indicationStep >= static_cast<int>(indicationPlaces_.size())) return;
    moveHand(indicationPlaces_[static_cast<size_t>(indicationStep)]);
    if (indicationStep > 0) showHand();
    // No value means keep the current rotation, so a turn made at one step carries over to later
    // steps until another value is given.
    if (const std::optional<float> rotation = handRotationAt(indicationStep))
        handSprite->setRotation(*rotation);
}

// ---- Gated tools -----------------------------------------------------------------------------------

template <class Base>
bool TreatmentScene<Base>::iconTakes(const engine::Node* icon, bool mustBeVisible) const {
    if (icon == nullptr || icon->getOpacity() != 255) return false;
    if (mustBeVisible && !icon->isVisible()) return false;
    return icon->boundingBox().containsPoint(touchPoint);
}

template <class Base> bool TreatmentScene<Base>::iconTakesUnrotated(const engine::Node* icon) const {
    return icon != nullptr && icon->getRotation() == 0.0f && icon->boundingBox().containsPoint(touchPoint);
}

template <class Base> bool TreatmentScene<Base>::meets(const engine::Node* a, const engine::Node* b) {
    return a->boundingBox().intersectsRect(b->boundingBox());
}

template <class Base> void TreatmentScene<Base>::park(engine::Node* node) {
    node->setPosition(kParked);
}

// The pulse is stopped as well as the opacity lowered, so a used tool no longer draws the eye.
// Passing 255 would leave the icon open to iconTakes().
template <class Base> void TreatmentScene<Base>::dimIcon(engine::Node* icon, uint8_t opacity) {
    hintLayer->StopScalingEffect(icon);
    icon->setOpacity(opacity);
}

template <class Base> void TreatmentScene<Base>::makeAvailable(engine::Node* icon) {
    icon->setOpacity(255);
    hintLayer->setScalingEffect(icon);
}

// The flag is set before playback, so the line counts as played even when there is no audio
// engine. The array has 16 entries, so tool numbers up to 15 fit; 16 or a negative number makes
// at() throw std::out_of_range.
template <class Base> bool TreatmentScene<Base>::playVoiceOnce(int tool, const std::string& file) {
    bool& played = voicePlayed.at(static_cast<size_t>(tool));
    if (played) return false;
    played = true;
    playEffect(file);
    return true;
}

// Checks the flag before stopping effects, so a repeated tap on the tool does not cut off sounds
// that are still playing.
template <class Base> bool TreatmentScene<Base>::playVoiceOnceAlone(int tool, const std::string& file) {
    if (voicePlayed.at(static_cast<size_t>(tool))) return false;
    stopAllEffects();
    return playVoiceOnce(tool, file);
}

template <class Base> void TreatmentScene<Base>::playTapButton() {
    playEffect("tap button.mp3");
}

// Takes unscaled design points; callers must not apply the screen factors themselves. With both
// factors at 0.5, (100, 200) becomes (50, 100).
template <class Base> void TreatmentScene<Base>::strokeHint(Vec2 from, Vec2 to, int count) {
    const float sx = design::sx(), sy = design::sy();
    hintLayer->OneWayHintAnimation(0, from.x * sx, from.y * sy, to.x * sx, to.y * sy, count, 1);
}

// ---- Tool steps ------------------------------------------------------------------------------------

template <class Base>
void TreatmentScene<Base>::rubTissue(engine::Node& tissue, Place place, float seconds,
                                     std::function<void()> done) {
    tissue.setPosition(place.point());
    this->setTouchEnabled(false);
    rubSideToSide(tissue);
    this->scheduleOnce(
        "Tissue_use_over", [done = std::move(done)](float) { done(); }, seconds);
}

template <class Base>
void TreatmentScene<Base>::emptySyringe(engine::Node& syringe, const char* format,
                                        std::function<void()> done) {
    this->setTouchEnabled(false);
    syringe.runAction(syringeFrames(format, Plunger::Emptying, 0.4f));
    this->scheduleOnce(
        "syringe_use_over", [done = std::move(done)](float) { done(); }, 2.1f);
}

template <class Base>
void TreatmentScene<Base>::stitch(engine::Node& needle, std::span<const Place> points, int& stitches,
                                  StitchSwing swing, std::function<void()> complete) {
    const int done = stitches;
    stitches = done + 1;
    swingNeedle(needle, points, done, swing);
    this->scheduleOnce(
        "StichComplete", [complete = std::move(complete)](float) { complete(); }, swing.seconds);
}

template <class Base> void TreatmentScene<Base>::blinkBesideStitch(std::span<const Place> points, int point) {
    hintLayer->BlinkHint(besideStitch(points, point));
}

template <class Base>
void TreatmentScene<Base>::putAwayTissue(engine::Sprite& tissue, engine::Sprite& box, const char* emptyBox,
                                         uint8_t dimmed, engine::Node& next) {
    park(&tissue);
    box.setTexture(emptyBox);
    box.setOpacity(dimmed);
    makeAvailable(&next);
    this->setTouchEnabled(true);
}

template <class Base>
void TreatmentScene<Base>::putAwaySyringe(engine::Sprite& syringe, engine::Sprite& icon, uint8_t dimmed,
                                          engine::Node& next) {
    syringe.setVisible(false);
    park(&syringe);
    icon.setVisible(true);
    dimIcon(&icon, dimmed);
    makeAvailable(&next);
    this->setTouchEnabled(true);
}

// ---- Finishing ---------------------------------------------------------------------------------------

template <class Base> void TreatmentScene<Base>::setToolFlag(int flag) {
    if (flag > 0 && flag < row_.flagCount) row_.flags[flag] = true;
    boardLayer->Board_Tool_Complete_Action();
}

// Unlike setToolFlag(), this accepts index 0. The range is clamped at both ends: with flagCount 6,
// a request for -1 to 9 clears 0 to 5. The board is not told.
template <class Base> void TreatmentScene<Base>::clearToolFlags(int first, int last) {
    for (int k = std::max(first, 0); k <= last && k < row_.flagCount; ++k)
        row_.flags[k] = false;
}

template <class Base> void TreatmentScene<Base>::completionBurst(Vec2 screenPoint, float delay) {
    particleLayer->ResetParticle(false, screenPoint, delay);
}

template <class Base> void TreatmentScene<Base>::phaseCompleteBurst(Vec2 screenPoint, float delay) {
    particleLayer->ResetParticle(true, screenPoint, delay);
}

// ---- Sounds ----------------------------------------------------------------------------------------------

template <class Base> unsigned TreatmentScene<Base>::playEffect(const std::string& file, bool loop) {
    auto* audio = engine::AudioEngine::current();
    return audio != nullptr ? audio->playEffect(file, loop) : 0;
}

template <class Base> void TreatmentScene<Base>::stopEffect(unsigned id) {
    if (auto* audio = engine::AudioEngine::current()) audio->stopEffect(id);
}

template <class Base> void TreatmentScene<Base>::stopAllEffects() {
    if (auto* audio = engine::AudioEngine::current()) audio->stopAllEffects();
}

template <class Base>
bool TreatmentScene<Base>::startWorkSound(const std::string& file, bool loop, float seconds) {
    if (effectBusy) return false;
    effectBusy = true;
    effectId = playEffect(file, loop);
    this->scheduleOnce(
        "SetSound", [this](float) { SetSound(); }, seconds);
    return true;
}

// Stopping by id is what ends a looping sound; clearing the flag then reopens startWorkSound().
template <class Base> void TreatmentScene<Base>::SetSound() {
    stopEffect(effectId);
    effectBusy = false;
}

// ---- Hand-over -------------------------------------------------------------------------------------------

template <class Base>
void TreatmentScene<Base>::scheduleHandOver(const std::string& name, std::function<void()> operation) {
    this->scheduleOnce(
        name, [operation = std::move(operation)](float) { operation(); }, row_.handOver.delay);
}

// Touches go off before the lookup, so a view with no successor stays on screen without accepting
// touches. A hand-over kind other than Fade uses the cross-fade.
template <class Base> void TreatmentScene<Base>::goToNextView() {
    this->setTouchEnabled(false);
    const char* nextView = navigation::nextViewOf(row_.className);
    if (nextView == nullptr) return;
    auto* director = engine::Director::current();
    if (director == nullptr) return;
    RefPtr<engine::Scene> next = navigation::view(nextView);
    if (row_.handOver.kind == HandOverKind::Fade)
        director->replaceScene(engine::TransitionFade::create(kViewTransitionSeconds, next));
    else
        director->replaceScene(engine::TransitionCrossFade::create(kViewTransitionSeconds, next));
}

template <class Base> void TreatmentScene<Base>::endPhase() {
    settingPanel->level_finish_action();
    boardLayer->View_Completed();
}

template <class Base> void TreatmentScene<Base>::endGame() {
    if (Menu_Open_Close == 1) settingPanel->Setting();
    const float sx = design::sx(), sy = design::sy();
    // The menu item may be absent, in which case only the pulse is skipped. Both scale steps are
    // absolute, so repeating them cannot make the button grow or shrink over time.
    if (engine::MenuItem* menu = settingPanel->itemOf(SettingPanel::Button::Menu))
        menu->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::ScaleTo::create(0.5f, 0.6f * sx, 0.6f * sy),
                                     engine::ScaleTo::create(0.5f, 0.7f * sx, 0.7f * sy))));
    this->setTouchEnabled(false);
    boardLayer->View_Completed();
}

// The member definitions live in this .cpp and the header declares these instantiations extern, so
// a scene on another base class needs a matching line in both places or it will not link.
template class TreatmentScene<engine::Layer>;
template class TreatmentScene<XTLayer>;
