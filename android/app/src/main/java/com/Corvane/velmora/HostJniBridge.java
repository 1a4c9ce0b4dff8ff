package com.Corvane.velmora;

import android.util.Log;

/**
 * The bridge between the host and the native core: the core calls SaveImageAndroidJNI when the
 * screenshot is saved in its writable folder (the files folder); the host calls the natives back
 * (banner room, video adverts, sharing done), from any thread for ScaleMyView and from the GL thread
 * (GLSurfaceView.queueEvent) for the rest. Before a button of its own that leaves the game (more
 * games, adverts, ratings) the host asks the core for the parental gate with requestParentalGate and
 * goes on only when parentalGateResult says it was passed.
 */
public class HostJniBridge {
    private static final String TAG = "velmora";

    /** The share sheet for the saved picture is the host's; it calls saveShareCallback when done. */
    public static void SaveImageAndroidJNI(String file) { Log.i(TAG, "share " + file); }

    /** The answer to requestParentalGate(purpose), on the GL thread: passed or not (failed, closed). */
    public static void parentalGateResult(String purpose, boolean passed) {
        Log.i(TAG, "parental gate " + purpose + (passed ? " passed" : " not passed"));
    }

    public static native void ScaleMyView(String percent);
    public static native void isAdColonyAdAvailable();
    public static native void AdColonyVideoShown();
    public static native void saveShareCallback();
    /** Queue it to the GL thread; a null, empty or control-character purpose is answered false at once. */
    public static native void requestParentalGate(String purpose);
}
