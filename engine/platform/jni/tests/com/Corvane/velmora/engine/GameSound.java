package com.Corvane.velmora.engine;

import velmoratest.JniProbe;

// Stand-in for the engine's effects class: records each call; streams count from 100, as SoundPool
// hands out ids of its own. The file "throw.wav" makes playEffect throw.
public class GameSound {
    private static int nextStream = 100;

    public static int playEffect(String path, boolean loop) {
        if (path.endsWith("throw.wav")) throw new IllegalStateException("SoundPool is gone");
        JniProbe.calls += "playEffect:" + path + ":" + loop + ";";
        return nextStream++;
    }
    public static void stopEffect(int stream) { JniProbe.calls += "stopEffect:" + stream + ";"; }
    public static void pauseEffect(int stream) { JniProbe.calls += "pauseEffect:" + stream + ";"; }
    public static void resumeEffect(int stream) { JniProbe.calls += "resumeEffect:" + stream + ";"; }
    public static void pauseAllEffects() { JniProbe.calls += "pauseAllEffects;"; }
    public static void resumeAllEffects() { JniProbe.calls += "resumeAllEffects;"; }
    public static void stopAllEffects() { JniProbe.calls += "stopAllEffects;"; }
    public static void setEffectsVolume(float volume) { JniProbe.calls += "setEffectsVolume:" + volume + ";"; }
    public static void preloadEffect(String path) { JniProbe.calls += "preloadEffect:" + path + ";"; }
    public static void unloadEffect(String path) { JniProbe.calls += "unloadEffect:" + path + ";"; }
}
