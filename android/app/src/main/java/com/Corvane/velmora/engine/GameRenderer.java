package com.Corvane.velmora.engine;

import android.opengl.GLSurfaceView;

import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

/**
 * The engine's renderer: GLSurfaceView calls it on its GL thread, which is the game's one thread.
 * A new surface (the first, or one re-created after the app came back, with a new GL context)
 * gets a native initialisation with its size; every frame runs the game by the time since the last.
 */
public class GameRenderer implements GLSurfaceView.Renderer {
    // A frame after a long stall (a debugger, a slow device) still moves the game by at most this.
    private static final double LONGEST_FRAME = 0.25;

    private final String writableFolder;
    private final String assetFolder;
    private final String language;
    private boolean surfaceIsNew = false;
    private long lastFrameNanos = 0;
    private static boolean foldersGiven = false;

    public GameRenderer(String writableFolder, String assetFolder, String language) {
        this.writableFolder = writableFolder;
        this.assetFolder = assetFolder;
        this.language = language;
    }

    @Override
    public void onSurfaceCreated(GL10 unused, EGLConfig config) {
        // Once per process, before the first native initialisation.
        if (!foldersGiven) {
            nativeSetWritableFolder(writableFolder);
            nativeSetAssetFolder(assetFolder);
            nativeSetLanguage(language);
            foldersGiven = true;
        }
        surfaceIsNew = true;
    }

    @Override
    public void onSurfaceChanged(GL10 unused, int width, int height) {
        // The size is known here; the game is portrait only, so a size change alone changes nothing.
        if (!surfaceIsNew) return;
        surfaceIsNew = false;
        nativeInit(width, height);
        lastFrameNanos = System.nanoTime();
    }

    @Override
    public void onDrawFrame(GL10 unused) {
        long now = System.nanoTime();
        double seconds = lastFrameNanos == 0 ? 0 : (now - lastFrameNanos) / 1e9;
        lastFrameNanos = now;
        nativeRender(Math.max(0, Math.min(seconds, LONGEST_FRAME)));
    }

    /** A paused GL thread keeps no time: the first frame after it is not one long step. */
    public void resetClock() {
        lastFrameNanos = 0;
    }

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
