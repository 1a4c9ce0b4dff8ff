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
};
