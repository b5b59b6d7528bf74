#include "gesture/GestureClock.h"

#include <time.h>

std::shared_ptr<GestureClock> GestureClock::system() {
    static const std::shared_ptr<GestureClock> clock = std::make_shared<SystemGestureClock>();
    return clock;
}

double SystemGestureClock::now() const {
    timespec ts{};
    // A failed read leaves no usable time, so it is simply repeated.
    while (clock_gettime(CLOCK_REALTIME, &ts) != 0) {
    }
    const long micros = ts.tv_nsec / 1000;
    return static_cast<double>(ts.tv_sec) + static_cast<double>(micros) / 1000000.0;
}
