/*
 * Plays a change of scenes as a scene of its own, which holds the outgoing and incoming scenes and
 * draws them itself before its own children. The outgoing scene has to be set before onEnter(),
 * which enters the incoming one and starts the updates. update() turns elapsed time into progress,
 * passes it to onProgress() and, on reaching 1, notifies the current director. The variants differ
 * in what they do with that progress: move an overlay or iris and swap visibility half-way, or
 * blend the two scenes while drawing.
 */
#include "engine/director/Transition.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Layer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {
// Forwards drawing with every vertex's alpha multiplied (the cross-fade of whole scenes).
class AlphaRenderer final : public Renderer {
public:
    AlphaRenderer(Renderer& inner, float alpha) : inner_(inner), alpha_(alpha) {}
    Size outputSize() const override { return inner_.outputSize(); }
    // Left empty, as is endFrame(), so that visiting a scene through this wrapper cannot begin or
    // end a frame on the inner renderer.
    void beginFrame(Color4B) override {}
    void endFrame() override {}
    void drawTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                       BlendFunc blend) override {
        // The incoming vertices are read-only, so they are copied; the member buffer keeps its
        // capacity between calls.
        buffer_.assign(vertices.begin(), vertices.end());
        // An alpha of 200 at factor 0.25 becomes 50. drawScene() uses this class only for factors
        // between 0 and 1, so the result fits a byte.
        for (auto& v : buffer_) v.color.a = static_cast<unsigned char>(std::lround(v.color.a * alpha_));
        inner_.drawTriangles(texture, buffer_, indices, blend);
    }
    bool upload(Texture& texture, const Image& image) override { return inner_.upload(texture, image); }
    bool makeTarget(Texture& texture, int width, int height) override {
        return inner_.makeTarget(texture, width, height);
    }
    bool setTarget(Texture* target) override { return inner_.setTarget(target); }
    void clear(Color4B color) override { inner_.clear(color); }
    std::optional<Image> readPixels() override { return inner_.readPixels(); }

private:
    Renderer& inner_;
    float alpha_;
    std::vector<Vertex> buffer_;
};
} // namespace

// ---- TransitionScene -----------------------------------------------------------------------

RefPtr<TransitionScene> TransitionScene::create(float duration, const RefPtr<Scene>& scene) {
    RefPtr<TransitionScene> t(new TransitionScene());
    return t->initWithDuration(duration, scene) ? t : nullptr;
}

bool TransitionScene::initWithDuration(float duration, const RefPtr<Scene>& scene) {
    if (!Scene::init()) return false;
    if (!scene) {
        log("Transition: null scene");
        return false;
    }
    if (dynamic_cast<TransitionScene*>(scene.get())) {
        log("Transition: a transition cannot lead into another transition");
        return false;
    }
    if (!(duration >= 0) || !std::isfinite(duration)) {
        log("Transition: duration %g treated as 0", static_cast<double>(duration));
        duration = 0;
    }
    duration_ = duration;
    inScene_ = scene;
    return true;
}

float TransitionScene::getProgress() const {
    // Checked first so that a transition of zero duration also reports 1 once it has ended.
    if (finished_) return 1;
    return duration_ > 0 ? static_cast<float>(std::min(1.0, elapsed_ / duration_)) : 0.0f;
}

void TransitionScene::setOutScene(const RefPtr<Scene>& out, bool cleanupOut) {
    outScene_ = out;
    cleanupOut_ = cleanupOut;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    elapsed_ = 0;
    finished_ = false;
    if (outScene_) outScene_->onExitTransitionDidStart();
    // The check keeps a scene that is already running from being entered twice.
    if (inScene_ && !inScene_->isRunning()) inScene_->onEnter();
    scheduleUpdate();
    // Sets the opening look before the first update. Subclasses must create the nodes their
    // onProgress() moves before calling this method.
    onProgress(0);
}

void TransitionScene::onExit() {
    // Normally the director has taken both scenes already; this covers ending mid-transition.
    if (inScene_ && inScene_->isRunning()) inScene_->onExit();
    if (outScene_ && outScene_->isRunning()) outScene_->onExit();
    Scene::onExit();
}

void TransitionScene::cleanup() {
    if (inScene_) inScene_->cleanup();
    // A scene that was pushed over stays on the stack, so only the reference to it is dropped
    // here.
    if (outScene_ && cleanupOut_) outScene_->cleanup();
    inScene_.reset();
    outScene_.reset();
    Scene::cleanup();
}

void TransitionScene::update(float dt) {
    if (finished_) return;
    // Negative and NaN deltas are skipped, so progress cannot run backwards.
    if (dt > 0) elapsed_ += dt;
    // With zero duration the first update is already the end, whatever its delta.
    float t = duration_ > 0 ? static_cast<float>(std::min(1.0, elapsed_ / duration_)) : 1.0f;
    onProgress(t);
    if (t >= 1) {
        // Set before the director is told, so getProgress() already reports 1 during that call and
        // another update() does nothing. The call comes last, and no member is used after it.
        finished_ = true;
        unscheduleUpdate();
        if (Director* d = Director::current()) d->transitionFinished(this);
    }
}

void TransitionScene::hideOutShowIn() {
    if (inScene_) inScene_->setVisible(true);
    if (outScene_) outScene_->setVisible(false);
}

