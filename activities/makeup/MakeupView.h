/*
 * Keeps the state of one visit: the current category and item, which categories are done, which
 * piece is held and which covers are ready. Input arrives by two routes, the panel callbacks
 * touchEvent and touchEventBottomPanel and the raw touch overrides; the drag work is divided by
 * category between the rub methods and the jewellery methods. The arrays follow two numberings,
 * one by category and one by rubbed cover, so an index must not be carried from one kind to the
 * other. Pointers start out null and flags false, so the getters have little to report until init
 * has built the scene.
 */
#pragma once
// Level 2, makeup and jewellery: the player picks a category in the side panel and an item in its row; two
// categories apply at a tap, four are rubbed on with a tool from the tray, five are dragged onto the bride.
// Once every category has been applied in this visit, the scene celebrates.
#include <memory>

#include "activities/makeup/MakeupData.h"
#include "engine/Check.h"
#include "engine/Events.h"
#include "engine/Layer.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "engine/Widget.h"
#include "screens/ActivityScene.h"
#include "screens/ItemRows.h"
#include "services/BrushMask.h"
#include "services/HintHelper.h"

namespace engine {
// Pointers are all this header needs of these three, so a source file that calls their methods has
// to include their own headers.
class Button;
class Scene;
class ScrollView;
}  // namespace engine

class MakeupView : public ActivityScene {
public:
    static engine::Scene* createScene();
    static MakeupView* create() { return ::engine::make<MakeupView>(); }
    bool init() override;
    ~MakeupView() override;

    // The release of category c's thumb.
    void touchEvent(int category);
    void touchEventBottomPanel(int category, int item);
    void BottomPanelSetup();
    void ShowHint(int category);
    void MaskTool(int cover);
    void EyeLashVisit();
    void EyeShadowVisit();
    void BlushVisit();
    void LipsVisit();

    // Inspection for tests and tools.
    int getCurrentCategory() const { return category_; }
    int getCurrentItem() const { return item_; }
    bool isDone(int category) const { return engine::at(done_, category); }
    bool isHintDone(int category) const { return engine::at(hintDone_, category); }
    bool isHeld(int category) const { return engine::at(held_, category); }
    bool isSecondEarringHeld() const { return heldSecond_; }
    bool isCoverReady(int cover) const { return engine::at(coverReady_, cover); }
    int getStepCounter(int cover) const;
    int getEarringsPlaced() const { return earringsPlaced_; }
    int getLogCounter() const { return logCounter_; }
    engine::Sprite* getBackground() const { return background_; }
    engine::Layer* getCharacter() const { return character_; }
    engine::Sprite* getPreview(int category) const { return engine::at(preview_, category); }
    engine::Sprite* getApplied(int category) const { return engine::at(applied_, category); }
    engine::Sprite* getRightEarring() const { return rightEarring_; }
    engine::Sprite* getSidePanel() const { return sidePanel_; }
    // The category list is an ItemRows with a single row, and rows are numbered from 1. Hence the
    // constant 1 here and in getCategoryThumb, where the category serves as the item number.
    engine::ScrollView* getCategoryList() const { return categories_.view(1); }
    engine::Button* getCategoryThumb(int category) const { return categories_.item(1, category); }
    engine::Sprite* getBottomPanel() const { return bottomPanel_; }
    engine::Sprite* getTray() const { return tray_; }
    engine::Sprite* getTrayBox() const { return box_; }
    engine::Sprite* getTool() const { return tool_; }
    engine::Sprite* getSecondEarring() const { return secondEarring_; }
    engine::Sprite* getTip() const { return tip_; }
    engine::Sprite* getCheckpoint(int cover, int i) const;
    engine::RenderTexture* getCover(int cover) const;
    // Only 1 selects the first helper; any other value, 0 included, gives the second.
    HintHelper* getHint(int which) const { return which == 1 ? hint1_ : hint2_; }
    const ItemRows& getRows() const { return rows_; }

protected:
    void touchBegan(const engine::Vec2& point, engine::Touch* touch) override;
    void touchMoved(const engine::Vec2& point, engine::Touch* touch) override;
    void touchEnded(const engine::Vec2& point, engine::Touch* touch) override;
    bool frameButtonsFirst() const override { return false; }
    std::vector<engine::Node*> shareHiddenNodes() override;

private:
    // Creation, in the order the scene is built.
    void addCharacter();
    void applyStoredLook();
    void addSidePanel();
    void addTray();
    void addCovers();

