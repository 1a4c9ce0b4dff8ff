/*
 * Maps between view pixels and design space, drives one frame at a time, keeps the scene stack and
 * routes touches and keys to layers. Scene changes meet in a single pending slot: request() fills
 * it and applyPending() empties it once the busy_ count is back to zero, so callbacks running
 * inside a frame or a dispatch do not see the stack change under them. A transition sits on the
 * stack as a scene of its own until finishTransitionNow() puts its incoming scene in the same
 * slot. Each stack change also bumps sceneGeneration_, which cuts off touches that began before
 * it.
 */
#include "engine/director/Director.h"

#include "engine/base/Log.h"
#include "engine/director/ActionManager.h"
#include "engine/director/NotificationCenter.h"
#include "engine/director/Scheduler.h"
#include "engine/director/Transition.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Not owned. The destructor clears it when it still points at the dying director.
Director* g_current = nullptr;
}

Director* Director::current() { return g_current; }
void Director::setCurrent(Director* director) { g_current = director; }

Director::Director()
    : scheduler_(makeRef<Scheduler>()),
      actionManager_(makeRef<ActionManager>()),
      notificationCenter_(makeRef<NotificationCenter>()) {}

// Holding busy_ up keeps scene changes requested from onExit or cleanup callbacks from being
// applied; they land in pending_, which is emptied right after applyEnd(). g_current is cleared
// last, so those callbacks can still reach this director through current().
Director::~Director() {
    ++busy_;
    applyEnd();
    pending_ = {};
    finishedTransition_.reset();
    touches_.clear();
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    --busy_;
    if (g_current == this) g_current = nullptr;
}

// ---- View and design space -----------------------------------------------------------------

void Director::setFrameSize(float width, float height) {
    // The negated test also rejects NaN, which a plain width <= 0 would let through.
    if (!(width > 0) || !(height > 0)) {
        log("Director::setFrameSize: %g x %g ignored", static_cast<double>(width), static_cast<double>(height));
        return;
    }
    frameSize_ = {width, height};
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (!(width > 0) || !(height > 0)) {
        log("Director::setDesignResolutionSize: %g x %g ignored", static_cast<double>(width),
            static_cast<double>(height));
        return;
    }
    designSize_ = {width, height};
    designSet_ = true;
    policy_ = policy;
}

// Before a design size is set this follows the frame size, so design units equal pixels.
Size Director::getWinSize() const { return designSet_ ? designSize_ : frameSize_; }

namespace {
// Scale and offset in target pixels. The defaults form the identity mapping.
struct Viewport {
    float sx = 1, sy = 1, ox = 0, oy = 0;
};

// Fits the design area to the target and centres it. Example: design 480 x 320 on target 960 x 720
// gives raw scales 2 and 2.25. ExactFit keeps both with zero offsets; ShowAll takes 2 for both, so
// oy = (720 - 640) / 2 = 40; NoBorder takes 2.25, so ox = (960 - 1080) / 2 = -60, a negative
// offset that means cropping.
Viewport viewportFor(Size design, Size target, ResolutionPolicy policy) {
    Viewport v;
    // Any size that is zero, negative or NaN yields the identity, so callers can divide by the
    // scales without meeting a zero from an unset size.
    if (!(design.width > 0) || !(design.height > 0) || !(target.width > 0) || !(target.height > 0)) return v;
    v.sx = target.width / design.width;
    v.sy = target.height / design.height;
    if (policy == ResolutionPolicy::ShowAll) v.sx = v.sy = std::min(v.sx, v.sy);
    else if (policy == ResolutionPolicy::NoBorder) v.sx = v.sy = std::max(v.sx, v.sy);
    v.ox = (target.width - design.width * v.sx) / 2;
    v.oy = (target.height - design.height * v.sy) / 2;
    return v;
}
} // namespace

float Director::getViewScaleX() const { return viewportFor(getWinSize(), frameSize_, policy_).sx; }
float Director::getViewScaleY() const { return viewportFor(getWinSize(), frameSize_, policy_).sy; }

// Differs from the design size under NoBorder alone, where the frame is converted back into design
// units: 960 x 720 at scale 2.25 shows about 426.7 x 320 of a 480 x 320 design.
Size Director::getVisibleSize() const {
    Size win = getWinSize();
    if (policy_ != ResolutionPolicy::NoBorder || !hasFrameSize()) return win;
    Viewport v = viewportFor(win, frameSize_, policy_);
    return {frameSize_.width / v.sx, frameSize_.height / v.sy};
}

