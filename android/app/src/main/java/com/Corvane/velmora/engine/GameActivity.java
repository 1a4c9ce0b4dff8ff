package com.Corvane.velmora.engine;

import android.app.Activity;
import android.app.AlertDialog;
import android.opengl.GLSurfaceView;
import android.os.Bundle;
import android.util.Log;
import android.view.KeyEvent;
import android.view.MotionEvent;

import java.io.File;
import java.lang.ref.WeakReference;
import java.util.Locale;

/**
 * The engine's activity: a GLSurfaceView for GL ES 2 whose GL thread runs the game. Touches and the
 * back key are queued to that thread, so the natives are only ever called there. The assets are
 * copied out first (AssetFolder), then the surface is made; the locale and both folders go to the
 * renderer. A lost context (background, and some devices on other occasions) is the renderer's
 * next native initialisation, which rebuilds the pictures.
 */
public class GameActivity extends Activity {
    private static final String TAG = "velmora";
    private static WeakReference<GameActivity> current = new WeakReference<>(null);
    private static Runnable interstitialAd = null;

    private GLSurfaceView view;
    private GameRenderer renderer;

    static {
        System.loadLibrary("velmora");
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        current = new WeakReference<>(this);
        new Thread(() -> {
            File assets = AssetFolder.prepare(this);
            runOnUiThread(() -> startGame(assets));
        }, "velmora-assets").start();
    }

    private void startGame(File assets) {
        if (isFinishing()) return;
        renderer = new GameRenderer(getFilesDir().getAbsolutePath(), assets.getAbsolutePath(),
                                    Locale.getDefault().toLanguageTag());
        view = new GLSurfaceView(this);
        view.setEGLContextClientVersion(2);
        view.setPreserveEGLContextOnPause(false);
        view.setRenderer(renderer);
        view.setOnTouchListener((v, event) -> {
            queueTouches(event);
            return true;
        });
        setContentView(view);
    }

    // Every pointer the event names, copied out now (the event is recycled after this returns).
    private void queueTouches(MotionEvent event) {
        final int action = event.getActionMasked();
        final int changed = event.getActionIndex();
        final int count = event.getPointerCount();
        for (int i = 0; i < count; i++) {
            final int id = event.getPointerId(i);
            final float x = event.getX(i), y = event.getY(i);
            switch (action) {
                case MotionEvent.ACTION_DOWN:
                case MotionEvent.ACTION_POINTER_DOWN:
                    if (i == changed) view.queueEvent(() -> GameRenderer.nativeTouchesBegin(id, x, y));
                    break;
                case MotionEvent.ACTION_MOVE:
                    view.queueEvent(() -> GameRenderer.nativeTouchesMove(id, x, y));
                    break;
                case MotionEvent.ACTION_UP:
                case MotionEvent.ACTION_POINTER_UP:
                    if (i == changed) view.queueEvent(() -> GameRenderer.nativeTouchesEnd(id, x, y));
                    break;
                case MotionEvent.ACTION_CANCEL:
                    view.queueEvent(() -> GameRenderer.nativeTouchesCancel(id, x, y));
                    break;
                default:
                    break;
            }
        }
    }

    @Override
    public boolean onKeyDown(int keyCode, KeyEvent event) {
        if (keyCode == KeyEvent.KEYCODE_BACK && view != null) {
            view.queueEvent(GameRenderer::nativeKeyBack);
            return true;
        }
        return super.onKeyDown(keyCode, event);
    }

    @Override
    protected void onPause() {
        super.onPause();
        if (view == null) return;
        // Queued events run before the GL thread pauses (and its context goes).
        view.queueEvent(GameRenderer::nativeOnPause);
        if (isFinishing()) view.queueEvent(GameRenderer::nativeShutdown);
        view.onPause();
    }

    @Override
    protected void onResume() {
        super.onResume();
        if (view == null) return;
        renderer.resetClock();
        view.onResume();
        view.queueEvent(GameRenderer::nativeOnResume);
    }

    // ---- Called by the native core (on the GL thread) ---------------------------------------

    /** A message box; the core has logged it already. */
    public static void showMessageBox(String title, String text) {
        GameActivity activity = current.get();
        if (activity == null) return;
        activity.runOnUiThread(() -> new AlertDialog.Builder(activity).setTitle(title).setMessage(text)
                                          .setPositiveButton(android.R.string.ok, null).show());
    }

    /** The full-screen advert: whatever the host set with setInterstitialAd, on the UI thread. */
    public static void showInterstitialAd() {
        GameActivity activity = current.get();
        Runnable show = interstitialAd;
        if (activity == null || show == null) {
            Log.i(TAG, "showInterstitialAd: no advert provider");
            return;
        }
        activity.runOnUiThread(show);
    }

    /** The host's advert provider for showInterstitialAd (null: none). */
    public static void setInterstitialAd(Runnable show) {
        interstitialAd = show;
    }
}
