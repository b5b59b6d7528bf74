#pragma once
// The one place that wires a run's trace to what the game does through its host, for both hosts (the
// headless runner, and the window when a script drives it): the log, opened pages, settings writes, dialogs
// the ad network and the parental gate. Sounds and shares are traced by each host's own backend.
#include <functional>
#include <string>

#include "engine/GateBoard.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "platform/common/ScriptedDialogHost.h"
#include "platform/common/SimAdNetwork.h"
#include "platform/common/Trace.h"

namespace host {

// Each line into the trace (when one is given) and, when echoing, to standard error.
engine::LogSink tracingLogSink(Trace* trace, bool echo);

// Notes each address in the trace (when one is given), then opens it with `open`; without one the host
// shows nothing and reports the page opened.
std::function<bool(const std::string&)> tracingUrlOpener(Trace* trace,
                                                         std::function<bool(const std::string&)> open = {});

// Once the engine has started: settings writes, dialogs shown and dismissed, and the ad network's notes.
template <class Dialogs>
void traceCrossings(Trace& trace, Dialogs& dialogs, SimAdNetwork& ads) {
    engine::SettingsStore::instance()->setWriteObserver(
        [&trace](const std::string& key, const std::string& type, const std::string& value) {
            trace.setting(key, type, value);
        });
    dialogs.setShownObserver([&trace](const DialogInfo& dialog) { trace.dialogShown(dialog); });
    dialogs.setDismissedObserver([&trace](const DialogInfo& dialog, int index, DialogAnswer answer) {
        trace.dialogDismissed(dialog, index, dialogAnswerName(answer));
    });
    ads.setObserver([&trace](const AdNote& note) { trace.ad(note); });
    engine::GateBoard::instance().setObserver([&trace](const engine::GateNote& note) {
        trace.gate(engine::gateEventName(note.event), note.purpose, note.detail);
    });
}

// Before the engine goes down: tearing it down is the host's doing, not the game's, so it stays out of the
// trace.
void stopTracingCrossings(SimAdNetwork& ads);

}  // namespace host
