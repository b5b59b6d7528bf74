package com.zumbara.test;

// A host whose methods throw: the exception must be cleared and the call treated as failed.
public final class ThrowingHost {
    public static String showNativeAlert(String title, String message, String otherText, String positiveText,
                                         String negativeText) {
        throw new IllegalStateException("no window");
    }

    public static void shareGame(String fileName) {
        throw new IllegalStateException("no share sheet");
    }

    public static boolean openWebPage(String url) {
        throw new IllegalStateException("no browser");
    }
}
