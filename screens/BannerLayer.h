#pragma once
// The keypad timing and the banner squeeze as operations of a layer, written once for every screen
// and treatment scene that follows the host's banner: derive from BannerLayer<engine::Layer> or
// BannerLayer<XTLayer> and call, in the set-up,
//     startSqueeze();        // ScaleMyView every frame, then ScaleMyView_Init() at once
//     scheduleKeypadOn();    // Set_Keypad_On once after 3.5 s
// and keypadOff() on the way out. A fixed-squeeze scene uses only the keypad half and calls
// BannerSqueeze::applyFixed(*this) at the end of its set-up.

#include "components/BannerSqueeze.h"

template <class LayerBase> class BannerLayer : public LayerBase {
public:
    static constexpr float kKeypadDelay = 3.5f;

    void Set_Keypad_On() { this->setKeypadEnabled(true); }
    // Every frame: a raised IsScaleWithAnimation is applied, animated and logged.
    void ScaleMyView() { BannerSqueeze::applyPending(*this, BannerSqueeze::Logging::On); }
    // Once at start.
    void ScaleMyView_Init() { BannerSqueeze::applyAtStart(*this); }

protected:
    void startSqueeze() {
        this->schedule(
            "ScaleMyView", [this](float) { ScaleMyView(); }, 0);
        ScaleMyView_Init();
    }
    void scheduleKeypadOn(float delay = kKeypadDelay) {
        this->scheduleOnce(
            "Set_Keypad_On", [this](float) { Set_Keypad_On(); }, delay);
    }
    // Unschedules Set_Keypad_On and switches the keypad off.
    void keypadOff() {
        this->unschedule("Set_Keypad_On");
        this->setKeypadEnabled(false);
    }
};
