#pragma once
// The parental gate over a running scene: the instruction picture for the grown-up, the round target,
// the ring of beads that fills while two fingers hold the target, and a close button. It is modal:
// touches that start while it stands and the back key go to it alone (music and the scene go on).
// Passed, failed (three spoiled tries) or closed (its button, the back key, or the scene going away),
// it leaves the scene and reports once. ParentalGateKeeper opens it.

#include "components/ParentalGateHold.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"

#include <functional>
#include <vector>

class ParentalGate : public engine::Layer {
public:
    enum class Result { Passed, Failed, Closed };
    using OnFinish = std::function<void(Result)>;

    ParentalGate();
    static engine::RefPtr<ParentalGate> create(OnFinish onFinish);
    bool init() override;

    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;
    void onTouchesCancelled(const std::vector<engine::Touch*>& touches) override;
    void onKeyBackClicked() override;
    void onExit() override;
    void update(float dt) override;

    // The close button's action.
    void close();
    // Nobody waits for the result any more.
    void forgetResult() { onFinish_ = nullptr; }

    const ParentalGateHold& hold() const { return hold_; }
    // Parts, for tests and screenshots: where the target is, how many beads are lit.
    engine::Sprite* target() const { return target_.get(); }
    engine::MenuItem* closeItem() const { return closeItem_.get(); }
    int litBeads() const;
    static constexpr int kBeadCount = 24;

private:
    double now() const;
    engine::Vec2 inTarget(const engine::Touch* touch) const;
    void refresh();
    void finish(Result result, bool leaveScene);

    OnFinish onFinish_;
    ParentalGateHold hold_;
    engine::RefPtr<engine::Node> panel_;
    engine::RefPtr<engine::Sprite> target_;
    engine::RefPtr<engine::MenuItem> closeItem_;
    std::vector<engine::RefPtr<engine::Sprite>> beads_;
    bool finished_ = false;
};
