package com.Corvane.velmora.engine;

import android.media.MediaPlayer;
import android.util.Log;

/** Background music for the native core (static, called on the GL thread): one MediaPlayer. */
public final class GameMusic {
    private static final String TAG = "velmora";
    private static MediaPlayer player = null;
    private static boolean paused = false; // only paused music resumes (a finished track does not restart)
    private static float volume = 1;

    private GameMusic() {}

    public static synchronized void play(String path, boolean loop) {
        stop();
        MediaPlayer next = new MediaPlayer();
        try {
            next.setDataSource(path);
            next.setLooping(loop);
            next.setVolume(volume, volume);
            next.prepare();
            next.start();
            player = next;
        } catch (Exception e) { // a missing or unreadable file is silence, as on the desktop
            Log.w(TAG, "cannot play music " + path, e);
            next.release();
        }
    }

    public static synchronized void stop() {
        paused = false;
        if (player == null) return;
        try {
            player.stop();
        } catch (IllegalStateException e) {
            Log.w(TAG, "music stopped in a bad state", e);
        }
        player.release();
        player = null;
    }

    public static synchronized void pause() {
        if (player != null && player.isPlaying()) {
            player.pause();
            paused = true;
        }
    }

    public static synchronized void resume() {
        if (player != null && paused) player.start();
        paused = false;
    }

    public static synchronized void setVolume(float v) {
        volume = Math.max(0, Math.min(1, v));
        if (player != null) player.setVolume(volume, volume);
    }

    public static synchronized boolean isPlaying() {
        return player != null && player.isPlaying();
    }
}
