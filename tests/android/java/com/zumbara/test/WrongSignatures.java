package com.zumbara.test;

// A host whose methods have the right names and the wrong signatures: the lookups must fail cleanly.
public final class WrongSignatures {
    public static int calls;

    public static String showNativeAlert(String title) {
        calls++;
        return "wrong";
    }

    public static boolean shareGame(String fileName) {
        calls++;
        return true;
    }

    public static void openWebPage(String url) {
        calls++;
    }
}
