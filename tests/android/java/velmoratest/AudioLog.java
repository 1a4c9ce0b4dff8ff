package velmoratest;

import java.util.ArrayList;
import java.util.List;

/**
 * The sounds the native core asked the Java side for, one line each in the headless trace's words
 * ("music play NAME loop", "effect stop NAME"), with file names relative to the asset folder.
 */
public final class AudioLog {
    private static final List<String> lines = new ArrayList<>();
    public static String assetFolder = "";

    private AudioLog() {}

    public static synchronized void add(String line) { lines.add(line); }

    public static synchronized List<String> take() {
        List<String> out = new ArrayList<>(lines);
        lines.clear();
        return out;
    }

    /** The path inside the asset folder; anything else is kept whole, so that a comparison shows it. */
    public static String name(String path) {
        String prefix = assetFolder.endsWith("/") ? assetFolder : assetFolder + "/";
        return !assetFolder.isEmpty() && path.startsWith(prefix) ? path.substring(prefix.length()) : path;
    }
}
