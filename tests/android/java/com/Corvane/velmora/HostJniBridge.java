package com.Corvane.velmora;

/** Stand-in for the host's bridge: the share call the core makes, and the natives it offers. */
public class HostJniBridge {
    public static void SaveImageAndroidJNI(String file) { CallLog.add("SaveImageAndroidJNI " + file); }
    public static void parentalGateResult(String purpose, boolean passed) {
        CallLog.add("parentalGateResult " + purpose + "|" + passed);
    }

    public static native void ScaleMyView(String percent);
    public static native void isAdColonyAdAvailable();
    public static native void AdColonyVideoShown();
    public static native void saveShareCallback();
    public static native void requestParentalGate(String purpose);
}
