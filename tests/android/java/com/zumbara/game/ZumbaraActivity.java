package com.zumbara.game;

// Stands in for the host's activity: records what it is asked to share.
public final class ZumbaraActivity {
    public static String lastShared;
    public static int shareCount;
    // Where the game writes (set by a test), and how long the shared file was when the share came.
    public static String writableDir;
    public static long lastSharedLength = -1;

    public static void shareGame(String fileName) {
        lastShared = fileName;
        shareCount++;
        if (writableDir != null) lastSharedLength = new java.io.File(writableDir, fileName).length();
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
        writableDir = null;
        lastSharedLength = -1;
    }
}
