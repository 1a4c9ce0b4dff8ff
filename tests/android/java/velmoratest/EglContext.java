package velmoratest;

/** A real GL ES 2 context for the test, current on the thread that creates it (test-only helper). */
public final class EglContext {
    private EglContext() {}

    public static native long create(int width, int height);
    public static native void destroy(long handle);
    public static native byte[] readPixels(int width, int height);
    public static native String renderer();
}
