package jnitest;

/** A Java error of the tests' own, so that its class name is known. */
public class FixtureException extends RuntimeException {
    private static final long serialVersionUID = 1L;

    public FixtureException(String message) {
        super(message);
    }
}
