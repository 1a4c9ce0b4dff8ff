package com.Corvane.velmora;

/** Stand-in for the host activity: records each call the core makes. */
public class velmorahost {
    private static final velmorahost instance = new velmorahost();

    public static velmorahost showMore() { CallLog.add("showMore"); return instance; }
    public static velmorahost hideMore() { CallLog.add("hideMore"); return instance; }
    public static velmorahost mainScreenTrue() { CallLog.add("mainScreenTrue"); return instance; }
    public static velmorahost mainScreenFalse() { CallLog.add("mainScreenFalse"); return instance; }
    public static velmorahost getInstance() { CallLog.add("getInstance"); return instance; }
    public static void call_multilang(String code) { CallLog.add("call_multilang " + code); }
}
