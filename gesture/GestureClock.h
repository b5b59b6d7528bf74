#pragma once
// The time source of the gesture recognizer: the wall clock in the product, a hand-driven clock in tests.
#include <memory>

class GestureClock {
public:
    virtual ~GestureClock() = default;
    // Seconds, with microsecond resolution for the wall clock.
    virtual double now() const = 0;

    // The shared wall clock every recognizer starts with.
    static std::shared_ptr<GestureClock> system();
};

// Reads CLOCK_REALTIME as seconds + microseconds / 1 000 000, retrying until the read succeeds.
class SystemGestureClock : public GestureClock {
public:
    double now() const override;
};
