package clipboard;

import standin.Recorder;

/** The device clipboard: keeps the last text copied to it. */
public final class Clipboard {
    private static String text = "";

    private Clipboard() {}

    public static synchronized void copy(String copied) {
        Recorder.record("Clipboard.copy(" + copied + ")");
        text = copied;
    }

    public static synchronized String text() {
        return text;
    }
}
