package com.Corvane.velmora.engine;

import velmoratest.AudioLog;

/** Stand-in for the engine's music class: records each call as a line of AudioLog. */
public class GameMusic {
    private static boolean playing = false;

    public static void play(String path, boolean loop) {
        AudioLog.add("music play " + AudioLog.name(path) + (loop ? " loop" : ""));
        playing = true;
    }
    public static void stop() { AudioLog.add("music stop"); playing = false; }
    public static void pause() { AudioLog.add("music pause"); }
    public static void resume() { AudioLog.add("music resume"); }
    public static void setVolume(float volume) { AudioLog.add("music volume " + volume); }
    public static boolean isPlaying() { return playing; }
}
