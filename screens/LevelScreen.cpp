/*
 * Builds the level map and turns a tap on one of its four buttons into the phase number that later
 * screens read from `Runnnig_View`. Entering the screen clears the finished-tool flags of all
 * phases. The choice is made when the finger lifts: `onTouchesEnded` looks for a button tagged
 * `kSelectable`, locks the buttons and the back controls, and schedules `navigate_To_Level`. The
 * back item and the back key lead to the same previous view, by separate methods.
 */
#include "screens/LevelScreen.h"

#include "components/DesignSpace.h"
#include "components/EntryEffects.h"
#include "components/TouchPoint.h"
#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/MenuItemImage.h"
#include "screens/ScreenSupport.h"
#include "shared/GameState.h"
#include "shared/GoogleAnalytics.h"
#include "shared/Navigation.h"
#include "shared/demoClass.h"

#include <algorithm>
#include <string>

using engine::RefPtr;
using engine::Vec2;

using screens::at;
using screens::playEffect;
using screens::replaceWithRoundFade;

namespace {

// The position is used as given, so callers pass it already converted with `at`; only the
// picture's scale is applied here.
RefPtr<engine::Sprite> scaledSprite(const std::string& picture, Vec2 position) {
    auto sprite = engine::Sprite::create(picture);
    sprite->setScale(design::sx(), design::sy());
    sprite->setPosition(position);
    return sprite;
}

// Rotations to the given angles, each in `seconds`, repeated forever.
RefPtr<engine::Action> swayForever(std::initializer_list<float> angles, float seconds) {
    // The angles are absolute. A list that ends in 0 returns the node upright, so the next round
    // starts without a jump. `{5, 0, -5, 0}` at 0.3 s makes a round of 1.2 s.
    engine::FiniteActions steps;
    for (float angle : angles)
        steps.push_back(engine::RotateTo::create(seconds, angle));
    return engine::RepeatForever::create(engine::Sequence::create(steps));
}

// Entry i belongs to button i + 1, whose number becomes the phase: the first is phase 1, for which
// the intro shows the eye picture.
const Vec2 kButtonPlaces[LevelScreen::kLevelCount] = {{343, 112}, {453, 409}, {453, 618}, {353, 805}};

} // namespace

RefPtr<engine::Scene> LevelScreen::scene() {
    return engine::Scene::createWith(create());
}

RefPtr<LevelScreen> LevelScreen::create() {
    return engine::createWithInit<LevelScreen>();
}

