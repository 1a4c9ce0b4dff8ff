import com.Corvane.velmora.CallLog;
import com.Corvane.velmora.engine.GameRenderer;
import velmoratest.AudioLog;
import velmoratest.EglContext;

import java.awt.image.BufferedImage;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import javax.imageio.ImageIO;

/**
 * Drives libvelmora.so as the engine's Java side does on a phone, on a real GL ES 2 context: folders
 * and language set, surface created, native initialisation, frames, the touches of a script (the
 * same script velmora-headless plays), pause, a new context, native initialisation, frames, resume.
 * Each screenshot of the script is read back from GL, and the sounds asked of GameSound and
 * GameMusic are written out, for run_android_lifecycle.py to compare with the headless run's.
 * Then the bad input. Prints "PASS" when all is well.
 *
 * Usage: java AndroidLifecycleTest LIBRARY EGL_HELPER WORK ASSETS SCRIPT
 */
public class AndroidLifecycleTest {
    static final double FRAME = 1.0 / 60;

    static int failures = 0;
    static int width, height;
    static long context;
    static Path work;
    static GameRenderer renderer;

    static void check(String what, boolean ok) {
        if (!ok) failures++;
        System.out.println((ok ? "ok " : "FAIL ") + what);
    }

    // Frames of exactly 1/60 s, as the headless run's (onDrawFrame would take the wall clock's).
    static void frames(long n) {
        for (long i = 0; i < n; i++) GameRenderer.nativeRender(FRAME);
    }

    // The headless runner's view point for a design point (768 x 1024 stretched to the surface, y up:
    // the script plays on a shape the device table knows, which the game fits exactly).
    static float viewX(float x) { return x * ((float) width / 768f); }
    static float viewY(float y) { return (float) height - y * ((float) height / 1024f); }

    // A new surface as GLSurfaceView makes it: the old context destroyed, a new one current, then the
    // engine's renderer told (the real GameRenderer of android/: folders and language the first time,
    // native initialisation with the size).
    static void newSurface(int w, int h) {
        if (context != 0) EglContext.destroy(context);
        width = w;
        height = h;
        context = EglContext.create(w, h);
        check("a GL ES 2 context " + w + "x" + h, context != 0);
        renderer.onSurfaceCreated(null, null);
        renderer.onSurfaceChanged(null, w, h);
    }

    // What GL shows now, as gles-NAME in the work folder, for the runner to compare with the
    // headless picture NAME.
    static void screenshot(String name) throws Exception {
        byte[] rgba = EglContext.readPixels(width, height);
        BufferedImage picture = new BufferedImage(width, height, BufferedImage.TYPE_INT_ARGB);
        for (int y = 0; y < height; y++)
            for (int x = 0; x < width; x++) {
                int i = (y * width + x) * 4;
                picture.setRGB(x, y, (rgba[i + 3] & 255) << 24 | (rgba[i] & 255) << 16 | (rgba[i + 1] & 255) << 8
                                         | (rgba[i + 2] & 255));
            }
        check("picture " + name + " written", ImageIO.write(picture, "png", work.resolve("gles-" + name).toFile()));
    }

    static void play(Path script) throws Exception {
        for (String raw : Files.readAllLines(script, StandardCharsets.UTF_8)) {
            String line = raw.replaceAll("#.*", "").trim();
            if (line.isEmpty()) continue;
            String[] w = line.split("\\s+");
            switch (w[0]) {
                case "wait" -> frames(Math.round(Double.parseDouble(w[1]) * 60.0));
                case "frames" -> frames(Long.parseLong(w[1]));
                case "tap" -> {
                    int id = w.length > 3 ? Integer.parseInt(w[3]) : 0;
                    float x = viewX(Float.parseFloat(w[1])), y = viewY(Float.parseFloat(w[2]));
                    GameRenderer.nativeTouchesBegin(id, x, y);
                    GameRenderer.nativeTouchesEnd(id, x, y);
                }
                case "down", "move", "up" -> {
                    int id = w.length > 3 ? Integer.parseInt(w[3]) : 0;
                    float x = viewX(Float.parseFloat(w[1])), y = viewY(Float.parseFloat(w[2]));
                    if (w[0].equals("down")) GameRenderer.nativeTouchesBegin(id, x, y);
                    else if (w[0].equals("move")) GameRenderer.nativeTouchesMove(id, x, y);
                    else GameRenderer.nativeTouchesEnd(id, x, y);
                }
                case "back" -> GameRenderer.nativeKeyBack();
                case "background" -> GameRenderer.nativeOnPause();
                case "foreground" -> GameRenderer.nativeOnResume();
                case "surface" -> newSurface(Integer.parseInt(w[1]), Integer.parseInt(w[2]));
                case "screenshot" -> screenshot(w[1]);
                case "expect" -> {} // the headless run checks those
                default -> check("script command the test knows: " + line, false);
            }
        }
    }

