#pragma once
// Scene transitions: a TransitionScene is run by the director like a scene
// (replaceScene(TransitionFade::create(0.5f, next))). While it runs no touch reaches any layer and the
// back key goes nowhere. At its start the incoming scene enters (onEnter: its actions and callbacks
// run from then on); at its end the outgoing scene exits and is cleaned up (only exits when the
// transition was pushed), and the incoming scene becomes the running scene.

#include "engine/scene/Scene.h"

namespace engine {

class TransitionScene : public Scene {
public:
    // A null scene, or a negative duration (taken as 0, logged) still gives a transition when the
    // scene is there; create() returns null for a null scene.
    static RefPtr<TransitionScene> create(float duration, const RefPtr<Scene>& scene);
    bool initWithDuration(float duration, const RefPtr<Scene>& scene);

    Scene* getInScene() const { return inScene_.get(); }
    Scene* getOutScene() const { return outScene_.get(); }
    float getDuration() const { return duration_; }
    // 0 → 1 over the duration.
    float getProgress() const;
    bool isFinished() const { return finished_; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentToTarget) override;

protected:
    // Called by the director right before onEnter with the scene being left (may be null) and
    // whether that scene is cleaned up at the end (replace) or stays on the stack (push).
    void setOutScene(const RefPtr<Scene>& out, bool cleanupOut);
    // Progress hook, t in [0, 1]; called every frame and once with 1 at the end.
    virtual void onProgress(float) {}
    // Shows the incoming scene and hides the outgoing one.
    void hideOutShowIn();
    // Draws one scene with an extra alpha factor (cross-fade).
    void drawScene(Scene* scene, Renderer& renderer, const AffineTransform& parentToTarget, float alpha);

    RefPtr<Scene> inScene_;
    RefPtr<Scene> outScene_;
    float duration_ = 0;
    double elapsed_ = 0;
    bool cleanupOut_ = true;
    bool finished_ = false;
    bool inFront_ = true;  // draw order: incoming over outgoing

private:
    friend class Director;
};

// Out to a colour (black by default) in the first half, in from it in the second.
class TransitionFade : public TransitionScene {
public:
    static RefPtr<TransitionFade> create(float duration, const RefPtr<Scene>& scene,
                                         Color3B color = Color3B{0, 0, 0});
    bool initWithDuration(float duration, const RefPtr<Scene>& scene, Color3B color);
    void onEnter() override;

protected:
    void onProgress(float t) override;
    RefPtr<Node> overlay_;
    Color3B color_;
};

// The incoming scene shows through the outgoing one as it fades out.
class TransitionCrossFade : public TransitionScene {
public:
    static RefPtr<TransitionCrossFade> create(float duration, const RefPtr<Scene>& scene);
    void visit(Renderer& renderer, const AffineTransform& parentToTarget) override;
};

// The iris (from Director::setRoundFadeIrisFactory) at the window centre, z-order 2: scale 17 → 1
// in the first half, the scenes swap, 1 → 17 in the second half. The incoming scene is hidden until
// the swap.
class TransitionRoundFade : public TransitionScene {
public:
    static constexpr float kIrisLargeScale = 17.0f;
    static constexpr int kIrisZOrder = 2;
    static RefPtr<TransitionRoundFade> create(float duration, const RefPtr<Scene>& scene);
    void onEnter() override;
    Node* getIris() const { return iris_.get(); }

protected:
    void onProgress(float t) override;
    RefPtr<Node> iris_;
    bool swapped_ = false;
};

} // namespace engine
