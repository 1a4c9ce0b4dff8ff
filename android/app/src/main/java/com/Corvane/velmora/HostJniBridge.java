package com.Corvane.velmora;

import android.util.Log;

/**
 * The bridge between the host and the native core: the core calls SaveImageAndroidJNI when the
 * screenshot is saved in its writable folder (the files folder); the host calls the natives back
 * (banner room, video adverts, sharing done), from any thread for ScaleMyView and from the GL thread
 * (GLSurfaceView.queueEvent) for the rest.
 */
public class HostJniBridge {
    private static final String TAG = "velmora";

    /** The share sheet for the saved picture is the host's; it calls saveShareCallback when done. */
    public static void SaveImageAndroidJNI(String file) { Log.i(TAG, "share " + file); }

    public static native void ScaleMyView(String percent);
    public static native void isAdColonyAdAvailable();
    public static native void AdColonyVideoShown();
    public static native void saveShareCallback();
}
