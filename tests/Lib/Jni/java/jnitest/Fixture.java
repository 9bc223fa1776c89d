package jnitest;

import java.util.Arrays;

/** Calls of every shape the native library makes, with results the tests can predict. */
public class Fixture {
    private final String name;

    public Fixture(String name) {
        this.name = name;
    }

    public static Fixture create(String name) {
        return new Fixture(name);
    }

    public static Fixture none() {
        return null;
    }

    public static StringBuilder builder(String text) {
        return new StringBuilder(text);
    }

    public String name() {
        return name;
    }

    public static String echo(String text) {
        return text;
    }

    public static String nothing() {
        return null;
    }

    public static boolean invert(boolean value) {
        return !value;
    }

    public static byte[] reversed(byte[] bytes) {
        byte[] out = new byte[bytes.length];
        for (int i = 0; i < bytes.length; i++) {
            out[i] = bytes[bytes.length - 1 - i];
        }
        return out;
    }

    public static byte[] noBytes() {
        return null;
    }

    public static String join(String text, boolean flag, byte[] bytes) {
        return text + "|" + flag + "|" + Arrays.toString(bytes);
    }

    public static void fail(String message) {
        throw new FixtureException(message);
    }

    public String failAsInstance(String message) {
        throw new FixtureException(name + ": " + message);
    }

    public static void failWithoutMessage() {
        throw new IllegalStateException();
    }
}
