#pragma once
// Ready-made entry, exit, pulse, shake and wobble animations, run on a sprite, a menu item or a
// menu (any node) by one static call.

namespace engine {
class Node;
}

enum ActionEffects : int {
    kEffectEnterFromTop = 0,
    kEffectEnterFromBottom = 1,
    kEffectEnterFromLeft = 2,
    kEffectEnterFromRight = 3,
    kEffectLeaveToTop = 4,
    kEffectLeaveToBottom = 5,
    kEffectLeaveToLeft = 6,
    kEffectLeaveToRight = 7,
    kEffectScaleDownAndBack = 8,
    kEffectScaleUpAndBack = 9,
    kEffectShake = 10,
    kEffectWobble = 11,
};

class EntryEffects {
public:
    EntryEffects() = delete;

    // Durations and delays in seconds; a value outside 0–11 (or a null node) does nothing.
    static void EntryAction(engine::Node* node, float duration, float delay, int effect);
    static void EntryAction(engine::Node* node, float duration, int effect);
    static void EntryAction(engine::Node* node, int effect);
};