void TransitionScene::drawScene(Scene* scene, Renderer& renderer, const AffineTransform& parentToTarget, float alpha) {
    if (!scene || !scene->isVisible() || alpha <= 0) return;
    // At full alpha the scene draws straight to the renderer, which saves copying its vertices.
    if (alpha >= 1) {
        scene->visit(renderer, parentToTarget);
        return;
    }
    AlphaRenderer faded(renderer, alpha);
    scene->visit(faded, parentToTarget);
}

void TransitionScene::visit(Renderer& renderer, const AffineTransform& parentToTarget) {
    if (!isVisible()) return;
    AffineTransform t = parentToTarget * nodeToParentTransform();
    // What is drawn first lies behind. With inFront_ set, the outgoing scene is drawn first and
    // the incoming one covers it.
    Scene* first = inFront_ ? outScene_.get() : inScene_.get();
    Scene* second = inFront_ ? inScene_.get() : outScene_.get();
    drawScene(first, renderer, t, 1);
    drawScene(second, renderer, t, 1);
    // Gets parentToTarget and not t, because a visit applies the node's own transform itself and t
    // would apply it twice.
    Scene::visit(renderer, parentToTarget);  // own children: overlay, iris
}

// ---- TransitionFade ------------------------------------------------------------------------

RefPtr<TransitionFade> TransitionFade::create(float duration, const RefPtr<Scene>& scene, Color3B color) {
    RefPtr<TransitionFade> t(new TransitionFade());
    return t->initWithDuration(duration, scene, color) ? t : nullptr;
}

bool TransitionFade::initWithDuration(float duration, const RefPtr<Scene>& scene, Color3B color) {
    if (!TransitionScene::initWithDuration(duration, scene)) return false;
    color_ = color;
    return true;
}

void TransitionFade::onEnter() {
    // Built before the base onEnter(), which calls onProgress(0), and kept if the transition is
    // entered again.
    if (!overlay_) {
        overlay_ = LayerColor::create(Color4B{color_.r, color_.g, color_.b, 0});
        addChild(overlay_, 100);
    }
    // The incoming scene is drawn over the outgoing one, so it must stay hidden until the overlay
    // has covered the picture.
    if (inScene_) inScene_->setVisible(false);
    TransitionScene::onEnter();
}

void TransitionFade::onProgress(float t) {
    if (!overlay_) return;
    float a;
    if (t < 0.5f) {
        a = t * 2;
    } else {
        // The incoming scene's visibility serves as the flag for the swap, which comes with the
        // first progress of 0.5 or more, even if a long frame jumps from 0.2 to 1.
        if (inScene_ && !inScene_->isVisible()) hideOutShowIn();
        a = 1 - (t - 0.5f) * 2;
    }
    // Progress 0.25 and 0.75 both give a = 0.5 and opacity 128; the peak of 255 is at 0.5.
    overlay_->setOpacity(static_cast<uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255)));
}

// ---- TransitionCrossFade -------------------------------------------------------------------

RefPtr<TransitionCrossFade> TransitionCrossFade::create(float duration, const RefPtr<Scene>& scene) {
    RefPtr<TransitionCrossFade> t(new TransitionCrossFade());
    return t->initWithDuration(duration, scene) ? t : nullptr;
}

void TransitionCrossFade::visit(Renderer& renderer, const AffineTransform& parentToTarget) {
    if (!isVisible()) return;
    AffineTransform t = parentToTarget * nodeToParentTransform();
    float p = getProgress();
    // Here the incoming scene lies behind at full alpha, whatever inFront_ says, and the outgoing
    // one fades out over it. Fading only the upper scene keeps the background from showing through
    // where the lower one is opaque.
    drawScene(inScene_.get(), renderer, t, 1);
    drawScene(outScene_.get(), renderer, t, 1 - p);
    Scene::visit(renderer, parentToTarget);
}

// ---- TransitionRoundFade -------------------------------------------------------------------

RefPtr<TransitionRoundFade> TransitionRoundFade::create(float duration, const RefPtr<Scene>& scene) {
    RefPtr<TransitionRoundFade> t(new TransitionRoundFade());
    return t->initWithDuration(duration, scene) ? t : nullptr;
}

void TransitionRoundFade::onEnter() {
    if (!iris_) {
        Director* d = Director::current();
        // Without a current director an empty node is used, because onProgress() returns early
        // when there is no iris and the scenes would not swap.
        iris_ = d ? d->createRoundFadeIris() : Node::create();
        Size win = getContentSize();
        iris_->setPosition(Vec2{win.width / 2, win.height / 2});
        iris_->setScale(kIrisLargeScale);
        addChild(iris_, kIrisZOrder);
    }
    // Reset before the base onEnter() calls onProgress(0), so that a transition entered again
    // swaps again.
    swapped_ = false;
    if (inScene_) inScene_->setVisible(false);
    TransitionScene::onEnter();
}

void TransitionRoundFade::onProgress(float t) {
    if (!iris_) return;
    float s;
    if (t < 0.5f) {
        // At t = 0.25 this gives 17 - 16 * 0.5 = 9, half-way between the large scale and 1.
        s = kIrisLargeScale + (1 - kIrisLargeScale) * (t * 2);
    } else {
        if (!swapped_) {
            // The swap happens once, at the first progress of 0.5 or more, where the iris is near
            // its smallest scale unless a long frame skipped past it.
            swapped_ = true;
            hideOutShowIn();
        }
        // Mirrors the first half: t = 0.75 gives 1 + 16 * 0.5 = 9, and the end uses the constant
        // itself.
        s = t >= 1 ? kIrisLargeScale : 1 + (kIrisLargeScale - 1) * ((t - 0.5f) * 2);
    }
    iris_->setScale(s);
}

} // namespace engine
