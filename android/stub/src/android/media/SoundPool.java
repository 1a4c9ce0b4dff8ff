// Compile-only stub of the Android API, written for this project: just the declarations the
// engine's Java side uses, so that CI can check it with javac. No behaviour; never run or shipped.
package android.media;

public class SoundPool {
    public interface OnLoadCompleteListener {
        void onLoadComplete(SoundPool soundPool, int sampleId, int status);
    }

    public static class Builder {
        public Builder setMaxStreams(int maxStreams) { throw new RuntimeException("Stub!"); }
        public Builder setAudioAttributes(AudioAttributes attributes) { throw new RuntimeException("Stub!"); }
        public SoundPool build() { throw new RuntimeException("Stub!"); }
    }

    public int load(String path, int priority) { throw new RuntimeException("Stub!"); }
    public final int play(int soundID, float leftVolume, float rightVolume, int priority, int loop, float rate) {
        throw new RuntimeException("Stub!");
    }
    public final void pause(int streamID) { throw new RuntimeException("Stub!"); }
    public final void resume(int streamID) { throw new RuntimeException("Stub!"); }
    public final void stop(int streamID) { throw new RuntimeException("Stub!"); }
    public final void autoPause() { throw new RuntimeException("Stub!"); }
    public final void autoResume() { throw new RuntimeException("Stub!"); }
    public final void setVolume(int streamID, float leftVolume, float rightVolume) { throw new RuntimeException("Stub!"); }
    public final boolean unload(int soundID) { throw new RuntimeException("Stub!"); }
    public void setOnLoadCompleteListener(OnLoadCompleteListener listener) { throw new RuntimeException("Stub!"); }
}