// Half of what is cropped on each axis, since the design is centred: (480 - 426.7) / 2 is about
// 26.7 in that example.
Vec2 Director::getVisibleOrigin() const {
    Size win = getWinSize(), vis = getVisibleSize();
    return {(win.width - vis.width) / 2, (win.height - vis.height) / 2};
}

// Undoes the offset and scale after flipping y. With ShowAll, design 480 x 320 and frame 960 x
// 720, view point (100, 140) becomes (100 / 2, (720 - 140 - 40) / 2) = (50, 270). Without a frame
// size the design stands in for the frame, leaving just the flip.
Vec2 Director::convertToGL(const Vec2& viewPoint) const {
    Size win = getWinSize();
    Size frame = hasFrameSize() ? frameSize_ : win;
    Viewport v = viewportFor(win, frame, policy_);
    return {(viewPoint.x - v.ox) / v.sx, (frame.height - viewPoint.y - v.oy) / v.sy};
}

// Exact inverse of convertToGL: (50, 270) goes back to (100, 720 - (540 + 40)) = (100, 140).
// Change the two together.
Vec2 Director::convertToUI(const Vec2& designPoint) const {
    Size win = getWinSize();
    Size frame = hasFrameSize() ? frameSize_ : win;
    Viewport v = viewportFor(win, frame, policy_);
    return {designPoint.x * v.sx + v.ox, frame.height - (designPoint.y * v.sy + v.oy)};
}

AffineTransform Director::designToTargetTransform(Size target) const {
    return designToTargetTransform(target, policy_);
}

// Same mapping as convertToUI, but for any target size. In the ShowAll example design y 0 lands at
// pixel row 720 - 40 = 680 and design y 320 at 680 - 640 = 40.
AffineTransform Director::designToTargetTransform(Size target, ResolutionPolicy policy) const {
    Viewport v = viewportFor(getWinSize(), target, policy);
    return {v.sx, 0, 0, -v.sy, v.ox, target.height - v.oy};
}

bool Director::leavesBands(Size target) const {
    if (policy_ != ResolutionPolicy::ShowAll) return false;
    const Viewport v = viewportFor(getWinSize(), target, policy_);
    // Offsets up to half a pixel count as rounding, not as a visible band.
    constexpr float kHalfPixel = 0.5f;
    return v.ox > kHalfPixel || v.oy > kHalfPixel;
}

// A finger in a band lands on the nearest edge of the design area, so a slightly missed edge
// control still works.
Vec2 Director::touchLocation(const Vec2& viewPoint) const {
    const Vec2 p = convertToGL(viewPoint);
    if (policy_ != ResolutionPolicy::ShowAll) return p;
    const Size win = getWinSize();
    // Example with ShowAll and oy = 40: a touch at view y 10 converts to design y 335 and is
    // clamped to 320, the top edge.
    return {std::clamp(p.x, 0.0f, win.width), std::clamp(p.y, 0.0f, win.height)};
}

// ---- Time ----------------------------------------------------------------------------------

void Director::setAnimationInterval(double seconds) {
    if (!(seconds > 0) || !std::isfinite(seconds)) {
        log("Director::setAnimationInterval: %g ignored", seconds);
        return;
    }
    animationInterval_ = seconds;
}

void Director::pause() { paused_ = true; }

// Calling this when not paused must change nothing; otherwise the next frame would lose its real
// delta.
void Director::resume() {
    if (!paused_) return;
    paused_ = false;
    resumedFrame_ = true;
}

void Director::mainLoop(double dt) {
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    // Returns before the clock, frame count, actions and timers are touched. resumedFrame_ stays
    // as it is until a frame really advances.
    if (paused_) {
        deltaTime_ = 0;
        drawScene();
        return;
    }
    if (resumedFrame_) {
        dt = animationInterval_;  // never the time spent paused
        resumedFrame_ = false;
    }
    deltaTime_ = dt;
    // The clock moves first, so actions and timers of this frame read the new time.
    clock_.advance(dt);
    ++totalFrames_;
    // Scene changes requested by actions or timers wait until both updates are done, then take
    // effect before drawing, so the new scene is already the one drawn in this frame.
    ++busy_;
    actionManager_->update(static_cast<float>(dt));
    scheduler_->update(static_cast<float>(dt));
    --busy_;
    applyPendingIfIdle();
    drawScene();
}

