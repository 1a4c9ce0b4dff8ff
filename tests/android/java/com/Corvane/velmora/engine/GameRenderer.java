package com.Corvane.velmora.engine;

/** Stand-in for the engine's renderer: the natives the GL thread calls (android/ has the real one). */
public class GameRenderer {
    public static native void nativeSetWritableFolder(String folder);
    public static native void nativeSetAssetFolder(String folder);
    public static native void nativeSetLanguage(String code);
    public static native void nativeInit(int width, int height);
    public static native void nativeRender(double seconds);
    public static native void nativeOnPause();
    public static native void nativeOnResume();
    public static native void nativeTouchesBegin(int id, float x, float y);
    public static native void nativeTouchesMove(int id, float x, float y);
    public static native void nativeTouchesEnd(int id, float x, float y);
    public static native void nativeTouchesCancel(int id, float x, float y);
    public static native void nativeKeyBack();
    public static native void nativeShutdown();
}
