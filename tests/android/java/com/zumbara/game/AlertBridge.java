package com.zumbara.game;

// Stands in for the host's alert bridge: records every dialog it is asked to show.
public final class AlertBridge {
    public static String[] lastTexts;
    public static int shownCount;

    public static String showNativeAlert(String title, String message, String otherText, String positiveText,
                                         String negativeText) {
        lastTexts = new String[] {title, message, otherText, positiveText, negativeText};
        shownCount++;
        return "alert-" + shownCount;
    }

    public static native void alertDidDismiss(String alertId, int buttonIndex);

    // The host answers from its own UI thread, as a real dialog does.
    public static void dismissFromUiThread(String alertId, int buttonIndex) throws InterruptedException {
        Thread ui = new Thread(() -> alertDidDismiss(alertId, buttonIndex), "ui");
        ui.start();
        ui.join();
    }

    public static void reset() {
        lastTexts = null;
        shownCount = 0;
    }
}
