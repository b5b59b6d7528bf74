/*
 * Looks up the process's gate board, draws its random numbers from a lazily seeded generator, and
 * names gate events.
 */
#include "engine/GateBoard.h"

#include "engine/ProcessState.h"

namespace engine {

GateBoard& GateBoard::instance() {
    return processPart<GateBoard>();
}

int GateBoard::randomInt(int min, int max) {
    if (!seeded_) {
        randomState_ = processState().randomState ^ 0xD1B54A32D192ED03ULL;
        seeded_ = true;
    }
    // The same PCG step as the game's source, on the gate's own state.
    uint64_t& s = randomState_;
    s = s * 6364136223846793005ULL + 1442695040888963407ULL;
    const uint32_t xorshifted = static_cast<uint32_t>(((s >> 18u) ^ s) >> 27u);
    const uint32_t rot = static_cast<uint32_t>(s >> 59u);
    // With rot 0 the mask turns an undefined shift by 32 into a shift by 0.
    const uint32_t r = (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    // Tested after the state has stepped, so an empty range still uses up a draw.
    if (max <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min) + 1;
    // For 1 to 9 the span is 9, and r = 2^31 gives 1 + 4 = 5.
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>((uint64_t{r} * span) >> 32));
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
    // Reached only by a value outside the enumerators.
    return "shown";
}

}  // namespace engine