// ---- Scenes --------------------------------------------------------------------------------

Scene* Director::getRunningScene() const { return stack_.empty() ? nullptr : stack_.back().get(); }

// Decided by the type of the top scene alone; there is no separate flag to keep in step.
bool Director::isInTransition() const {
    return !stack_.empty() && dynamic_cast<TransitionScene*>(stack_.back().get()) != nullptr;
}

RefPtr<Node> Director::createRoundFadeIris() const {
    // A factory that is missing or returns null both end in an empty node, so the caller gets a
    // node either way.
    RefPtr<Node> iris = irisFactory_ ? irisFactory_() : nullptr;
    return iris ? iris : Node::create();
}

void Director::runWithScene(const RefPtr<Scene>& scene) {
    if (!stack_.empty() || pending_.op != PendingOp::None) {
        log("Director::runWithScene: a scene already runs; replacing it");
        request(PendingOp::Replace, scene);
        return;
    }
    request(PendingOp::Push, scene);
}

void Director::replaceScene(const RefPtr<Scene>& scene) { request(PendingOp::Replace, scene); }
void Director::pushScene(const RefPtr<Scene>& scene) { request(PendingOp::Push, scene); }
void Director::popScene() { request(PendingOp::Pop, nullptr); }
void Director::end() { request(PendingOp::End, nullptr); }

// There is one slot, not a queue: a newer request overwrites a waiting one. A null scene is turned
// away before that, so it does not disturb a request already waiting.
void Director::request(PendingOp op, const RefPtr<Scene>& scene) {
    if ((op == PendingOp::Replace || op == PendingOp::Push) && !scene) {
        log("Director: null scene ignored");
        return;
    }
    if (pending_.op != PendingOp::None) log("Director: a newer scene change replaces a pending one");
    pending_ = {op, scene};
    applyPendingIfIdle();
}

// busy_ is a count because dispatches can nest; just the outermost one to finish gets to apply the
// change.
void Director::applyPendingIfIdle() {
    if (busy_ == 0 && !applying_) applyPending();
}

void Director::applyPending() {
    applying_ = true;
    ++busy_;  // scene changes requested from onEnter/onExit wait for the loop below
    // Callbacks may request another change each time round. The bound of 16 stops scenes that keep
    // replacing each other from hanging the frame; what is left stays pending for the next idle
    // point.
    for (int guard = 0; guard < 16; ++guard) {
        // Handover goes first: while the transition is on top of the stack, the test below holds
        // back any pending change.
        if (finishedTransition_) {
            finishTransitionNow();
            continue;
        }
        if (pending_.op == PendingOp::None || isInTransition()) break;
        // Taken out before it runs, so a request made by its callbacks is kept for the next round.
        // The reset is needed because moving leaves the op value in place, and the same change
        // would run again.
        Pending p = std::move(pending_);
        pending_ = {};
        switch (p.op) {
        case PendingOp::Replace: applyReplace(p.scene); break;
        case PendingOp::Push: applyPush(p.scene); break;
        case PendingOp::Pop: applyPop(); break;
        case PendingOp::End: applyEnd(); break;
        case PendingOp::None: break;
        }
    }
    --busy_;
    applying_ = false;
}

static void sceneHookIncoming(Scene* in, float scaleY) {
    in->setScaleY(1);
    in->setScaleY(scaleY);
}

static void sceneHookOutgoing(Scene* out) {
    out->stopAllActions();
    out->setScaleY(1);
}

// Swaps the top of the stack and leaves the scenes below alone. A plain replace exits and cleans
// up the old scene here; with a transition that work is left to finishTransitionNow().
void Director::applyReplace(const RefPtr<Scene>& scene) {
    if (stack_.empty()) {
        applyPush(scene);
        return;
    }
    // Keeps the old scene alive once its stack slot is overwritten.
    RefPtr<Scene> out = stack_.back();
    auto* tr = dynamic_cast<TransitionScene*>(scene.get());
    // Refuses the running scene itself, a transition that leads into it, and a scene that is a
    // child of another node.
    if (out == scene || (tr && tr->getInScene() == out.get()) || scene->getParent()) {
        log("Director::replaceScene: the scene is already in use; ignored");
        return;
    }
    sceneHookIncoming(scene.get(), incomingScaleY_);
    sceneHookOutgoing(out.get());
    ++sceneGeneration_;
    if (tr) {
        tr->setOutScene(out, true);
        // The slot is set before onEnter, so getRunningScene() called from there returns the new
        // scene. The listener is not called yet; it hears of the incoming scene at handover.
        stack_.back() = scene;
        scene->onEnter();
        scene->onEnterTransitionDidFinish();
        return;
    }
    out->onExitTransitionDidStart();
    out->onExit();
    out->cleanup();
    stack_.back() = scene;
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
    sceneStarted(scene.get());
}

