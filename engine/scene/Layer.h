#pragma once
// Layers: full-window nodes that take touches (all at once, multi-touch) and the back key.
//
// Touch dispatch (Director::handleTouches*): menus first take the touches that land on one of their
// items; every touch-enabled layer of the running scene then receives the remaining touch set in one
// call, topmost layer first (reverse draw order). A layer whose touches are off, or that has left the
// scene, gets no callbacks; visibility does not matter for layers. During a transition no layer gets
// touches. The back key goes to every keypad-enabled layer of the running scene, in the same order.
//
// A modal layer (setModal) cuts off what lies below it: a touch that begins while it is in the running
// scene, and the back key, reach only the layers and menus from the topmost down to the modal layer.
// Touches that began before it came keep going where they went, so nothing below is left with a
// finger that never lifts.

#include "engine/director/Touch.h"
#include "engine/scene/Node.h"

#include <vector>

namespace engine {

class Layer : public Node {
public:
    static RefPtr<Layer> create();
    // Content size = window size; anchor (0.5, 0.5), ignored for position.
    bool init() override;

    virtual void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }
    virtual void setKeypadEnabled(bool enabled) { keypadEnabled_ = enabled; }
    bool isKeypadEnabled() const { return keypadEnabled_; }
    void setModal(bool modal) { modal_ = modal; }
    bool isModal() const { return modal_; }

    // The touches of one event that no menu took; never empty. Pointers live for the call only.
    virtual void onTouchesBegan(const std::vector<Touch*>&) {}
    virtual void onTouchesMoved(const std::vector<Touch*>&) {}
    virtual void onTouchesEnded(const std::vector<Touch*>&) {}
    virtual void onTouchesCancelled(const std::vector<Touch*>&) {}
    virtual void onKeyBackClicked() {}
    virtual void onKeyMenuClicked() {}

private:
    bool touchEnabled_ = false;
    bool keypadEnabled_ = false;
    bool modal_ = false;
};

// A layer filled with one colour (alpha from the colour's a, times the displayed opacity).
class LayerColor : public Layer {
public:
    static RefPtr<LayerColor> create();
    static RefPtr<LayerColor> create(const Color4B& color);
    static RefPtr<LayerColor> create(const Color4B& color, float width, float height);
    bool init() override;
    bool initWithColor(const Color4B& color);
    bool initWithColor(const Color4B& color, float width, float height);
    void draw(Renderer& renderer, const AffineTransform& nodeToTarget) override;
};

} // namespace engine
