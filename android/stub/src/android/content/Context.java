// Compile-only stub of the Android API, written for this project: just the declarations the
// engine's Java side uses, so that CI can check it with javac. No behaviour; never run or shipped.
package android.content;

public abstract class Context {
    public java.io.File getFilesDir() { throw new RuntimeException("Stub!"); }
    public android.content.res.AssetManager getAssets() { throw new RuntimeException("Stub!"); }
    public android.content.pm.PackageManager getPackageManager() { throw new RuntimeException("Stub!"); }
    public String getPackageName() { throw new RuntimeException("Stub!"); }
}