// The old scene is exited but not cleaned up, as it stays on the stack and is entered again on
// pop. With a transition T from A to B the stack goes from [A] to [A, T] and, at handover, to [A,
// B].
void Director::applyPush(const RefPtr<Scene>& scene) {
    for (auto& s : stack_)
        if (s == scene) {
            log("Director::pushScene: the scene is already on the stack; ignored");
            return;
        }
    RefPtr<Scene> out = stack_.empty() ? nullptr : stack_.back();
    sceneHookIncoming(scene.get(), incomingScaleY_);
    ++sceneGeneration_;
    stack_.push_back(scene);
    if (auto* tr = dynamic_cast<TransitionScene*>(scene.get())) {
        // The outgoing scene is null when the stack was empty. The false flag marks it as one to
        // keep.
        tr->setOutScene(out, false);
        scene->onEnter();
        scene->onEnterTransitionDidFinish();
        return;
    }
    if (out) {
        out->onExitTransitionDidStart();
        out->onExit();
    }
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
    sceneStarted(scene.get());
}

void Director::applyPop() {
    if (stack_.empty()) return;
    if (stack_.size() == 1) {
        applyEnd();
        return;
    }
    RefPtr<Scene> out = stack_.back();
    // Popped before its exit callbacks, so during them getRunningScene() already returns the scene
    // below.
    stack_.pop_back();
    ++sceneGeneration_;
    out->onExitTransitionDidStart();
    out->onExit();
    out->cleanup();
    Scene* in = stack_.back().get();
    // The scene returned to is entered again with the scale it had; the incoming hook is not
    // applied on pop.
    in->onEnter();
    in->onEnterTransitionDidFinish();
    sceneStarted(in);
}

// Unwinds from top to bottom. Scenes under the top had onExit when they were covered, so the
// isRunning test spares them a second one, while cleanup runs for each. The local reference keeps
// a scene alive after it leaves the stack.
void Director::applyEnd() {
    ++sceneGeneration_;
    while (!stack_.empty()) {
        RefPtr<Scene> s = stack_.back();
        stack_.pop_back();
        if (s->isRunning()) s->onExit();
        s->cleanup();
    }
}

// Just records the transition, usually from inside a scheduler update; the stack is changed when
// the director is idle. The reference keeps the transition alive until then.
void Director::transitionFinished(TransitionScene* transition) {
    finishedTransition_ = transition;
    applyPendingIfIdle();
}

void Director::finishTransitionNow() {
    RefPtr<TransitionScene> tr = std::move(finishedTransition_);
    finishedTransition_.reset();
    // A transition that is no longer on top, for instance after end(), has nothing to hand over.
    if (!tr || stack_.empty() || stack_.back().get() != tr.get()) return;
    RefPtr<Scene> in = tr->inScene_;
    RefPtr<Scene> out = tr->outScene_;
    tr->inScene_.reset();
    tr->outScene_.reset();
    if (out) {
        // Exits the outgoing scene unless that has happened already. cleanupOut_ separates a
        // replace from a push, where the scene must survive for a later pop; visibility is
        // restored for the same reason.
        if (out->isRunning()) out->onExit();
        if (tr->cleanupOut_) out->cleanup();
        out->setVisible(true);
    }
    in->setVisible(true);
    sceneHookIncoming(in.get(), incomingScaleY_);
    sceneHookOutgoing(tr.get());
    // Takes over the transition's slot, so the stack depth does not change. The local reference
    // keeps the transition alive for its own exit and cleanup below.
    stack_.back() = in;
    ++sceneGeneration_;
    tr->onExit();
    tr->cleanup();
    // The incoming scene gets no onEnter here, just the notice that the transition is over.
    in->onEnterTransitionDidFinish();
    sceneStarted(in.get());
}

void Director::sceneStarted(Scene* scene) {
    if (sceneListener_) sceneListener_(scene);
}

// ---- Drawing -------------------------------------------------------------------------------

