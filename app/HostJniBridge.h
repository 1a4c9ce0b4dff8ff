#pragma once
// The host shell's callbacks into the core, as the native methods of its HostJniBridge class call
// them (the Android library converts the Java arguments; the other hosts call these directly).

class HostJniBridge {
public:
    HostJniBridge() = delete;

    // Banner room: `percent` read as a decimal integer n gives ScalePixels = n + 1 and raises
    // IsScaleWithAnimation (value first, flag last, so another thread may call it). Null, empty,
    // non-decimal or out-of-range text is logged and ignored. Returns whether it was applied.
    static bool ScaleMyView(const char* percent);
    static void isAdColonyAdAvailable();
    static void AdColonyVideoShown();
    static void saveShareCallback();
    // The host wants a grown-up before one of its own buttons (more games, adverts, ratings): a gate
    // over the running scene, answered later with demoClass::ParentalGateResult(purpose, passed).
    // Null, empty, over-long or control-character purposes are refused at once (false, logged); so
    // is a request while another gate is open or the scene is changing. With the gate off the answer
    // is true at once.
    static void requestParentalGate(const char* purpose);
};
