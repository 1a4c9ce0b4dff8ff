package velmoratest;

// The Java side of the JNI test: records every call it receives so the test can read them back.
public class JniProbe {
    public static String calls = "";

    private static void record(String call) {
        calls = calls + call + ";";
    }

    public static void ping() {
        record("ping");
    }

    public static void say(String text) {
        record("say:" + text);
    }

    public static JniProbe instance() {
        record("instance");
        return new JniProbe();
    }

    public static String describe(String text) {
        record("describe:" + text.length());
        return "described";
    }

    public static void fail() {
        record("fail");
        throw new IllegalStateException("thrown on purpose");
    }

    public static int number() {
        record("number");
        return 7;
    }

    // Implemented by the test in C++; lets Java call back into native code.
    public static native String nativeUpper(String text);

    // Implemented by the test in C++; runs the native call helpers many times in one native frame.
    public static native void nativeRepeat(int times);

    public static void roundTrip(String text) {
        record("native:" + nativeUpper(text));
    }

    public static void repeat(int times) {
        nativeRepeat(times);
    }
}
