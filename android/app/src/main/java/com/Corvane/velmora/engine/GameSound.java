package com.Corvane.velmora.engine;

import android.media.AudioAttributes;
import android.media.SoundPool;
import android.util.Log;

import java.util.HashMap;
import java.util.Map;

/**
 * Sound effects for the native core (static, called on the GL thread) through SoundPool. The ids
 * it returns are its own: SoundPool loads a file asynchronously, so an effect asked for before its
 * file is loaded starts when the load completes, under the id already given. 0 means nothing plays.
 */
public final class GameSound {
    private static final String TAG = "velmora";
    private static final int STREAMS = 16;

    private static final SoundPool pool = new SoundPool.Builder().setMaxStreams(STREAMS)
        .setAudioAttributes(new AudioAttributes.Builder().setUsage(AudioAttributes.USAGE_GAME)
                                .setContentType(AudioAttributes.CONTENT_TYPE_SONIFICATION).build())
        .build();
    private static final Map<String, Integer> samples = new HashMap<>();   // path → sample
    private static final Map<Integer, Boolean> loaded = new HashMap<>();   // sample → ready
    private static final Map<Integer, Integer> streams = new HashMap<>();  // our id → stream (0: waiting)
    private static final Map<Integer, Pending> waiting = new HashMap<>();  // our id → what to play
    private static int nextId = 1;
    private static float volume = 1;

    private static final class Pending {
        final int sample;
        final boolean loop;
        Pending(int sample, boolean loop) { this.sample = sample; this.loop = loop; }
    }

    static {
        pool.setOnLoadCompleteListener((p, sample, status) -> loaded(sample, status == 0));
    }

    private GameSound() {}

    private static synchronized void loaded(int sample, boolean ok) {
        loaded.put(sample, ok);
        waiting.entrySet().removeIf(e -> {
            if (e.getValue().sample != sample) return false;
            if (ok) streams.put(e.getKey(), pool.play(sample, volume, volume, 1, e.getValue().loop ? -1 : 0, 1f));
            else streams.remove(e.getKey());
            return true;
        });
    }

    private static int sampleFor(String path) {
        Integer sample = samples.get(path);
        if (sample == null) {
            sample = pool.load(path, 1);
            if (sample == 0) Log.w(TAG, "cannot load effect " + path);
            samples.put(path, sample);
        }
        return sample;
    }

    public static synchronized int playEffect(String path, boolean loop) {
        int sample = sampleFor(path);
        if (sample == 0) return 0;
        int id = nextId++;
        Boolean ready = loaded.get(sample);
        if (ready == null) {
            waiting.put(id, new Pending(sample, loop));
            streams.put(id, 0);
        } else if (ready) {
            streams.put(id, pool.play(sample, volume, volume, 1, loop ? -1 : 0, 1f));
        } else {
            return 0;
        }
        return id;
    }

    private static int streamOf(int id) {
        Integer stream = streams.get(id);
        return stream == null ? 0 : stream;
    }

    public static synchronized void stopEffect(int id) {
        waiting.remove(id);
        int stream = streamOf(id);
        if (stream != 0) pool.stop(stream);
        streams.remove(id);
    }

    public static synchronized void pauseEffect(int id) {
        int stream = streamOf(id);
        if (stream != 0) pool.pause(stream);
    }

    public static synchronized void resumeEffect(int id) {
        int stream = streamOf(id);
        if (stream != 0) pool.resume(stream);
    }

    public static synchronized void pauseAllEffects() { pool.autoPause(); }
    public static synchronized void resumeAllEffects() { pool.autoResume(); }

    public static synchronized void stopAllEffects() {
        for (int stream : streams.values())
            if (stream != 0) pool.stop(stream);
        streams.clear();
        waiting.clear();
    }

    public static synchronized void setEffectsVolume(float v) {
        volume = Math.max(0, Math.min(1, v));
        for (int stream : streams.values())
            if (stream != 0) pool.setVolume(stream, volume, volume);
    }

    public static synchronized void preloadEffect(String path) { sampleFor(path); }

    public static synchronized void unloadEffect(String path) {
        Integer sample = samples.remove(path);
        if (sample != null && sample != 0) {
            pool.unload(sample);
            loaded.remove(sample);
        }
    }
}
