#include "engine/GateBoard.h"

#include "engine/ProcessState.h"

namespace engine {

GateBoard& GateBoard::instance() {
    return processPart<GateBoard>();
}

const char* gateEventName(GateNote::Event event) {
    switch (event) {
        case GateNote::Event::Shown:
            return "shown";
        case GateNote::Event::Passed:
            return "passed";
        case GateNote::Event::Failed:
            return "failed";
    }
    return "shown";
}

}  // namespace engine
