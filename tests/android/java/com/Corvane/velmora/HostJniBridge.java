package com.Corvane.velmora;

/** Stand-in for the host's bridge: the share call the core makes, and the natives it offers. */
public class HostJniBridge {
    public static void SaveImageAndroidJNI(String file) { CallLog.add("SaveImageAndroidJNI " + file); }

    public static native void ScaleMyView(String percent);
    public static native void isAdColonyAdAvailable();
    public static native void AdColonyVideoShown();
    public static native void saveShareCallback();
}
