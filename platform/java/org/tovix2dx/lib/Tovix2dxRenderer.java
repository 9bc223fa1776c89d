package org.tovix2dx.lib;

/** The engine's renderer: hands a display zoom reported by the device to the native side. */
public final class Tovix2dxRenderer {
    private Tovix2dxRenderer() {}

    public static void displayZoom(float zoom) {
        nativeDisplayZoom(zoom);
    }

    private static native void nativeDisplayZoom(float zoom);
}
