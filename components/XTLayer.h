#pragma once
// A layer that turns the engine's multi-touch callbacks into its own, in two forms (the whole touch
// set, and the first touch as a point in the layer's space), and classifies every finished touch as
// a swipe, a tap, a double tap or a long tap.

#include "engine/base/Math.h"
#include "engine/director/Touch.h"
#include "engine/scene/Layer.h"

#include <cstdint>
#include <vector>

// Direction of a swipe: where the finger went. The layer's y axis points up.
enum XTTouchDirection : int {
    XTTouchDirectionRight = 0,
    XTTouchDirectionLeft = 1,
    XTTouchDirectionDown = 2,
    XTTouchDirectionUp = 3,
};

using XTTouchSet = std::vector<engine::Touch*>;

class XTLayer : public engine::Layer {
public:
    XTLayer();
    static engine::RefPtr<XTLayer> create();

    void onTouchesBegan(const XTTouchSet& touches) override;
    void onTouchesMoved(const XTTouchSet& touches) override;
    void onTouchesEnded(const XTTouchSet& touches) override;

    // Overridden by the scenes; empty here. The engine passes no event object, so the set form
    // takes the touch set only.
    virtual void xtTouchesBegan(const XTTouchSet& touches) {}
    virtual void xtTouchesMoved(const XTTouchSet& touches) {}
    virtual void xtTouchesEnded(const XTTouchSet& touches) {}
    virtual void xtTouchesBegan(engine::Vec2 point) {}
    virtual void xtTouchesMoved(engine::Vec2 point) {}
    virtual void xtTouchesEnded(engine::Vec2 point) {}
    virtual void xtTapGesture(engine::Vec2 point) {}
    virtual void xtDoubleTapGesture(engine::Vec2 point) {}
    virtual void xtLongTapGesture(engine::Vec2 point) {}
    virtual void xtSwipeGesture(XTTouchDirection direction, float distance, float speed) {}

    // The director's monotonic game-time clock in milliseconds. 64 bits: seconds-since-1970 × 1000
    // does not fit an int; differences of it do.
    int64_t millisecondNow() const;
    // Every touch of the set, in the set's order; element 0 is the "first touch".
    static XTTouchSet xtAllTouchextromSet(const XTTouchSet& touches);
    // Reports the single or double tap of a burst, once, 0.25 s after its first touch end.
    void tapHandler(float dt);

    // Read-only views of the gesture state (tests and subclasses).
    XTTouchDirection swipeDirection() const { return swipeDirection_; }
    engine::Vec2 startPoint() const { return startPoint_; }
    engine::Vec2 movedPoint() const { return movedPoint_; }
    engine::Vec2 endPoint() const { return endPoint_; }
    bool touchMoved() const { return touchMoved_; }
    int tapCount() const { return tapCount_; }

protected:
    XTTouchDirection swipeDirection_ = XTTouchDirectionRight;
    float swipeMinDistance_ = 30.0f;   // thousandths of the window side
    float swipeMaxTime_ = 500.0f;      // ms
    float longTapTime_ = 2000.0f;      // ms
    float doubleTapInterval_ = 250.0f; // ms
    engine::Vec2 startPoint_;
    engine::Vec2 movedPoint_;
    engine::Vec2 endPoint_;
    bool touchMoved_ = false;
    int64_t startTime_ = 0;
    int tapCount_ = 0;

private:
    engine::Vec2 firstTouchPoint(const XTTouchSet& touches) const;
};
