package jnitest;

/** A class whose loading raises: its static initialiser throws. */
public final class BrokenInit {
    static final int VALUE = fail();

    private BrokenInit() {}

    private static int fail() {
        throw new IllegalStateException("broken on purpose");
    }
}
