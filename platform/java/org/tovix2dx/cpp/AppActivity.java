package org.tovix2dx.cpp;

import standin.Recorder;

/**
 * The application's activity as the native side sees it: static queries whose answers the
 * host and the tests set beforehand. One instance stands for the running activity.
 */
public class AppActivity {
    private static String packageName = "org.tovix2dx.cpp";
    private static long usableSpace = 1L << 32;
    private static boolean expansionFilesDelivered = false;

    public AppActivity() {}

    public static synchronized void setPackageName(String name) {
        packageName = name;
    }

    public static synchronized void setUsableSpace(long bytes) {
        usableSpace = bytes;
    }

    public static synchronized void setExpansionFilesDelivered(boolean delivered) {
        expansionFilesDelivered = delivered;
    }

    /** Sets every answer back to its start value. */
    public static synchronized void reset() {
        packageName = "org.tovix2dx.cpp";
        usableSpace = 1L << 32;
        expansionFilesDelivered = false;
    }

    // The name is spelled as the native side asks for it.
    public static synchronized String getPacageName() {
        Recorder.record("AppActivity.getPacageName()");
        return packageName;
    }

    public static synchronized long getUsableSpace() {
        Recorder.record("AppActivity.getUsableSpace()");
        return usableSpace;
    }

    public static synchronized boolean expansionFilesDelivered() {
        Recorder.record("AppActivity.expansionFilesDelivered()");
        return expansionFilesDelivered;
    }

    public static synchronized void mountSubObb() {
        Recorder.record("AppActivity.mountSubObb()");
    }

    public static synchronized void unlockAchievement(String id) {
        Recorder.record("AppActivity.unlockAchievement(" + id + ")");
    }
}
