/*
 * Keeps open alerts as a stack and shows the newest one. showAlert pushes a dialog, while a click
 * or a cancel ends in answer, which pops it, tells the observer at once and queues the game's
 * notice for the main thread. Drawing and hit testing both ask layout for the same rectangles, so
 * a button answers exactly where it is painted. All sizes follow from the frame's size, and
 * nothing is cached between calls.
 */
#include "platform/desktop/DesktopDialogs.h"

#include <algorithm>

#include "engine/SceneManager.h"
#include "engine/Scheduler.h"

namespace host {
namespace {

// Cairo takes colour parts from 0 to 1. The shade is partly transparent, so the game stays visible
// under the dialog.
constexpr OverlayColor kShade{0, 0, 0, 0.45};
constexpr OverlayColor kPanel{0.98, 0.97, 0.95, 1};
constexpr OverlayColor kTitle{0.15, 0.1, 0.2, 1};
constexpr OverlayColor kMessage{0.3, 0.28, 0.32, 1};
constexpr OverlayColor kPositive{0.85, 0.2, 0.45, 1};
constexpr OverlayColor kOtherButton{0.75, 0.72, 0.78, 1};
constexpr OverlayColor kButtonText{1, 1, 1, 1};

// Null means the answer needs no button (Cancel); an empty text means the dialog has no such
// button. Callers must keep the two apart. The pointer goes into the dialog and dies with it.
const std::string* textFor(const DialogInfo& dialog, DialogAnswer answer) {
    switch (answer) {
        case DialogAnswer::Positive:
            return &dialog.positiveText;
        case DialogAnswer::Negative:
            return &dialog.negativeText;
        case DialogAnswer::Other:
            return &dialog.otherText;
        case DialogAnswer::Cancel:
            return nullptr;
    }
    return nullptr;
}

}  // namespace

std::string DesktopDialogHost::showAlert(const std::string& title, const std::string& message,
                                         const std::string& otherText, const std::string& positiveText,
                                         const std::string& negativeText) {
    // The counter makes ids unique within this host, "desktop-alert-1" first, even when two alerts
    // have the same title.
    DialogInfo dialog{
        "desktop-alert-" + std::to_string(nextId_++), title, message, otherText, positiveText, negativeText};
    open_.push_back(dialog);
    if (shown_) shown_(dialog);
    return dialog.id;
}

bool DesktopDialogHost::answer(DialogAnswer answer, std::string* error) {
    auto fail = [&](const std::string& reason) {
        if (error) *error = reason;
        return false;
    };
    if (open_.empty()) return fail("no dialog is open");
    const std::string* text = textFor(open_.back(), answer);
    // Cancel gets a null text and passes, so a dialog can be dismissed even if it has no buttons.
    if (text && text->empty()) {
        return fail("the dialog \"" + open_.back().title + "\" has no " + dialogAnswerName(answer) +
                    " button");
    }
    // Copied before the pop destroys the original. The observer then finds the dialog already gone
    // from the open list, and may open another one.
    const DialogInfo closed = open_.back();
    open_.pop_back();
    const int index = buttonIndexFor(answer);
    if (dismissed_) dismissed_(closed, index, answer);
    // The answer reaches the game as the platform's would: on the main thread, from the frame loop.
    const std::string id = closed.id;
    engine::SceneManager::instance()->scheduler()->runOnMainThread(
        [id, index] { engine::alertDidDismiss(id, index); });
    return true;
}

DesktopDialogHost::Layout DesktopDialogHost::layout(int frameWidth, int frameHeight) const {
    Layout out;
    if (open_.empty()) return out;
    const DialogInfo& dialog = open_.back();
    const double w = frameWidth, h = frameHeight;
    // Example for a 400 x 800 frame: min(400, 480) / 20 gives a unit of 20, and the panel is
    // min(344, 360) = 344 wide. In a 1000 x 500 frame the height decides: the unit is 15 and the
    // panel 270 wide.
    const double unit = std::min(w, h * 0.6) / 20.0;  // a twentieth of a phone's width
    const double panelWidth = std::min(w * 0.86, unit * 18);
    const double pad = unit * 0.9;
    const double titleHeight = unit * 1.6;
    const double messageHeight = unit * 4.2;
    const double buttonHeight = unit * 2.0;
    const double panelHeight = pad + titleHeight + pad * 0.5 + messageHeight + pad + buttonHeight + pad;
    out.panel = {(w - panelWidth) / 2, (h - panelHeight) / 2, panelWidth, panelHeight};
    out.title = {out.panel.x + pad, out.panel.y + pad, panelWidth - 2 * pad, titleHeight};
    out.message = {out.panel.x + pad, out.title.y + titleHeight + pad * 0.5, panelWidth - 2 * pad,
                   messageHeight};

    std::vector<std::pair<DialogAnswer, std::string>> buttons;
    for (DialogAnswer a : {DialogAnswer::Other, DialogAnswer::Negative, DialogAnswer::Positive}) {
        const std::string* text = textFor(dialog, a);
        if (text && !text->empty()) buttons.emplace_back(a, *text);
    }
    if (buttons.empty()) return out;
    const double gap = unit * 0.6;
    const double rowWidth = panelWidth - 2 * pad;
    // The buttons share the row equally. In the 400 x 800 frame the row is 344 - 36 = 308 and the
    // gap 12, so two buttons are 148 wide each, at x 46 and 206.
    const double buttonWidth =
        (rowWidth - gap * static_cast<double>(buttons.size() - 1)) / static_cast<double>(buttons.size());
    const double y = out.message.y + messageHeight + pad;
    for (size_t i = 0; i < buttons.size(); ++i) {
        const double x = out.panel.x + pad + static_cast<double>(i) * (buttonWidth + gap);
        out.buttons.push_back({buttons[i].first, buttons[i].second, {x, y, buttonWidth, buttonHeight}});
    }
    return out;
}

bool DesktopDialogHost::click(float x, float y, int frameWidth, int frameHeight) {
    if (open_.empty()) return false;
    // The layout is a copy, so closing the dialog inside the loop does not disturb it. A miss
    // still returns true, which keeps the click from whatever lies below.
    for (const Button& button : layout(frameWidth, frameHeight).buttons) {
        if (button.rect.contains(x, y)) {
            answer(button.answer);
            break;
        }
    }
    return true;
}

void DesktopDialogHost::draw(cairo_t* cr, int frameWidth, int frameHeight) const {
    if (open_.empty() || !cr) return;
    const DialogInfo& dialog = open_.back();
    const Layout l = layout(frameWidth, frameHeight);
    cairo_save(cr);
    cairo_set_source_rgba(cr, kShade.r, kShade.g, kShade.b, kShade.a);
    cairo_paint(cr);
    fillRoundedRect(cr, l.panel, l.title.height * 0.5, kPanel);
    drawCentredText(cr, dialog.title, l.title, l.title.height * 0.75, kTitle, true);
    drawWrappedText(cr, dialog.message, l.message, l.title.height * 0.55, kMessage);
    for (const Button& button : l.buttons) {
        const OverlayColor fill = button.answer == DialogAnswer::Positive   ? kPositive
                                  : button.answer == DialogAnswer::Negative ? OverlayColor{0.45, 0.4, 0.55, 1}
                                                                            : kOtherButton;
        drawButton(cr, button.rect, button.text, fill, kButtonText);
    }
    cairo_restore(cr);
}

}  // namespace host
