#pragma once
// The desktop's modal dialogs, drawn by the host above the game (the system's own message box would block the
// frame loop, and the game must keep animating underneath). The newest open dialog shows and takes every
// click; a click on one of its buttons, or Escape (closed another way), closes it, and the game hears of it
// through engine::alertDidDismiss on the main thread at the start of the next frame.
#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/HostServices.h"
#include "platform/common/ScriptedDialogHost.h"
#include "platform/desktop/OverlayPaint.h"

namespace host {

class DesktopDialogHost final : public engine::DialogHost {
public:
    using ShownObserver = std::function<void(const DialogInfo&)>;
    using DismissedObserver = std::function<void(const DialogInfo&, int buttonIndex, DialogAnswer answer)>;

    struct Button {
        DialogAnswer answer = DialogAnswer::Positive;
        std::string text;
        OverlayRect rect;  // frame pixels
    };
    struct Layout {
        OverlayRect panel;
        OverlayRect title;
        OverlayRect message;
        std::vector<Button> buttons;  // left to right: other, negative, positive (those with a text)
    };

    std::string showAlert(const std::string& title, const std::string& message, const std::string& otherText,
                          const std::string& positiveText, const std::string& negativeText) override;

    // Oldest first.
    const std::vector<DialogInfo>& openDialogs() const { return open_; }
    bool isOpen() const { return !open_.empty(); }
    // Closes the newest dialog with that answer. False with the reason (none open, no such button).
    bool answer(DialogAnswer answer, std::string* error = nullptr);

    // Where the newest dialog draws in a frame of that size.
    Layout layout(int frameWidth, int frameHeight) const;
    // A click in frame pixels while a dialog is open: closes it when it hits a button. Returns whether a
    // dialog is open, that is whether the click belongs to the dialog (the game never sees it).
    bool click(float x, float y, int frameWidth, int frameHeight);
    // Escape: closes the newest dialog "another way". False when none is open.
    bool cancel() { return isOpen() && answer(DialogAnswer::Cancel); }

    void draw(cairo_t* cr, int frameWidth, int frameHeight) const;

    void setShownObserver(ShownObserver observer) { shown_ = std::move(observer); }
    void setDismissedObserver(DismissedObserver observer) { dismissed_ = std::move(observer); }

private:
    std::vector<DialogInfo> open_;
    unsigned nextId_ = 1;
    ShownObserver shown_;
    DismissedObserver dismissed_;
};

}  // namespace host