bool LevelScreen::init() {
    if (!engine::Layer::init()) return false;
    auto analytics = engine::makeRef<GoogleAnalytics>();
    addChild(analytics);
    analytics->call_google_analytics("CPS_LevelScreen");
    demoClass::NUVPromotion_ShowHomeScreenPopup(false);

    // The flags do not survive a visit to this screen, so a phase chosen afterwards starts with
    // none of its tools marked as finished.
    std::fill(std::begin(Eye_Finish_Tool), std::end(Eye_Finish_Tool), false);
    std::fill(std::begin(Face_Finish_Tool), std::end(Face_Finish_Tool), false);
    std::fill(std::begin(Lip_Finish_Tool), std::end(Lip_Finish_Tool), false);
    std::fill(std::begin(Nose_Finish_Tool), std::end(Nose_Finish_Tool), false);
    demoClass::NUVPromotion_ShowHomeScreenPopup(false);

    if (auto* a = engine::AudioEngine::current()) {
        a->stopBackgroundMusic();
        a->playBackgroundMusic("Plastic Surgery_Screen 2.mp3", true);
        // Music plays at a tenth of the title screen's volume here, and at 0 when the switch is
        // off.
        a->setBackgroundMusicVolume(music == 1 ? 0.1f : 0.0f);
    }
    setTouchEnabled(true);

    const float sx = design::sx(), sy = design::sy(), s = design::s();
    if (isIphone5) {
        // Set before `i5` is read below, because the snow and the back menu are placed with that
        // value.
        I5_Height = 44;
        setPositionY(getPositionY() + static_cast<float>(I5_Height));
        background_ = engine::Sprite::create("level_iphone-bg.png");
        background_->setPosition(at(384, 512));
    } else {
        background_ = scaledSprite("level_bg.png", at(384, 512));
    }
    addChild(background_);
    const auto i5 = static_cast<float>(I5_Height);

    auto snow = engine::ParticleSystem::create("snow.plist");
    snow->setScale(sx, sy);
    snow->setPosition(at(384, 1024) + Vec2{0, i5});
    addChild(snow, 20);

    const Vec2 heapPlaces[3] = {{284, 723}, {58, 55}, {230, 16}};
    // The index runs from 0 while the picture names run from 1: `level_snow1.png` to
    // `level_snow3.png`.
    for (int i = 0; i < 3; ++i) {
        snowHeaps_[static_cast<size_t>(i)] =
            scaledSprite("level_snow" + std::to_string(i + 1) + ".png", at(heapPlaces[i].x, heapPlaces[i].y));
        addChild(snowHeaps_[static_cast<size_t>(i)], 1);
    }

    snowman_ = scaledSprite("level_snow-man.png", at(531, 400));
    // Puts the pivot near the foot, so the snowman rocks on the ground instead of turning about
    // its middle. The position above then refers to this point too.
    snowman_->setAnchorPoint({0.5f, 0.1f});
    addChild(snowman_, 1);
    snowman_->runAction(swayForever({5, 0, -5, 0}, 0.3f));

    hospital_ = scaledSprite("level_hospital.png", at(203, 919));
    addChild(hospital_);
    house_ = scaledSprite("level_house.png", at(736, 810));
    addChild(house_);

    tree1_ = scaledSprite("level_tree1.png", at(610, 45));
    tree1_->setAnchorPoint({0.5f, 0.1f});
    addChild(tree1_);
    // Four steps of 2 s give a slow round of 8 s. The second tree has the same pivot but stands
    // still.
    tree1_->runAction(swayForever({-8, 0, 8, 0}, 2.0f));
    tree2_ = scaledSprite("level_tree2.png", at(700, 352));
    tree2_->setAnchorPoint({0.5f, 0.1f});
    addChild(tree2_);

    for (int i = 0; i < kLevelCount; ++i) {
        auto& button = levelButtons_[static_cast<size_t>(i)];
        button = scaledSprite("level_btn_" + std::to_string(i + 1) + ".png", {10000, 10000});
        // The tag decides whether a button answers to a tap; `onTouchesEnded` clears it on all of
        // them after a choice.
        addChild(button, 3, kSelectable);
    }
    for (int i = 0; i < kLevelCount; ++i)
        levelButtons_[static_cast<size_t>(i)]->setPosition(at(kButtonPlaces[i].x, kButtonPlaces[i].y));

    backItem_ = engine::MenuItemImage::create("level_back.png", "level_back.png",
                                              [this](engine::Ref*) { back_Clicked(); });
    backItem_->setScale(s);
    backMenu_ = engine::Menu::create(backItem_);
    // Down by the layer's 16:9 raise: the back item stands where it stands on a tablet, whole.
    backMenu_->setPosition(at(70, 950) - Vec2{0, i5});
    addChild(backMenu_);
    // One round takes 4 s: a 3 s rest, then up by a tenth of `s` and back. The scales are read
    // while the round is being built, so it returns to the size set above.
    backItem_->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(3.0f), engine::ScaleTo::create(0.5f, backItem_->getScale() + 0.1f * s),
        engine::ScaleTo::create(0.5f, backItem_->getScaleX(), backItem_->getScaleY()))));

    scheduleOnce(
        "Load_Full_Ad", [this](float) { Load_Full_Ad(); }, 1.5f);
    scheduleOnce(
        "Load_MoreButton", [this](float) { Load_MoreButton(); }, 2.0f);
    schedule(
        "House_Random_Effect", [this](float) { House_Random_Effect(); }, 3.0f);
    startSqueeze();
    scheduleKeypadOn();
    return true;
}

void LevelScreen::recordTouch(const std::vector<engine::Touch*>& touches) {
    recordFirstTouch(*this, touches, touchPoint_);
}