    /** One launch with no context (or none usable), folders and language as given, then shut down. */
    static void launchWithout(String language, String assets, Path data, int frames) {
        GameRenderer.nativeSetWritableFolder(data.toString());
        GameRenderer.nativeSetAssetFolder(assets);
        GameRenderer.nativeSetLanguage(language);
        GameRenderer.nativeInit(480, 800);
        frames(frames);
        GameRenderer.nativeShutdown();
    }

    public static void main(String[] args) throws Exception {
        System.load(args[0]);
        System.load(args[1]);
        work = Path.of(args[2]);
        String assets = args[3];
        Path script = Path.of(args[4]);
        Files.createDirectories(work);

        // Before anything: frames and touches have no game to go to.
        GameRenderer.nativeRender(FRAME);
        GameRenderer.nativeTouchesMove(3, 1, 1);
        GameRenderer.nativeKeyBack();

        // The lifecycle, as GLSurfaceView calls it; the game's random numbers start where the
        // headless run's do, so this comes first.
        AudioLog.assetFolder = assets;
        renderer = new GameRenderer(work.resolve("data").toString(), assets, "en-GB");
        newSurface(768, 1024);
        System.out.println("GL renderer: " + EglContext.renderer());
        play(script);
        Files.write(work.resolve("audio.txt"), AudioLog.take(), StandardCharsets.UTF_8);

        // Bad input on the running game: ids that never began, a cancel, a zero surface.
        GameRenderer.nativeTouchesEnd(42, 10, 10);
        GameRenderer.nativeTouchesCancel(43, 10, 10);
        GameRenderer.nativeTouchesBegin(5, 300, 300);
        GameRenderer.nativeTouchesCancel(5, 300, 300);
        GameRenderer.nativeInit(0, 0);
        GameRenderer.nativeSetLanguage("de"); // too late: ignored, said so
        frames(2);
        GameRenderer.nativeShutdown();
        GameRenderer.nativeShutdown();
        EglContext.destroy(context);
        context = 0;

        // Launches with no GL context current: the null renderer, the game goes on. Each logs its
        // language index; the runner compares them with the desktop table. Then bad folders.
        AudioLog.assetFolder = "";
        String[] languages = {"pt-BR", "zh", "", null, "\uD800x"};
        for (int i = 0; i < languages.length; i++)
            launchWithout(languages[i], assets, work.resolve("lang" + i), 1);
        CallLog.take();
        AudioLog.take();
        launchWithout("en", work.resolve("no-such-folder").toString(), work.resolve("missing"), 100);
        check("without assets the title still comes", CallLog.take().contains("showMore"));
        Files.createDirectories(work.resolve("empty-assets"));
        launchWithout("en", work.resolve("empty-assets").toString(), work.resolve("empty"), 100);
        check("with an empty asset folder the title still comes", CallLog.take().contains("showMore"));
        launchWithout("en", "/tmp/\uDC00broken", work.resolve("broken"), 1);
        launchWithout("en", null, work.resolve("none"), 1);
        check("no sound was played without assets",
              AudioLog.take().stream().noneMatch(line -> line.matches("(music|effect) play .*")));

        System.out.println(failures == 0 ? "PASS" : "FAILURES: " + failures);
        System.exit(failures == 0 ? 0 : 1);
    }
}