    // Panels.
    void chooseItem(int category, int item);
    void raiseTray(int category, int item);
    void fillTray(int category, int item);
    void panelsBack();
    void trayDown(std::function<void()> landed);
    void switchTouchOffForAWhile();

    // Rubbing (categories 3..6).
    void rubDown(int category);
    void rubMove(int category);
    void rubUp(int category);
    void rubComplete(const makeup::RubStep& step);
    void refreshCover(int cover);
    std::vector<engine::Node*> checkpointsOf(int cover) const;
    void hideRubHints(const makeup::RubStep& step);

    // Jewellery (categories 7..11).
    void earringMove();
    void putEarring(engine::Sprite* ear, engine::Sprite* earring);
    void pieceMove(int category);
    engine::Sprite* heldEarring() const;
    // A held piece's box and the zone of the spot where a piece shows once placed, both in the scene's space.
    engine::Rect heldBox(const engine::Sprite* piece) const;
    engine::Rect spotZone(const engine::Sprite* placed, float side) const;

    engine::Vec2 trayPoint(engine::Touch* touch) const;
    // The table is indexed from category 2, so category 3 reads entry 1 and category 6 reads entry
    // 4. There is no range check: pass only a category that is rubbed.
    const makeup::RubStep& rubStep(int category) const { return makeup::kRubSteps[category - 2]; }

    HintHelper* hint1_ = nullptr;
    HintHelper* hint2_ = nullptr;
    engine::Sprite* background_ = nullptr;
    engine::Layer* character_ = nullptr;
    // One slot more than there are categories, so that a category number is the index without a
    // shift. The eleven categories use slots 1 to 11, and slot 0 is spare.
    engine::Sprite* preview_[makeup::kCategoryCount + 1] = {};
    engine::Sprite* applied_[makeup::kCategoryCount + 1] = {};  // 3..6
    engine::Sprite* rightEarring_ = nullptr;
    engine::Sprite* sidePanel_ = nullptr;
    ItemRows categories_;  // one row: the category list
    engine::Sprite* bottomPanel_ = nullptr;
    ItemRows rows_;
    engine::Sprite* tray_ = nullptr;
    engine::Sprite* box_ = nullptr;
    engine::Sprite* tool_ = nullptr;
    engine::Sprite* secondEarring_ = nullptr;
    engine::Sprite* tip_ = nullptr;
    // Each cover has room for 20 checkpoints. A longer list in the makeup data needs this bound
    // raised first.
    engine::Sprite* checkpoints_[makeup::kRubCount + 1][20] = {};
    // The view owns the masks: one is freed when its slot is replaced or when the view is
    // destroyed. A slot is null until a mask is put into it.
    std::unique_ptr<BrushMask> brushes_[makeup::kRubCount + 1];

    int category_ = 0;
    int item_ = 0;
    // These are members of the view, so a new view starts with nothing done and no hint finished.
    bool done_[makeup::kCategoryCount + 1] = {};
    bool hintDone_[makeup::kCategoryCount + 1] = {};
    bool held_[makeup::kCategoryCount + 1] = {};
    // held_ has one flag per category, but the earrings are two separate sprites. Code that asks
    // whether an earring is being dragged has to look at this flag too.
    bool heldSecond_ = false;
    bool coverReady_[makeup::kRubCount + 1] = {};
    int earringsPlaced_ = 0;
    int logCounter_ = 1;
    engine::Vec2 scenePoint_, previousPoint_, trayPoint_;
};
