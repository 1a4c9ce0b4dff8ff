/*
 * Classifies a touch by comparing its start with its end. onTouchesBegan stores time and point;
 * onTouchesEnded measures the distance and time since then and takes one of four branches:
 * horizontal swipe, vertical swipe, tap or long tap. Taps are only counted there, and tapHandler
 * reports them later from a timer. Each callback also passes the touch on, first as a point, then
 * as the whole set.
 */
#include "components/XTLayer.h"

#include "engine/director/Director.h"

#include <cmath>

namespace {
constexpr const char* kTapHandlerKey = "tapHandler";
}

XTLayer::XTLayer() = default;

engine::RefPtr<XTLayer> XTLayer::create() {
    return engine::createWithInit<XTLayer>();
}

int64_t XTLayer::millisecondNow() const {
    const engine::Director* director = engine::Director::current();
    return director ? director->nowMillis() : 0;
}

XTTouchSet XTLayer::xtAllTouchextromSet(const XTTouchSet& touches) {
    return XTTouchSet(touches);
}

engine::Vec2 XTLayer::firstTouchPoint(const XTTouchSet& touches) const {
    const XTTouchSet all = xtAllTouchextromSet(touches);
    if (all.empty() || !all[0]) return {};
    return convertTouchToNodeSpace(all[0]);
}

void XTLayer::onTouchesBegan(const XTTouchSet& touches) {
    touchMoved_ = false;
    startTime_ = millisecondNow();
    startPoint_ = firstTouchPoint(touches);
    xtTouchesBegan(startPoint_);
    xtTouchesBegan(touches);
}

void XTLayer::onTouchesMoved(const XTTouchSet& touches) {
    // Any move callback, however small the shift, makes tapHandler drop a single tap.
    touchMoved_ = true;
    movedPoint_ = firstTouchPoint(touches);
    xtTouchesMoved(movedPoint_);
    xtTouchesMoved(touches);
}

void XTLayer::onTouchesEnded(const XTTouchSet& touches) {
    // Differences of the 64-bit clock fit the int milliseconds the rules are written in.
    const int elapsed = static_cast<int>(millisecondNow() - startTime_);
    endPoint_ = firstTouchPoint(touches);
    const float dx = startPoint_.x - endPoint_.x;
    const float dy = startPoint_.y - endPoint_.y;
    const engine::Size win =
        engine::Director::current() ? engine::Director::current()->getWinSize() : engine::Size{};
    // |d / side × 1000| > minimum, multiplied out so that a distance of exactly the minimum is
    // compared without rounding.
    const auto farEnough = [this](float d, float side) {
        // With a window 640 wide and the minimum of 30, a distance of 20 passes (20000 > 19200)
        // and 19 does not (19000).
        return std::fabs(static_cast<double>(d)) * 1000.0 >
               static_cast<double>(swipeMinDistance_) * std::fabs(static_cast<double>(side));
    };
    const auto speedOf = [elapsed](float d) {
        return static_cast<float>(std::fabs(static_cast<double>(d)) / static_cast<double>(elapsed));
    };
    const bool quick = static_cast<float>(elapsed) < swipeMaxTime_;

    if (std::fabs(dx) > std::fabs(dy) && farEnough(dx, win.width) && quick) {
        // dx is start minus end, so a finger that went right gives a negative value.
        swipeDirection_ = dx < 0 ? XTTouchDirectionRight : XTTouchDirectionLeft;
        xtSwipeGesture(swipeDirection_, std::fabs(dx), speedOf(dx));
    } else if (std::fabs(dx) < std::fabs(dy) && farEnough(dy, win.height) && quick) {
        swipeDirection_ = dy < 0 ? XTTouchDirectionUp : XTTouchDirectionDown;
        xtSwipeGesture(swipeDirection_, std::fabs(dy), speedOf(dy));
    } else if (static_cast<float>(elapsed) < longTapTime_) {
        // Only the first tap of a burst starts the timer; later ones within its 0.25 s just raise
        // the count.
        if (tapCount_ == 0) {
            schedule(
                kTapHandlerKey, [this](float dt) { tapHandler(dt); }, doubleTapInterval_ / 1000.0f, 1, 0.0f);
        }
        ++tapCount_;
    } else {
        xtLongTapGesture(endPoint_);
    }
    xtTouchesEnded(endPoint_);
    xtTouchesEnded(touches);
}

void XTLayer::tapHandler(float) {
    // Cancelled on its first call, so that it reports once per burst.
    unschedule(kTapHandlerKey);
    const int taps = tapCount_;
    tapCount_ = 0;
    if (taps == 1) {
        if (!touchMoved_) xtTapGesture(endPoint_);
    } else if (taps == 2) {
        // Three or more taps in one burst report nothing.
        xtDoubleTapGesture(endPoint_);
    }
}
