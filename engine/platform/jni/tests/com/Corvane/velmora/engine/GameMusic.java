package com.Corvane.velmora.engine;

import velmoratest.JniProbe;

// Stand-in for the engine's music class, without setVolume: a method the native side must miss
// quietly.
public class GameMusic {
    private static boolean playing = false;

    public static void play(String path, boolean loop) {
        JniProbe.calls += "play:" + path + ":" + loop + ";";
        playing = true;
    }
    public static void stop() { JniProbe.calls += "stop;"; playing = false; }
    public static void pause() { JniProbe.calls += "pause;"; }
    public static void resume() { JniProbe.calls += "resume;"; }
    public static boolean isPlaying() { return playing; }
}
