import com.Corvane.velmora.CallLog;
import com.Corvane.velmora.HostJniBridge;
import com.Corvane.velmora.engine.GameRenderer;

import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;

/**
 * Loads libvelmora.so into this JVM and drives it as the app would: the surface, frames, the host's
 * callbacks with good and bad texts. Checks what the core called on the Java side; prints "PASS".
 * Usage: java AndroidLibraryTest LIBRARY WRITABLE_FOLDER
 */
public class AndroidLibraryTest {
    private static int failures = 0;

    private static void expect(String what, List<String> actual, List<String> expected) {
        if (!actual.equals(expected)) {
            failures++;
            System.out.println("FAIL " + what + ": got " + actual + ", expected " + expected);
        } else {
            System.out.println("ok " + what);
        }
    }

    private static void check(String what, boolean ok) {
        if (!ok) failures++;
        System.out.println((ok ? "ok " : "FAIL ") + what);
    }

    // The host's gate answers among the calls since the last take (the screens call the host too).
    private static List<String> gateAnswers() {
        return CallLog.take().stream().filter(c -> c.startsWith("parentalGateResult ")).toList();
    }

    private static void frames(int n) {
        for (int i = 0; i < n; i++) GameRenderer.nativeRender(1.0 / 60);
    }

    public static void main(String[] args) throws Exception {
        System.load(args[0]);
        GameRenderer.nativeSetWritableFolder(args[1]);

        GameRenderer.nativeInit(640, 1136);
        expect("launch", CallLog.take(), List.of("call_multilang 10", "hideMore"));
        frames(95);
        expect("title after the splash", CallLog.take(), List.of("showMore"));

        // A re-created surface only reloads: no second launch.
        GameRenderer.nativeInit(640, 1136);
        frames(2);
        expect("surface re-created", CallLog.take(), List.of());

        GameRenderer.nativeOnPause();
        frames(10);
        GameRenderer.nativeOnResume();
        GameRenderer.nativeTouchesBegin(0, 10, 10);
        GameRenderer.nativeTouchesMove(0, 20, 20);
        GameRenderer.nativeTouchesEnd(0, 20, 20);
        GameRenderer.nativeKeyBack();
        frames(2);
        CallLog.take(); // whatever the title does with them is the title's business

        // Good and bad texts: none may crash or throw.
        for (String text : new String[] {"85", "-50", "", "abc", "-50", "99999999999", null, "0"}) {
            HostJniBridge.ScaleMyView(text);
        }
        frames(2);
        expect("banner callbacks call nothing back", CallLog.take(), List.of());

        HostJniBridge.isAdColonyAdAvailable();
        String afterAvailable = Files.readString(Path.of(args[1], "settings.json"));
        HostJniBridge.AdColonyVideoShown();
        String afterShown = Files.readString(Path.of(args[1], "settings.json"));
        HostJniBridge.saveShareCallback();
        expect("video advert messages", CallLog.take(),
               List.of("showMessageBox AdColony ad Available|AdColony ad Available",
                       "showMessageBox AdColony Video Compelte|AdColony Video Compelte"));
        check("stored true, flushed",
              afterAvailable.replaceAll("\\s", "").contains("\"isAdColonyAdAvailable\":{\"bool\":true}"));
        check("stored false, flushed",
              afterShown.replaceAll("\\s", "").contains("\"isAdColonyAdAvailable\":{\"bool\":false}"));

        // The parental gate for the host's own buttons: null and empty purposes are refused at once;
        // a real one is answered when the gate is closed or passed.
        HostJniBridge.requestParentalGate(null);
        HostJniBridge.requestParentalGate("");
        expect("refused purposes", gateAnswers(),
               List.of("parentalGateResult |false", "parentalGateResult |false"));
        HostJniBridge.requestParentalGate("more-games");
        frames(30);
        expect("no answer while the gate stands", gateAnswers(), List.of());
        GameRenderer.nativeKeyBack();
        expect("closed by the back key", gateAnswers(), List.of("parentalGateResult more-games|false"));
        HostJniBridge.requestParentalGate("rating");
        // Two fingers on the target: design (370, 369) and (400, 369) on the 640 x 1136 surface,
        // where the gate keeps its circle round (its panel at 0.75 of its height).
        GameRenderer.nativeTouchesBegin(1, 308.3f, 726.6f);
        GameRenderer.nativeTouchesBegin(2, 333.3f, 726.6f);
        frames(110);
        expect("not yet after 1.83 s", gateAnswers(), List.of());
        frames(11);
        expect("passed after 2 s", gateAnswers(), List.of("parentalGateResult rating|true"));
        GameRenderer.nativeTouchesEnd(1, 308.3f, 726.6f);
        GameRenderer.nativeTouchesEnd(2, 333.3f, 726.6f);

        GameRenderer.nativeShutdown();
        System.out.println(failures == 0 ? "PASS" : "FAILURES: " + failures);
        System.exit(failures == 0 ? 0 : 1);
    }
}