void Director::drawScene() {
    if (!renderer_) return;
    renderer_->beginFrame(clearColor_);
    if (Scene* s = getRunningScene()) {
        // Uses the renderer's output size rather than frameSize_, so drawing fits the surface even
        // when the two differ.
        const Size target = renderer_->outputSize();
        if (bandPainter_ && leavesBands(target)) bandPainter_(*renderer_, *s, target);
        s->visit(*renderer_, designToTargetTransform(target));
    }
    renderer_->endFrame();
}

// ---- Input ---------------------------------------------------------------------------------

static void collectLayers(Node* node, std::vector<RefPtr<Layer>>& out) {
    const auto& kids = node->getChildren();
    size_t i = 0;
    // Collects in drawing order: children with negative z, the node itself, then the others. With
    // children at z -1, 0 and 2 the order is -1, node, 0, 2. The scan stops at the first child
    // that is not negative, so it relies on children being sorted by z.
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) collectLayers(kids[i].get(), out);
    if (auto* layer = dynamic_cast<Layer*>(node)) out.emplace_back(layer);
    for (; i < kids.size(); ++i) collectLayers(kids[i].get(), out);
}

void Director::collectInputLayers(std::vector<RefPtr<Layer>>& out) const {
    out.clear();
    if (Scene* s = getRunningScene()) collectLayers(s, out);
    std::reverse(out.begin(), out.end());  // topmost first
}

// The topmost running modal layer of `layers` (topmost first), or null.
static Layer* topModal(const std::vector<RefPtr<Layer>>& layers) {
    for (const auto& l : layers)
        if (l->isRunning() && l->isModal()) return l.get();
    return nullptr;
}

// How many layers, from the top, a touch or key under `modal` may reach (all without one; none when
// that modal layer has left the scene).
static size_t reachUnder(const std::vector<RefPtr<Layer>>& layers, const Layer* modal) {
    if (!modal) return layers.size();
    // The modal layer itself is included: at index 1 of three layers the result is 2, and the
    // bottom layer gets nothing.
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i].get() == modal) return i + 1;
    return 0;
}

void Director::handleTouchesBegan(const std::vector<int>& ids, const std::vector<Vec2>& points) {
    dispatchTouches(TouchPhase::Began, ids, points);
}
void Director::handleTouchesMoved(const std::vector<int>& ids, const std::vector<Vec2>& points) {
    dispatchTouches(TouchPhase::Moved, ids, points);
}
void Director::handleTouchesEnded(const std::vector<int>& ids, const std::vector<Vec2>& points) {
    dispatchTouches(TouchPhase::Ended, ids, points);
}
void Director::handleTouchesCancelled(const std::vector<int>& ids, const std::vector<Vec2>& points) {
    dispatchTouches(TouchPhase::Cancelled, ids, points);
}

