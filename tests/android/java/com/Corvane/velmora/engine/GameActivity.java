package com.Corvane.velmora.engine;

import com.Corvane.velmora.CallLog;

/** Stand-in for the engine's activity base class. */
public class GameActivity {
    public static void showInterstitialAd() { CallLog.add("showInterstitialAd"); }
    public static void showMessageBox(String title, String text) { CallLog.add("showMessageBox " + title + "|" + text); }
}
