/*
 * Builds the title screen and runs it from named scheduler callbacks and touches. `init` places
 * the pictures, starts the music and schedules the timed steps; touch is then held back until
 * `Start_Sound` has played and `Set_Touch_On` has run. A touch is stored in `touchPoint_` and
 * tested against the play button, the two switches and the title, in that order. The switches flip
 * the shared `music` and `sound_flag`, which `init` also reads. Play clears the scheduler, then
 * schedules `GoTo_Level_Screen` as the one remaining step.
 */
#include "screens/HelloWorld.h"

#include "components/BannerSqueeze.h"
#include "components/DesignSpace.h"
#include "components/TouchPoint.h"
#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/particles/ParticleSystem.h"
#include "screens/ScreenSupport.h"
#include "shared/GameState.h"
#include "shared/GoogleAnalytics.h"
#include "shared/Navigation.h"
#include "shared/demoClass.h"

#include <string>

using engine::RefPtr;
using engine::Vec2;

using screens::at;
using screens::playEffect;

namespace {

// May be null, so callers in this file test the result before they use it.
engine::AudioEngine* audio() {
    return engine::AudioEngine::current();
}

// Rotate to 10°, −10°, 10°, −10°, 10°, 0°, 0.3 s each, then wait 3 s.
RefPtr<engine::FiniteTimeAction> wiggle() {
    engine::FiniteActions steps;
    for (float angle : {10.0f, -10.0f, 10.0f, -10.0f, 10.0f, 0.0f})
        steps.push_back(engine::RotateTo::create(0.3f, angle));
    steps.push_back(engine::DelayTime::create(3.0f));
    return engine::Sequence::create(steps);
}

// From rotation 0, once round in `seconds`.
void spin(engine::Node* node, float seconds) {
    // RotateBy is relative and leaves the node at 360. Starting from 0 keeps repeated spins from
    // adding up and makes the turn end upright.
    node->setRotation(0);
    node->runAction(engine::RotateBy::create(seconds, 360));
}

RefPtr<engine::SkeletonAnimation> character(const char* json, const char* atlas, float scale, Vec2 position) {
    auto skeleton = engine::SkeletonAnimation::createWithFile(json, atlas);
    skeleton->setScale(scale);
    skeleton->setPosition(position);
    // Loops on track 1, the same track `IdelAnimation` adds to later.
    skeleton->setAnimation(1, "Idle_Eb", true);
    return skeleton;
}

// The idle animation pair drawn for r = random mod 6: doctor's, patient's.
struct IdlePair {
    const char* doctor;
    const char* patient;
};
// `IdelAnimation` draws an index from 0 to 5, so the table size and that range must change
// together. The last row is the one where the two characters get different animations.
constexpr IdlePair kIdlePairs[6] = {{"Happy", "Happy"},         {"Happy_Eb", "Happy_Eb"},
                                    {"Idle", "Idle"},           {"Idle_Eb", "Idle_Eb"},
                                    {"Look_Left", "Look_Left"}, {"Look_Right", "Look_Left"}};

} // namespace

RefPtr<engine::Scene> HelloWorld::scene() {
    return engine::Scene::createWith(create());
}

RefPtr<HelloWorld> HelloWorld::create() {
    return engine::createWithInit<HelloWorld>();
}

