package com.Corvane.velmora;

import java.util.ArrayList;
import java.util.List;

/** What the native core called on the Java side, in order (test stand-in). */
public final class CallLog {
    private static final List<String> calls = new ArrayList<>();

    private CallLog() {}

    public static synchronized void add(String call) { calls.add(call); }

    public static synchronized List<String> take() {
        List<String> out = new ArrayList<>(calls);
        calls.clear();
        return out;
    }
}
