// Compile-only stub of the Android API, written for this project: just the declarations the
// engine's Java side uses, so that CI can check it with javac. No behaviour; never run or shipped.
package android.app;

public class AlertDialog {
    public static class Builder {
        public Builder(android.content.Context context) { throw new RuntimeException("Stub!"); }
        public Builder setTitle(CharSequence title) { throw new RuntimeException("Stub!"); }
        public Builder setMessage(CharSequence message) { throw new RuntimeException("Stub!"); }
        public Builder setPositiveButton(int textId, android.content.DialogInterface.OnClickListener listener) {
            throw new RuntimeException("Stub!");
        }
        public AlertDialog show() { throw new RuntimeException("Stub!"); }
    }
}
