#include "components/ParentalGate.h"

#include "components/ScreenExtent.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/MenuItemImage.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

constexpr const char* kCard = "parental_gate_card.png";
constexpr const char* kTarget = "parental_gate_target.png";
constexpr const char* kBead = "parental_gate_bead.png";
constexpr const char* kClose = "parental_gate_close.png";
constexpr const char* kClick = "Other button.mp3";

// Layout in design points about the window centre (before the panel's aspect correction).
constexpr Vec2 kCardAt{0, 190};
constexpr Vec2 kTargetAt{0, -190};
constexpr Vec2 kCloseAt{282, 368};
constexpr float kRingRadius = 156;
// The circle drawn on the target picture, as a part of its half width; a finger on its outline counts.
constexpr float kTargetCircle = 0.95f;
constexpr float kNominalTarget = 240; // used when the picture is missing
constexpr uint8_t kBeadDim = 70;

void playClick() {
    if (AudioEngine* audio = AudioEngine::current()) audio->playEffect(kClick, false);
}

// Exact fit stretches the design space to the screen; the gate undoes that so that its circle stays
// round and its words keep their shape on 16:9 phones. The uniform fits stretch nothing.
Vec2 aspectCorrection() {
    const Director* d = Director::current();
    if (!d || !d->hasFrameSize() || d->getResolutionPolicy() != ResolutionPolicy::ExactFit) return {1, 1};
    const Size frame = d->getFrameSize(), design = d->getWinSize();
    if (design.width <= 0 || design.height <= 0) return {1, 1};
    const float kx = frame.width / design.width, ky = frame.height / design.height;
    if (kx <= 0 || ky <= 0) return {1, 1};
    return ky > kx ? Vec2{1, kx / ky} : Vec2{ky / kx, 1};
}

} // namespace

ParentalGate::ParentalGate() : hold_({0, 0}, 0) {}

RefPtr<ParentalGate> ParentalGate::create(OnFinish onFinish) {
    RefPtr<ParentalGate> gate = createWithInit<ParentalGate>();
    if (gate) gate->onFinish_ = std::move(onFinish);
    return gate;
}

bool ParentalGate::init() {
    if (!Layer::init()) return false;
    setModal(true);
    setTouchEnabled(true);
    setKeypadEnabled(true);

    const Size win = getContentSize();
    // The scene stays visible, dimmed, under the gate: the whole screen, bands of a uniform fit too.
    const Size screen = screenInDesignPoints(win);
    RefPtr<LayerColor> dim = LayerColor::create({24, 44, 78, 150}, screen.width, screen.height);
    dim->setPosition((win.width - screen.width) / 2, (win.height - screen.height) / 2);
    addChild(dim, 0);

    panel_ = Node::create();
    panel_->setPosition(win.width / 2, win.height / 2);
    const Vec2 fix = aspectCorrection();
    panel_->setScaleX(fix.x);
    panel_->setScaleY(fix.y);
    addChild(panel_, 1);

    RefPtr<Sprite> card = Sprite::create(kCard);
    card->setPosition(kCardAt);
    panel_->addChild(card, 0);

    target_ = Sprite::create(kTarget);
    if (target_->getContentSize().width <= 0 || target_->getContentSize().height <= 0)
        target_->setContentSize({kNominalTarget, kNominalTarget});
    target_->setPosition(kTargetAt);
    panel_->addChild(target_, 1);
    const Size t = target_->getContentSize();
    hold_ = ParentalGateHold({t.width / 2, t.height / 2}, std::min(t.width, t.height) / 2 * kTargetCircle);

    // Beads clockwise from the top.
    for (int i = 0; i < kBeadCount; ++i) {
        const double angle = 2 * M_PI * i / kBeadCount;
        RefPtr<Sprite> bead = Sprite::create(kBead);
        bead->setPosition(kTargetAt + Vec2{static_cast<float>(std::sin(angle)) * kRingRadius,
                                           static_cast<float>(std::cos(angle)) * kRingRadius});
        bead->setOpacity(kBeadDim);
        panel_->addChild(bead, 2);
        beads_.push_back(bead);
    }

    closeItem_ = MenuItemImage::create(kClose, std::string(), [this](Ref*) { close(); });
    RefPtr<Menu> menu = Menu::create(closeItem_);
    menu->setPosition(kCloseAt);
    panel_->addChild(menu, 3);

    scheduleUpdate();
    return true;
}

double ParentalGate::now() const {
    const Director* d = Director::current();
    return d ? d->nowSeconds() : 0;
}

Vec2 ParentalGate::inTarget(const Touch* touch) const {
    return target_->convertTouchToNodeSpace(touch);
}

void ParentalGate::onTouchesBegan(const std::vector<Touch*>& touches) {
    for (const Touch* t : touches)
        hold_.began(t->id, inTarget(t), now());
    refresh();
}

void ParentalGate::onTouchesMoved(const std::vector<Touch*>& touches) {
    for (const Touch* t : touches)
        hold_.moved(t->id, inTarget(t), now());
    refresh();
}

void ParentalGate::onTouchesEnded(const std::vector<Touch*>& touches) {
    for (const Touch* t : touches)
        hold_.ended(t->id, now());
    refresh();
}

void ParentalGate::onTouchesCancelled(const std::vector<Touch*>& touches) {
    onTouchesEnded(touches);
}

void ParentalGate::update(float) {
    hold_.advance(now());
    refresh();
}

int ParentalGate::litBeads() const {
    return static_cast<int>(std::count_if(beads_.begin(), beads_.end(),
                                          [](const RefPtr<Sprite>& b) { return b->getOpacity() == 255; }));
}

void ParentalGate::refresh() {
    if (finished_) return;
    const int lit = static_cast<int>(std::floor(hold_.progress(now()) * kBeadCount + 1e-4f));
    for (int i = 0; i < kBeadCount; ++i)
        beads_[static_cast<size_t>(i)]->setOpacity(i < lit ? 255 : kBeadDim);
    if (hold_.state() == ParentalGateHold::State::Passed)
        finish(Result::Passed, true);
    else if (hold_.state() == ParentalGateHold::State::Closed)
        finish(Result::Failed, true);
}

void ParentalGate::close() {
    playClick();
    finish(Result::Closed, true);
}

void ParentalGate::onKeyBackClicked() {
    close();
}

void ParentalGate::onExit() {
    Layer::onExit();
    // The scene went away under the gate: nothing passed.
    if (!finished_) finish(Result::Closed, false);
}

void ParentalGate::finish(Result result, bool leaveScene) {
    if (finished_) return;
    finished_ = true;
    RefPtr<ParentalGate> self(this); // the parent may hold the last reference
    unscheduleUpdate();
    // Off the scene before reporting, so that a share's picture never shows the gate.
    if (leaveScene && getParent()) removeFromParent();
    OnFinish onFinish = std::move(onFinish_);
    onFinish_ = nullptr;
    if (onFinish) onFinish(result);
}
