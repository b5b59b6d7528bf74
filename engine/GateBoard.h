#pragma once
// The game's parental gate as a host sees it. The game draws and answers the gate itself (engine nodes over
// the scene); the host's trace hears when one is shown and how it ended, and a script finds it in the scene
// graph by the names below to answer it as a grown-up would.
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

// The gate's node, a child of the running scene; its tag is the digit it asks for.
inline constexpr const char* kGateNodeName = "ParentalGate";
// Each digit button under it; its tag is its digit.
inline constexpr const char* kGateDigitName = "ParentalGate.digit";

struct GateNote {
    enum class Event { Shown, Passed, Failed };
    Event event = Event::Shown;
    // What waits behind the gate: "share", "rate", "privacy".
    std::string purpose;
    // Why it failed: "wrong answer", "closed", "back key"; empty otherwise.
    std::string detail;
};

const char* gateEventName(GateNote::Event event);

// One per process, reset with it.
class GateBoard {
public:
    static GateBoard& instance();

    // A gate is on screen; it takes answers once its fade-in has ended.
    bool isUp() const { return up_; }
    bool isAnswering() const { return up_ && answering_; }
    void setState(bool up, bool answering) {
        up_ = up;
        answering_ = answering;
    }

    // The gate's own draws, a whole number in [min, max]: a stream of its own, started from the game's random
    // source the first time without drawing from it, so that a gate shown changes none of the game's own
    // draws (the praise chosen after a share is the same with or without the gate) and a seed still repeats.
    int randomInt(int min, int max);

    // The host's ear (the trace); null: nobody listens.
    void setObserver(std::function<void(const GateNote&)> observer) { observer_ = std::move(observer); }
    void note(const GateNote& note) const {
        if (observer_) observer_(note);
    }

private:
    bool up_ = false;
    bool answering_ = false;
    bool seeded_ = false;
    uint64_t randomState_ = 0;
    std::function<void(const GateNote&)> observer_;
};

}  // namespace engine
