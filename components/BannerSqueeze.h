#pragma once
// The banner squeeze: a screen shrinks vertically so that the host's advert banner does not cover
// it. The host reports the banner room through ScalePixels (percent; its sign picks the edge the
// screen stays anchored to) and raises IsScaleWithAnimation; a screen applies it once at start and
// then, animated, every time the flag goes up. Shared by the front-end screens and the treatment
// scenes, so that all of them squeeze alike.
//
// Use from a layer's set-up:
//     schedule("ScaleMyView", [this](float) { ScaleMyView(); }, 0);   // every frame
//     ScaleMyView_Init();                                              // banner scenes only
// with ScaleMyView() { BannerSqueeze::applyPending(*this, BannerSqueeze::Logging::On); } and
// ScaleMyView_Init() { BannerSqueeze::applyAtStart(*this); }. Fixed-squeeze scenes call
// BannerSqueeze::applyFixed(*this) at the end of their set-up instead.

namespace engine {
class Node;
} // namespace engine

class BannerSqueeze {
public:
    BannerSqueeze() = delete;

    static constexpr float kAnimationSeconds = 0.5f;
    static constexpr float kFixedScaleY = 0.85f;
    // Tag of the animated scale-to, so that tests and callers can find it.
    static constexpr int kActionTag = 0x5c41e;

    enum class Logging { Off, On };

    // ScaleMyView_Init: logs "CALL INIT"; ScalePixels < 0 → anchor (0.5, 0), scale y
    // −(ScalePixels − 3) / 100 (logged "My Scaleing Done 1 %f"); otherwise anchor (0.5, 1), scale y
    // ScalePixels / 100. Clears IsScaleWithAnimation. Scale x is left alone.
    static void applyAtStart(engine::Node& layer);

    // ScaleMyView, once a frame: when IsScaleWithAnimation is up, clears it and runs a 0.5 s
    // scale-to of (1, |ScalePixels| / 100) about the top (ScalePixels ≥ 0, logged "My Scaleing Done
    // 4 %f") or the bottom edge (logged "My Scaleing Done 3 %f"). Returns whether it started one.
    static bool applyPending(engine::Node& layer, Logging logging);

    // The fixed squeeze: scale y 0.85 about the layer's unchanged anchor.
    static void applyFixed(engine::Node& layer);
};
