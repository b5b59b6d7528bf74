// The 22 draggable tools of the Spa as settings of the shared tray-tool protocol, in move/up dispatch order.
#include "activities/spa/SpaView.h"

// Returns the fixed row that says how one slot behaves; takeUp, carry, putBack and finishTool read
// it instead of branching on tool numbers. The rows are static, so the references returned and the
// pointer kept in current_ stay valid for the whole run. A null routine means that the stage has
// no extra work. Tool 0 marks a slot without a tray tool, and hand entry 0 one without a hand
// picture.
const SpaView::ToolSpec& SpaView::toolSpec(Slot slot) {
    using E = EyesOnPutBack;
    using L = LoopSound;
    // A zero offset fills the fields a row does not use, such as the return point of a tool that
    // goes back to its tray slot.
    constexpr engine::Vec2 none{};
    constexpr engine::Vec2 held{0, 50};
    // Brushes pair this offset with brushTip. Their paint is stamped from the touch point, while
    // progress is counted at tip_, so the two offsets have to be tuned together with the stamp
    // offset.
    constexpr engine::Vec2 brushHeld{50, 50};
    // A shower's hand picture hangs far below the finger, and addParticles mounts its emitter high
    // on that picture at (52, 1640). Changing one without the other moves the spray away from the
    // finger.
    constexpr engine::Vec2 showerHeld{100, -650};
    constexpr engine::Vec2 brushTip{-100, 160};
    // maskShowerCarry tests the box of tip_ against the mask, so this offset decides where the
    // water washes, whatever the particles show.
    constexpr engine::Vec2 showerTip{-120, 60};
    constexpr engine::Vec2 towelTip{0, 50};
    // clang-format off
    // slot, tool, hand entry, {hand offset, hide tray, moves tip, tip offset, tip scale}, closes eyes,
    // eyes on put back, loop, returns to tray, return point, put back hides hint 1, take-up, carry, put back,
    // arrived.
    static constexpr ToolSpec kTable[kSlotCount] = {
        {kJewelSlot, 0, 0, {none, false, false, none, 0}, false, E::Open, L::None, true, none, false, nullptr, nullptr, nullptr, nullptr},
        {kSlotT1, 1, 1, {held, false, false, none, 0}, false, E::Open, L::None, true, none, false, nullptr, &SpaView::hairTowelCarry, nullptr, &SpaView::hairTowelPutBack},
        {kSlotT2, 2, 2, {held, true, true, {-40, 80}, 0.3f}, true, E::Open, L::None, true, none, false, &SpaView::pluckerTakeUp, &SpaView::pluckerCarry, &SpaView::pluckerPutBack, nullptr},
        {kSlotT4, 4, 3, {held, true, false, none, 0}, false, E::Open, L::None, true, none, true, &SpaView::noseStripTakeUp, &SpaView::noseStripCarry, nullptr, nullptr},
        {kSlotT5, 5, 4, {brushHeld, false, true, brushTip, 1.5f}, true, E::Open, L::None, true, none, true, &SpaView::dabberTakeUp, &SpaView::dabberCarry, nullptr, nullptr},
        {kSlotT6, 6, 5, {held, true, true, {-10, 70}, 1.5f}, true, E::Open, L::Dryer, true, none, true, &SpaView::spreaderTakeUp, &SpaView::spreaderCarry, nullptr, nullptr},
        {kSlotT7, 7, 6, {showerHeld, true, true, showerTip, 0}, true, E::Open, L::Shower, false, {256, -600}, false, &SpaView::showerTakeUp, &SpaView::firstShowerCarry, nullptr, nullptr},
        {kSlotT8, 8, 7, {held, true, true, towelTip, 2.f}, true, E::Open, L::None, true, none, false, nullptr, &SpaView::towelCarry, nullptr, nullptr},
        {kSlotT10, 10, 8, {held, true, false, none, 0}, true, E::UnlessCucumberOnEyes, L::None, true, none, true, &SpaView::cucumberLeftTakeUp, &SpaView::cucumberCarry, nullptr, nullptr},
        {kSlotT11, 11, 9, {held, true, false, none, 0}, true, E::UnlessCucumberOnEyes, L::None, true, none, true, &SpaView::cucumberRightTakeUp, &SpaView::cucumberCarry, nullptr, nullptr},
        {kSlotT12, 12, 10, {brushHeld, false, true, brushTip, 1.5f}, true, E::Open, L::None, true, none, false, &SpaView::maskBrushTakeUp, &SpaView::maskBrushCarry, nullptr, nullptr},
        {kSlotFruitLeft, 0, 0, {none, false, false, none, 0}, true, E::UnlessFruitOnEyes, L::None, true, none, false, &SpaView::fruitSliceTakeUp, &SpaView::fruitSliceCarry, &SpaView::fruitSlicePutBack, nullptr},
        {kSlotFruitRight, 0, 0, {none, false, false, none, 0}, true, E::UnlessFruitOnEyes, L::None, true, none, false, &SpaView::fruitSliceTakeUp, &SpaView::fruitSliceCarry, &SpaView::fruitSlicePutBack, nullptr},
        {kSlotT14, 14, 14, {showerHeld, true, true, showerTip, 0}, true, E::UnlessFruitPlaced, L::Shower, false, {556, -600}, false, &SpaView::showerTakeUp, &SpaView::maskShowerCarry, nullptr, nullptr},
        {kSlotT15, 15, 15, {held, true, true, towelTip, 2.f}, true, E::Open, L::None, true, none, false, nullptr, &SpaView::towelCarry, nullptr, nullptr},
        {kSlotT16, 16, 16, {brushHeld, false, true, brushTip, 1.5f}, true, E::Open, L::None, true, none, false, &SpaView::maskBrushTakeUp, &SpaView::maskBrushCarry, nullptr, nullptr},
        {kSlotT17, 17, 17, {showerHeld, true, true, showerTip, 0}, true, E::Open, L::Shower, false, {556, -600}, false, &SpaView::showerTakeUp, &SpaView::maskShowerCarry, nullptr, nullptr},
        {kSlotT18, 18, 18, {held, true, true, towelTip, 2.f}, true, E::Open, L::None, true, none, false, nullptr, &SpaView::towelCarry, nullptr, nullptr},
        {kSlotT19, 19, 19, {brushHeld, false, true, brushTip, 1.5f}, true, E::Open, L::None, true, none, false, &SpaView::maskBrushTakeUp, &SpaView::maskBrushCarry, nullptr, nullptr},
        {kSlotT20, 20, 20, {showerHeld, true, true, showerTip, 0}, true, E::Open, L::Shower, false, {556, -600}, false, &SpaView::showerTakeUp, &SpaView::maskShowerCarry, nullptr, nullptr},
        {kSlotT21, 21, 21, {held, true, true, towelTip, 2.f}, true, E::Open, L::None, true, none, false, nullptr, &SpaView::towelCarry, nullptr, nullptr},
        {kSlotT22, 22, 22, {held, true, false, none, 0}, true, E::Open, L::Dryer, true, none, false, &SpaView::steamerTakeUp, &SpaView::steamerCarry, nullptr, nullptr},
        {kSlotT23, 23, 23, {held, true, true, {0, 160}, 1.5f}, true, E::Open, L::None, true, none, false, &SpaView::maskBrushTakeUp, &SpaView::maskBrushCarry, nullptr, nullptr},
    };
    // clang-format on
    static_assert([] {
        // Proves while compiling that row i describes slot i. With the row for kSlotT14 left out,
        // for example, index 13 would hold kSlotT15 and the build would stop.
        for (int i = 0; i < kSlotCount; ++i) {
            if (kTable[i].slot != i) return false;
        }
        return true;
    }());
    // The check above lets the slot serve directly as the row index. Slots are not tool numbers,
    // though: tool 14 sits in row 13, behind the two fruit rows.
    return engine::at(kTable, slot);
}
