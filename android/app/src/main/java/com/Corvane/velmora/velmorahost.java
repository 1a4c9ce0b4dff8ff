package com.Corvane.velmora;

import com.Corvane.velmora.engine.GameActivity;

import android.util.Log;

/**
 * The host activity: the game's activity plus the host shell the core calls (the promotion button
 * and popup, the language code, the title's back key). Advert and promotion providers plug in here;
 * without them each call is logged and nothing is shown.
 */
public class velmorahost extends GameActivity {
    private static final String TAG = "velmora";
    private static velmorahost instance = null;

    @Override
    protected void onCreate(android.os.Bundle savedInstanceState) {
        instance = this;
        super.onCreate(savedInstanceState);
    }

    public static velmorahost showMore() { Log.i(TAG, "showMore"); return instance; }
    public static velmorahost hideMore() { Log.i(TAG, "hideMore"); return instance; }
    public static velmorahost mainScreenTrue() { Log.i(TAG, "mainScreenTrue"); return instance; }
    public static velmorahost mainScreenFalse() { Log.i(TAG, "mainScreenFalse"); return instance; }

    /** The title's back key: the app leaves to the home screen. */
    public static velmorahost getInstance() {
        velmorahost host = instance;
        if (host != null) host.runOnUiThread(host::leaveToHome);
        return host;
    }

    public static void call_multilang(String code) { Log.i(TAG, "language code " + code); }

    private void leaveToHome() { moveTaskToBack(true); }
}
