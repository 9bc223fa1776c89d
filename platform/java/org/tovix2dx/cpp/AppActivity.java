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
    // The expansion-file downloader, mount and permission as the tests and the host set them.
    private static float percent = 0.0f;
    private static boolean endDownload = false;
    private static boolean errorDownload = false;
    private static int downloadErrorCode = 0;
    private static int downloadState = 0;
    private static boolean mountSubObb = false;
    private static boolean errorMount = false;
    private static boolean permission = true;
    private static int requestPermissionState = 1;
    private static String mainFilePath = "";
    private static String subFilePath = "";
    // The device battery as the field display reads it.
    private static int batteryLevel = 100;
    private static boolean chargingBattery = false;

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

    public static synchronized void setDownload(float nowPercent, boolean ended, boolean failed, int errorCode,
                                                int state) {
        percent = nowPercent;
        endDownload = ended;
        errorDownload = failed;
        downloadErrorCode = errorCode;
        downloadState = state;
    }

    public static synchronized void setMount(boolean mounted, boolean failed) {
        mountSubObb = mounted;
        errorMount = failed;
    }

    public static synchronized void setPermission(boolean granted, int requestState) {
        permission = granted;
        requestPermissionState = requestState;
    }

    public static synchronized void setDownloadFilePaths(String mainPath, String subPath) {
        mainFilePath = mainPath;
        subFilePath = subPath;
    }

    /** Sets every answer back to its start value. */
    public static synchronized void reset() {
        packageName = "org.tovix2dx.cpp";
        usableSpace = 1L << 32;
        expansionFilesDelivered = false;
        setDownload(0.0f, false, false, 0, 0);
        setMount(false, false);
        setPermission(true, 1);
        setDownloadFilePaths("", "");
        setBattery(100, false);
    }

    public static synchronized void setBattery(int levelPercent, boolean charging) {
        batteryLevel = levelPercent;
        chargingBattery = charging;
    }

    public static synchronized int getBatteryLevel() {
        return batteryLevel;
    }

    public static synchronized boolean isChargingBattery() {
        return chargingBattery;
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

    public static synchronized void startDownload() {
        Recorder.record("AppActivity.startDownload()");
    }

    public static synchronized float getPercent() {
        return percent;
    }

    public static synchronized boolean isEndDownload() {
        return endDownload;
    }

    public static synchronized boolean isErrorDownload() {
        return errorDownload;
    }

    public static synchronized int getDownloadErrorCode() {
        return downloadErrorCode;
    }

    public static synchronized int getDownloadState() {
        return downloadState;
    }

    public static synchronized void deleteObbFile() {
        Recorder.record("AppActivity.deleteObbFile()");
    }

    public static synchronized boolean isMountSubObb() {
        Recorder.record("AppActivity.isMountSubObb()");
        return mountSubObb;
    }

    public static synchronized boolean isErrorMount() {
        return errorMount;
    }

    public static synchronized boolean checkPermission() {
        return permission;
    }

    public static synchronized void requestPermission() {
        Recorder.record("AppActivity.requestPermission()");
    }

    public static synchronized int getRequestPermissionState() {
        return requestPermissionState;
    }

    public static synchronized void openConfig() {
        Recorder.record("AppActivity.openConfig()");
    }

    public static synchronized String getDownloadMainFilePath() {
        Recorder.record("AppActivity.getDownloadMainFilePath()");
        return mainFilePath;
    }

    public static synchronized String getDownloadSubFilePath() {
        Recorder.record("AppActivity.getDownloadSubFilePath()");
        return subFilePath;
    }

    public static synchronized void unlockAchievement(String id) {
        Recorder.record("AppActivity.unlockAchievement(" + id + ")");
    }

    // The games services' reports, bound by the native side (the host and the tests register
    // them). The helper calls them from its own thread.
    public static native void nativeOnSignIn(boolean success);

    public static native void nativeOnOpenAchievement(boolean success, int count, int unused);

    public static native void nativeOnShowCloudSaveUI(boolean success, int unused, int unusedToo);

    public static native void nativeOnReadCloudSaveData(boolean success, byte[] data, String name);

    public static native void nativeOnWriteCloudSaveData(boolean success);

    public static native void nativeOnFinishCommon();

    public static native void nativeOnActivityResult(int requestCode, int resultCode, Object data);
}
