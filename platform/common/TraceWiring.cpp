/*
 * Builds callbacks that note log lines and opened pages in the trace before passing them on, and
 * detaches the settings, ad and gate observers when tracing ends.
 */
#include "platform/common/TraceWiring.h"

#include <cstdio>
#include <utility>

namespace host {

engine::LogSink tracingLogSink(Trace* trace, bool echo) {
    // The trace is captured as a bare pointer, so it must outlive the sink.
    return [trace, echo](const std::string& line) {
        if (trace) trace->log(line);
        if (echo) std::fprintf(stderr, "%s\n", line.c_str());
    };
}

std::function<bool(const std::string&)> tracingUrlOpener(Trace* trace,
                                                         std::function<bool(const std::string&)> open) {
    return [trace, open = std::move(open)](const std::string& url) {
        if (trace) trace->url(url);
        return open ? open(url) : true;
    };
}

void stopTracingCrossings(SimAdNetwork& ads) {
    engine::SettingsStore::instance()->setWriteObserver({});
    ads.setObserver({});
    engine::GateBoard::instance().setObserver({});
}

}  // namespace host