// Works in three passes: update the table and copy the touches, offer them to menus, then give the
// unclaimed ones to ordinary layers. Surplus ids or points are dropped.
void Director::dispatchTouches(TouchPhase phase, const std::vector<int>& ids, const std::vector<Vec2>& points) {
    if (ids.size() != points.size()) log("Director: %zu touch ids for %zu points", ids.size(), points.size());
    const size_t n = std::min(ids.size(), points.size());

    // Update the touch table; keep local copies for delivery (callbacks may re-enter).
    struct Item {
        Touch touch;
        RefPtr<Menu> menu;
        bool deliver;
        RefPtr<Layer> underModal;
        size_t reach = 0; // layers from the top that it may reach
    };
    std::vector<Item> items;
    items.reserve(n);
    // During a transition the table is still kept up to date, but nothing is delivered.
    const bool sceneCanTakeTouches = getRunningScene() && !isInTransition();
    for (size_t k = 0; k < n; ++k) {
        const int id = ids[k];
        const Vec2 gl = touchLocation(points[k]);
        auto it = touches_.find(id);
        if (phase == TouchPhase::Began) {
            if (it != touches_.end()) {
                log("Director: touch %d began twice; ignored", id);
                continue;
            }
            TouchState s;
            s.touch.id = id;
            s.touch.locationInView = s.touch.previousLocationInView = s.touch.startLocationInView = points[k];
            s.touch.location = s.touch.previousLocation = s.touch.startLocation = gl;
            s.sceneGeneration = sceneGeneration_;
            it = touches_.emplace(id, std::move(s)).first;
        } else {
            if (it == touches_.end()) continue;  // never began: ignored
            Touch& t = it->second.touch;
            t.previousLocationInView = t.locationInView;
            t.previousLocation = t.location;
            t.locationInView = points[k];
            t.location = gl;
        }
        TouchState& s = it->second;
        // The generation must match the one stored at began, so a finger held across a scene
        // change stays silent in the new scene.
        items.push_back({s.touch, s.claimedBy, sceneCanTakeTouches && s.sceneGeneration == sceneGeneration_,
                         s.underModal});
        // Dropped before any callback runs; the copy in items carries the final event, and the id
        // is free for a new touch at once.
        if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) touches_.erase(it);
    }
    if (items.empty()) return;

    ++busy_;
    std::vector<RefPtr<Layer>> layers;
    bool anyToDeliver = std::any_of(items.begin(), items.end(), [](const Item& i) { return i.deliver; });
    if (anyToDeliver) collectInputLayers(layers);
    if (phase == TouchPhase::Began) {
        if (Layer* modal = topModal(layers)) {
            for (auto& item : items) {
                // Fixed when the touch begins and stored for its later phases. A modal layer
                // opened while a finger is down does not cut off that finger.
                item.underModal = modal;
                auto st = touches_.find(item.touch.id);
                if (st != touches_.end()) st->second.underModal = modal;
            }
        }
    }
    for (auto& item : items)
        item.reach = reachUnder(layers, item.underModal.get());

    // Menus first: a touch that begins on an item belongs to that menu from then on.
    std::vector<Item*> rest;
    for (auto& item : items) {
        if (!item.deliver) continue;
        if (phase == TouchPhase::Began) {
            for (size_t i = 0; i < item.reach; ++i) {
                const auto& l = layers[i];
                auto* menu = dynamic_cast<Menu*>(l.get());
                if (!menu || !menu->isRunning()) continue;
                if (menu->onTouchBegan(&item.touch)) {
                    item.menu = menu;
                    // Looked up afresh because the menu's callback may have re-entered dispatch
                    // and ended this touch.
                    auto st = touches_.find(item.touch.id);
                    if (st != touches_.end()) st->second.claimedBy = menu;
                    break;
                }
            }
        } else if (item.menu) {
            switch (phase) {
            case TouchPhase::Moved: item.menu->onTouchMoved(&item.touch); break;
            case TouchPhase::Ended: item.menu->onTouchEnded(&item.touch); break;
            case TouchPhase::Cancelled: item.menu->onTouchCancelled(&item.touch); break;
            case TouchPhase::Began: break;
            }
        }
        if (!item.menu) rest.push_back(&item);
    }

    // Then every touch-enabled layer, topmost first, with the remaining touches that reach it.
    std::vector<Touch*> set;
    for (size_t i = 0; i < layers.size() && !rest.empty(); ++i) {
        const auto& l = layers[i];
        if (dynamic_cast<Menu*>(l.get())) continue;
        // isRunning is tested just before delivery because an earlier layer's callback may have
        // taken this one out of the scene.
        if (!l->isRunning() || !l->isTouchEnabled() || isInTransition()) continue;
        set.clear();
        for (Item* item : rest)
            if (i < item->reach) set.push_back(&item->touch);
        if (set.empty()) continue;
        switch (phase) {
        case TouchPhase::Began: l->onTouchesBegan(set); break;
        case TouchPhase::Moved: l->onTouchesMoved(set); break;
        case TouchPhase::Ended: l->onTouchesEnded(set); break;
        case TouchPhase::Cancelled: l->onTouchesCancelled(set); break;
        }
    }
    --busy_;
    // A scene change requested by a menu or layer callback takes effect here, after the whole
    // batch is delivered.
    applyPendingIfIdle();
}

void Director::handleKeyBackClicked() { dispatchKey(true); }
void Director::handleKeyMenuClicked() { dispatchKey(false); }

void Director::dispatchKey(bool back) {
    if (!getRunningScene() || isInTransition()) return;
    ++busy_;
    std::vector<RefPtr<Layer>> layers;
    collectInputLayers(layers);
    // Cuts the list below the topmost modal layer. The reach is at most the current size, so this
    // can just shrink it.
    layers.resize(reachUnder(layers, topModal(layers)));
    for (auto& l : layers) {
        // A key is not used up by the first taker; every remaining layer that is running and has
        // its keypad enabled receives it, topmost first.
        if (!l->isRunning() || !l->isKeypadEnabled()) continue;
        if (back) l->onKeyBackClicked();
        else l->onKeyMenuClicked();
    }
    --busy_;
    applyPendingIfIdle();
}

} // namespace engine
