package standin;

import java.util.ArrayList;
import java.util.List;

/** What the native side asked of the Java stand-ins, one line per call, in call order. */
public final class Recorder {
    private static final List<String> CALLS = new ArrayList<>();

    private Recorder() {}

    public static synchronized void record(String call) {
        CALLS.add(call);
    }

    /** Every recorded call, each followed by a line end. */
    public static synchronized String calls() {
        StringBuilder sb = new StringBuilder();
        for (String c : CALLS) {
            sb.append(c).append('\n');
        }
        return sb.toString();
    }

    public static synchronized int count() {
        return CALLS.size();
    }

    public static synchronized void clear() {
        CALLS.clear();
    }
}
