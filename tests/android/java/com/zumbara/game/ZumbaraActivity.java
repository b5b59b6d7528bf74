package com.zumbara.game;

// Stands in for the host's activity: records what it is asked to share.
public final class ZumbaraActivity {
    public static String lastShared;
    public static int shareCount;

    public static void shareGame(String fileName) {
        lastShared = fileName;
        shareCount++;
    }

    public static String lastOpened;

    public static boolean openWebPage(String url) {
        lastOpened = url;
        return true;
    }

    public static native void nativeStart();

    public static void reset() {
        lastShared = null;
        lastOpened = null;
        shareCount = 0;
    }
}
