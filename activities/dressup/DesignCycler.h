#pragma once
// The decoration scenes' shared mechanism: a row of category elements, each with a reveal bar over it, and a
// thumbnail strip with one button per category. A tap moves that category to its next design (the count
// starts again at 1 on every visit), brings it in as the scene's table says, bursts and praises, and locks
// input for half a second. The design is remembered for the rest of the run; once every category has been
// changed in this visit the scene celebrates and offers the share sprite.
#include <array>
#include <string>
#include <vector>

#include "activities/dressup/DecorationData.h"
#include "engine/Check.h"
#include "engine/Widget.h"
#include "screens/ActivityScene.h"
#include "screens/ItemRows.h"

namespace engine {
class Button;
class ProgressTimer;
class ScrollView;
}  // namespace engine

class DesignCycler : public ActivityScene {
public:
    // The release of category c's button in the strip.
    void touchEventBottomPanel(int category);

    int categoryCount() const { return spec_.categoryCount; }
    // Category c is 1-based throughout, as the tags of the buttons.
    int getDesign(int c) const { return engine::at(design_, c); }
    int getDesignCount(int c) const { return engine::at(designCount_, c); }
    bool isChanged(int c) const { return changed_[c] != 0; }
    engine::Sprite* getElement(int c) const { return engine::at(elements_, c); }
    engine::ProgressTimer* getRevealBar(int c) const { return engine::at(bars_, c); }
    engine::Button* getCategoryButton(int c) const { return buttons_.item(1, c); }
    engine::Sprite* getBottomPanel() const { return panel_; }
    engine::ScrollView* getStrip() const { return buttons_.view(1); }
    // The half second after a tap that starts a design, when touches go nowhere (the back key still counts).
    bool touchesPaused() const { return touchesPaused_; }
    // The picture of design d of category c.
    std::string designPicture(int c, int d) const;
    // What a shared picture leaves out: the frame's sprites on show, the panel and (on the card) the strip.
    std::vector<engine::Node*> shareHiddenNodes() override;

protected:
    explicit DesignCycler(const dressup::DecorationSpec& setup) : spec_(setup) {}

    // Creation in the order the scenes build: the frame's first steps and the design counters ...
    bool beginDecoration();
    // ... the elements and their bars, positioned, with the run's remembered designs ...
    void addCategories();
    // ... shown once the scene's own layers are in between ...
    void showCategories();
    // ... the bottom panel with the strip and its buttons ...
    void addBottomPanel();
    // ... and the completion check, increaseLevel and the frame's buttons and listeners.
    void finishDecoration();

private:
    void showDesign(int c, int d);
    void reveal(int c, int d);
    void burst(int c);
    // A reveal or hop still running when its category is tapped again ends at once, where it would have.
    void settle(int c);
    // Touches off for the pause after a tap. Only touches: the dispatcher stays on, so that a back key
    // pressed in the pause is answered rather than lost.
    void pauseTouches();

    const dressup::DecorationSpec& spec_;
    static constexpr int kSlots = dressup::kMaxCategories + 1;
    std::array<int, kSlots> design_{};
    std::array<int, kSlots> designCount_{};
    std::array<int, kSlots> changed_{};
    std::array<engine::Sprite*, kSlots> elements_{};
    std::array<engine::ProgressTimer*, kSlots> bars_{};
    ItemRows buttons_;  // one row: the strip
    engine::Sprite* panel_ = nullptr;
    engine::Node* touchGuard_ = nullptr;  // frontmost; keeps every new touch while paused
    bool touchesPaused_ = false;
};