bool HelloWorld::init() {
    if (!engine::Layer::init()) return false;
    demoClass::NUVPromotion_ShowMoreButton();
    // No phase is chosen yet. `LevelScreen` sets this to 1 to 4 when a level button is tapped.
    Runnnig_View = 0;
    auto analytics = engine::makeRef<GoogleAnalytics>();
    addChild(analytics);
    analytics->call_google_analytics("CPS_HelloWorld");

    const float sx = design::sx(), sy = design::sy(), s = design::s();
    const auto i5 = static_cast<float>(I5_Height);

    sky_ = engine::Sprite::create("MainScreen_sky-bg.png");
    snowPicture_ = engine::Sprite::create("MainScreen_snow.png");
    if (isIphone5) {
        home_ = engine::Sprite::create("MainScreen_home-iphone-bg.png");
        sky_->setScale(sx, 1.2f * sy);
        snowPicture_->setScale(sx, 1.2f * sy);
    } else {
        home_ = engine::Sprite::create("MainScreen_home-bg.png");
        sky_->setScale(sx, sy);
        home_->setScale(sx, sy);
        snowPicture_->setScale(sx, sy);
    }
    // The three share one position and the default z, so the order of the list is the drawing
    // order: sky at the back, then the house, then the snow picture.
    for (const auto& picture : {sky_, home_, snowPicture_}) {
        picture->setPosition(at(384, 512));
        addChild(picture);
    }

    title_ = engine::Sprite::create("MainScreen_title.png");
    title_->setPosition(at(400, 800));
    // The title grows from nothing in 0.5 s, well before its wiggle begins at 3 s.
    title_->setScale(0);
    addChild(title_);
    title_->runAction(engine::ScaleTo::create(0.5f, sx, sy));
    scheduleOnce(
        "All_Title_Effects", [this](float) { All_Title_Effects(); }, 3.0f);

    musicButton_ = engine::Sprite::create(music == 1 ? "setting_sound-on.png" : "setting_sound-off.png");
    // The stored switch is applied as a volume, 1 or 0. The music below is started even when the
    // switch is off, so switching it on later only has to raise the volume.
    if (auto* a = audio()) a->setBackgroundMusicVolume(music == 1 ? 1.0f : 0.0f);
    musicButton_->setPosition(at(-300, 888));
    musicButton_->setScale(0.7f * s);
    addChild(musicButton_, kButtonsZ);

    voiceButton_ = engine::Sprite::create(sound_flag == 1 ? "setting_vocal-on.png" : "setting_vocal-off.png");
    if (auto* a = audio()) a->setEffectsVolume(sound_flag == 1 ? 1.0f : 0.0f);
    voiceButton_->setPosition(at(60, 1450));
    voiceButton_->setScale(0.8f * s);
    addChild(voiceButton_, kButtonsZ);

    playButton_ = engine::Sprite::create("MainScreen_play.png");
    playButton_->setPosition(at(384, 590));
    playButton_->setScale(s);
    addChild(playButton_, kButtonsZ);

    // The wait and the slide add up to 2 s, so the buttons are in place before touch comes on at 4
    // s. The music switch comes in from the left and the voice switch from above; the play button
    // already stands at its target.
    const auto slideTo = [](engine::Sprite* button, Vec2 place) {
        button->runAction(engine::Sequence::create(engine::DelayTime::create(kButtonsSlideDelay),
                                                   engine::MoveTo::create(kButtonsSlideSeconds, place)));
    };
    slideTo(musicButton_.get(), at(184, 590));
    // Down by the layer's 16:9 raise: the switch stands where it stands on a tablet, whole.
    slideTo(voiceButton_.get(), at(160, 960) - Vec2{0, i5});
    slideTo(playButton_.get(), at(384, 590));

    schedule(
        "ScaleMyView", [this](float) { ScaleMyView(); }, 0);
    scheduleOnce(
        "OtherGamePopup", [this](float) { OtherGamePopup(); }, 1.0f);
    scheduleOnce(
        "Start_Sound", [this](float) { Start_Sound(); }, 2.0f);
    scheduleOnce(
        "Set_KeyPad_On", [this](float) { Set_KeyPad_On(); }, kKeypadDelay);
    // The repeating schedule first fires after 30 s, so the first ambience sound is played by
    // hand.
    Call_Sea_Ambience();
    schedule(
        "Call_Sea_Ambience", [this](float) { Call_Sea_Ambience(); }, 30.0f);

    doctor_ = character("Dr.json", "Dr.atlas", 0.6f * s, at(55, 186));
    addChild(doctor_);
    patient_ = character("CHARACTER.json", "CHARACTER.atlas", 0.9f * s, at(458.94f, 180.46f));
    addChild(patient_);

    if (auto* a = audio()) {
        a->stopBackgroundMusic();
        a->playBackgroundMusic("Plastic Surgery_Screen 1.mp3", true);
    }

    schedule(
        "IdelAnimation", [this](float) { IdelAnimation(); }, 1.5f);
    schedule(
        "ButtonIdelEffect", [this](float) { ButtonIdelEffect(); }, 3.0f);

    // Raises the whole layer with its children. Positions that must not follow the raise subtract
    // `i5` themselves.
    if (isIphone5) setPositionY(getPositionY() + 44);

    auto snow = engine::ParticleSystem::create("snow.plist");
    snow->setScale(sx, sy);
    snow->setPosition(at(384, 1024) + Vec2{0, i5});
    addChild(snow, kSnowZ);
    return true;
}

void HelloWorld::OtherGamePopup() {
    // The popup is asked for off and then on, so the last request made is the one to show it.
    demoClass::NUVPromotion_ShowHomeScreenPopup(false);
    demoClass::NUVPromotion_ShowHomeScreenPopup(true);
}

void HelloWorld::Start_Sound() {
    playEffect("velmora.mp3");
    // Touch stays off for `kTouchDelay` more: this runs at 2 s, so the first touch is accepted at
    // about 4 s.
    setTouchEnabled(false);
    scheduleOnce(
        "Set_Touch_On", [this](float) { Set_Touch_On(); }, kTouchDelay);
}

void HelloWorld::Set_Touch_On() {
    setTouchEnabled(true);
}

void HelloWorld::Set_KeyPad_On() {
    setKeypadEnabled(true);
}

void HelloWorld::All_Title_Effects() {
    title_->runAction(engine::RepeatForever::create(wiggle()));
}

void HelloWorld::Call_Sea_Ambience() {
    playEffect("Sea Ambiance.mp3");
}

void HelloWorld::IdelAnimation() {
    // One draw picks a row for both characters, which keeps their expressions matched. The
    // animations are added without looping, every 1.5 s.
    const IdlePair& pair = kIdlePairs[engine::randomInt(0, 5)];
    doctor_->addAnimation(1, pair.doctor, false, 0);
    patient_->addAnimation(1, pair.patient, false, 0);
}

