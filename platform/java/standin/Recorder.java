package standin;

import java.util.LinkedList;
import java.util.List;

/**
 * What the native side asked of the Java stand-ins, one line per call, in call order. Only the
 * most recent calls are kept: the game asks some of them every frame, and an online session of
 * hours would otherwise fill the heap.
 */
public final class Recorder {
    public static final int KEPT = 4096;
    private static final List<String> CALLS = new LinkedList<>();

    private Recorder() {}

    public static synchronized void record(String call) {
        if (CALLS.size() == KEPT) {
            CALLS.remove(0);
        }
        CALLS.add(call);
    }

    /** Every kept call, each followed by a line end. */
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
