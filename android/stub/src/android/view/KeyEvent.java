// Compile-only stub of the Android API, written for this project: just the declarations the
// engine's Java side uses, so that CI can check it with javac. No behaviour; never run or shipped.
package android.view;

public class KeyEvent {
    public static final int KEYCODE_BACK = 4;
}