void HelloWorld::ButtonIdelEffect() {
    engine::Sprite* button = nullptr;
    // Three of the six values pick a button, so about half of the 3 s ticks do nothing and a given
    // button wiggles on about one tick in six.
    switch (engine::randomInt(0, 5)) {
    case 0:
        button = playButton_.get();
        break;
    case 2:
        button = musicButton_.get();
        break;
    case 3:
        button = voiceButton_.get();
        break;
    default:
        return;
    }
    button->runAction(wiggle());
}

void HelloWorld::ScaleMyView() {
    BannerSqueeze::applyPending(*this, BannerSqueeze::Logging::Off);
}

void HelloWorld::recordTouch(const std::vector<engine::Touch*>& touches) {
    recordFirstTouch(*this, touches, touchPoint_);
}

void HelloWorld::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    recordTouch(touches);
    // The first match wins, so where bounding boxes overlap the play button goes before the
    // switches and the title comes last.
    if (playButton_->boundingBox().containsPoint(touchPoint_)) {
        // Without this a pending `Set_KeyPad_On` could switch the back key on again while the
        // screen is being left.
        unschedule("Set_KeyPad_On");
        setTouchEnabled(false);
        setKeypadEnabled(false);
        Play_Action();
    } else if (musicButton_->boundingBox().containsPoint(touchPoint_)) {
        playEffect("Other button.mp3");
        Bg_Sound_Action();
    } else if (voiceButton_->boundingBox().containsPoint(touchPoint_)) {
        playEffect("Other button.mp3");
        Vocal_Sound_Action();
    } else if (title_->boundingBox().containsPoint(touchPoint_)) {
        titleTapped();
    }
}

// The screen shows one title picture for every language, so a tap on it answers alike whatever
// LanguageID holds (the languages 2, 10, 13, 15, 19, 21, 26, 29, 34, 41 and 54 and all others).
void HelloWorld::titleTapped() {
    spin(title_.get(), 0.4f);
    playEffect("velmora.mp3");
    // Blocks further taps for 2 s, so the spin and the voice cannot be started again on top of
    // themselves.
    setTouchEnabled(false);
    scheduleOnce(
        "Set_Touch_On", [this](float) { Set_Touch_On(); }, kTouchDelay);
}

void HelloWorld::onTouchesMoved(const std::vector<engine::Touch*>& touches) {
    recordTouch(touches);
}

void HelloWorld::onTouchesEnded(const std::vector<engine::Touch*>& touches) {
    recordTouch(touches);
    engine::logDebug("x=%f y=%f", static_cast<double>(touchPoint_.x), static_cast<double>(touchPoint_.y));
}

void HelloWorld::Play_Action() {
    unschedule("Set_KeyPad_On");
    // Must come before `GoTo_Level_Screen` is scheduled below, or it would cancel that step too.
    // It also drops a pending `Set_Touch_On`, so touch stays off until the screen changes.
    unscheduleAllCallbacks();
    demoClass::NUVPromotion_HideMoreButton();
    spin(playButton_.get(), 0.3f);
    setTouchEnabled(false);
    setKeypadEnabled(false);
    auto burst = engine::ParticleSystem::create("ToolCompleteParticle.plist");
    burst->setScale(design::sx(), design::sy());
    burst->setPosition(at(384, 590));
    addChild(burst, kPlayBurstZ);
    playParticles_ = burst;
    playEffect("particle 1.mp3");
    scheduleOnce(
        "GoTo_Level_Screen", [this](float) { GoTo_Level_Screen(); }, 1.0f);
}

void HelloWorld::GoTo_Level_Screen() {
    setTouchEnabled(false);
    screens::replaceWithRoundFade(1.0f, navigation::view(navigation::nextViewOf(navigation::kTitle)));
}

void HelloWorld::Bg_Sound_Action() {
    spin(musicButton_.get(), 0.3f);
    // Any value other than 1 counts as off and becomes 1 here. Volume and picture are both derived
    // from the new value, so they cannot disagree.
    music = music == 1 ? 0 : 1;
    if (auto* a = audio()) a->setBackgroundMusicVolume(music == 1 ? 1.0f : 0.0f);
    musicButton_->setTexture(music == 1 ? "setting_sound-on.png" : "setting_sound-off.png");
}

void HelloWorld::Vocal_Sound_Action() {
    spin(voiceButton_.get(), 0.3f);
    // The same rule as for `music`, applied to the effects volume, which covers the voices as
    // well.
    sound_flag = sound_flag == 1 ? 0 : 1;
    if (auto* a = audio()) a->setEffectsVolume(sound_flag == 1 ? 1.0f : 0.0f);
    voiceButton_->setTexture(sound_flag == 1 ? "setting_vocal-on.png" : "setting_vocal-off.png");
}

void HelloWorld::onKeyBackClicked() {
    demoClass::GetHostInstance();
}
