package org.tovix2dx.lib;

import standin.Recorder;

/** The engine's Java helper: answers whether one of the Java side's dialogs is on screen. */
public final class Tovix2dxHelper {
    private static boolean showDialog = false;

    private Tovix2dxHelper() {}

    public static synchronized void setShowDialog(boolean shown) {
        showDialog = shown;
    }

    public static synchronized boolean isShowDialog() {
        Recorder.record("Tovix2dxHelper.isShowDialog()");
        return showDialog;
    }
}