void LevelScreen::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    recordTouch(touches);
}

void LevelScreen::onTouchesMoved(const std::vector<engine::Touch*>& touches) {
    recordTouch(touches);
}

void LevelScreen::onTouchesEnded(const std::vector<engine::Touch*>& touches) {
    recordTouch(touches);
    // Shared by the two ways out of this method, so the point is logged whether or not a button
    // was hit.
    const auto logPoint = [this] { logTouchPoint(TouchLog::Point2, touchPoint_); };
    int chosen = 0;
    // 0 means nothing was hit. The loop stops at the first match, so where bounding boxes overlap
    // the lower number wins. Only the point where the finger lifts counts, so a touch may begin
    // elsewhere and slide onto a button.
    for (int i = 1; i <= kLevelCount && chosen == 0; ++i) {
        const auto& button = levelButtons_[static_cast<size_t>(i - 1)];
        if (button->getTag() == kSelectable && button->boundingBox().containsPoint(touchPoint_)) chosen = i;
    }
    if (chosen == 0) {
        logPoint();
        return;
    }

    // From here the choice is final: neither the back key nor the back item may start another
    // scene change while `navigate_To_Level` is pending.
    keypadOff();
    backItem_->setEnabled(false);
    backMenu_->setEnabled(false);

    Runnnig_View = chosen;
    // Touch stays enabled, so it is the tags that make later taps miss and keep the choice from
    // changing.
    for (auto& button : levelButtons_)
        button->setTag(kNotSelectable);

    engine::Sprite* button = levelButtons_[static_cast<size_t>(chosen - 1)].get();
    playEffect("particle 1.mp3");
    auto burst = engine::ParticleSystem::create("ToolCompleteParticle.plist");
    burst->setScale(design::sx(), design::sy());
    // The burst is placed where the chosen button stands, in front of everything else added here.
    burst->setPosition(button->getPosition());
    addChild(burst, 10000);
    EntryEffects::EntryAction(button, 0.5f, kEffectScaleUpAndBack);

    scheduleOnce(
        "navigate_To_Level", [this](float) { navigate_To_Level(); }, kNavigateDelay);
    logPoint();
}

void LevelScreen::Load_Full_Ad() {
    demoClass::ShowFullScreenAd();
}

void LevelScreen::Load_MoreButton() {
    demoClass::NUVPromotion_ShowMoreButton();
}

void LevelScreen::House_Random_Effect() {
    // Shakes one of the two buildings, picked with even chances. The moves to the left and right
    // cancel out, so the building ends where it began. Two rounds take 0.8 s, which is over before
    // the next call 3 s later.
    engine::Sprite* target = engine::randomInt(0, 1) == 0 ? house_.get() : hospital_.get();
    const float dx = 2 * design::sx();
    target->runAction(engine::Repeat::create(engine::Sequence::create(engine::MoveBy::create(0.2f, {-dx, 0}),
                                                                      engine::MoveBy::create(0.2f, {dx, 0})),
                                             2));
}

void LevelScreen::navigate_To_Level() {
    demoClass::NUVPromotion_HideMoreButton();
    // Runs after the delay, when `Runnnig_View` already holds the chosen phase.
    replaceWithRoundFade(1.0f, navigation::view(navigation::nextViewOf(navigation::kLevelScreen)));
}

void LevelScreen::back_Clicked() {
    backMenu_->setTouchEnabled(false);
    playEffect("Other button.mp3");
    // Blocks the level buttons during the fade, so a late tap cannot choose a phase. The fade is
    // half a second longer than the one for the back key.
    setTouchEnabled(false);
    replaceWithRoundFade(1.5f, navigation::view(navigation::backViewOf(navigation::kLevelScreen)));
}

void LevelScreen::onKeyBackClicked() {
    keypadOff();
    // Silences running effects before the fade, whereas the back item plays its button sound
    // instead.
    screens::stopAllEffects();
    replaceWithRoundFade(1.0f, navigation::view(navigation::backViewOf(navigation::kLevelScreen)));
}
