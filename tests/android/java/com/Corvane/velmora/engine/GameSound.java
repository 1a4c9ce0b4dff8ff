package com.Corvane.velmora.engine;

import velmoratest.AudioLog;

import java.util.HashMap;
import java.util.Map;

/** Stand-in for the engine's effects class: records each call as a line of AudioLog. */
public class GameSound {
    private static final Map<Integer, String> streams = new HashMap<>();
    private static int nextStream = 1;

    public static synchronized int playEffect(String path, boolean loop) {
        String name = AudioLog.name(path);
        AudioLog.add("effect play " + name + (loop ? " loop" : ""));
        streams.put(nextStream, name);
        return nextStream++;
    }
    public static void stopEffect(int stream) { AudioLog.add("effect stop " + streams.get(stream)); }
    public static void pauseEffect(int stream) { AudioLog.add("effect pause " + streams.get(stream)); }
    public static void resumeEffect(int stream) { AudioLog.add("effect resume " + streams.get(stream)); }
    public static void pauseAllEffects() { AudioLog.add("effect pause"); }
    public static void resumeAllEffects() { AudioLog.add("effect resume"); }
    public static void stopAllEffects() { AudioLog.add("effect stopall"); }
    public static void setEffectsVolume(float volume) { AudioLog.add("effect volume " + volume); }
    public static void preloadEffect(String path) { AudioLog.add("effect preload " + AudioLog.name(path)); }
    public static void unloadEffect(String path) { AudioLog.add("effect unload " + AudioLog.name(path)); }
}
