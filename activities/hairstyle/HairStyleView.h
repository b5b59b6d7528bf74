#pragma once
// Level 5, second scene: the chosen hairstyle is built stroke by stroke, each stroke a drag along an arrow
// that leaves a trail behind the finger; then accessories from three categories are put on the hair, moved,
// turned, scaled and deleted until each category has one on, and the bride is celebrated.
#include <memory>

#include "activities/hairstyle/HairStyleData.h"
#include "engine/Check.h"
#include "engine/Sprite.h"
#include "engine/Widget.h"
#include "screens/ActivityScene.h"
#include "screens/ItemRows.h"
#include "services/BrushMask.h"
#include "services/HintHelper.h"

namespace engine {
class Button;
class RenderTexture;
class Scene;
class ScrollView;
}  // namespace engine

class HairStyleView : public ActivityScene {
public:
    static engine::Scene* createScene();
    static HairStyleView* create() { return ::engine::make<HairStyleView>(); }
    bool init() override;
    ~HairStyleView() override;

    // Lays out the arrow and its two dots for the current step.
    void ResetArrow();
    // An item button or its lock badge released: (list = category, item).
    void ItemtouchEvent(int row, int item);
    // The celebration check, after every accessory added.
    void CheclViewComplete();
    void DisableTouch();
    void EnablleTouch();

    // Inspection for tests and tools.
    int getStyle() const { return style_; }
    int getPictureCount() const { return pictures_; }
    int getStep() const { return step_; }
    bool isCombing() const { return combing_; }
    engine::Sprite* getHair() const { return hair_; }
    engine::Sprite* getComb() const { return comb_; }
    engine::Sprite* getArrow() const { return arrow_; }
    engine::Sprite* getStartDot() const { return startDot_; }
    engine::Sprite* getEndDot() const { return endDot_; }
    engine::RenderTexture* getTrail() const { return trail_ ? trail_->cover() : nullptr; }
    HintHelper* getHint(int which) const { return which == 1 ? hint1_ : hint2_; }
    engine::Sprite* getMainPanel() const { return mainPanel_; }
    engine::Sprite* getCategoryBox(int category) const { return boxes_[category - 1]; }
    engine::Sprite* getSidePanel() const { return sidePanel_; }
    engine::ScrollView* getList(int category) const { return rows_.view(category); }
    engine::Button* getItem(int category, int item) const { return rows_.item(category, item); }
    engine::Button* getBadge(int category, int item) const { return rows_.badge(category, item); }
    engine::Sprite* getDoneButton() const { return done_; }
    engine::Sprite* getSelectionFrame() const { return selectionFrame_; }
    engine::Sprite* getControl(hairstyle::Control control) const { return engine::at(controls_, control); }
    int getCurrentCategory() const { return currentCategory_; }
    int getAddedCount(int category) const { return added_[category - 1]; }
    int getSelectedTag(int category) const { return selectedTag_[category - 1]; }
    bool hasItem(int category) const { return hasItem_[category - 1]; }
    bool isDragging(int category) const { return dragging_[category - 1]; }
    // The accessory with this tag, or null once it is deleted.
    engine::Sprite* getAccessory(int tag) const;
    engine::Sprite* getSelectedAccessory(int category) const;
    int getLogCounter() const { return logCounter_; }

protected:
    void touchBegan(const engine::Vec2& point, engine::Touch* touch) override;
    void touchMoved(const engine::Vec2& point, engine::Touch* touch) override;
    void touchEnded(const engine::Vec2& point, engine::Touch* touch) override;
    // Home, next and share are tested in this scene's own order, with the share's extra step.
    bool frameButtonsFirst() const override { return false; }
    std::vector<engine::Node*> shareHiddenNodes() override;

private:
    // Creation.
    void addArrow();
    void addMainPanel();
    void addSidePanel();
    void addSelection();

    // Strokes.
    bool takesStrokes() const;
    hairstyle::Shape currentShape() const;
    void putStartDotBack();
    void abandonStroke();
    void finishStroke();

    // Accessories.
    bool openCategory(const engine::Vec2& point);
    bool closeWithDone(const engine::Vec2& point);
    void accessoryTouchBegan(const engine::Vec2& point, int finger);
    void addAccessory(int category, int item);
    void showSelection(const engine::Node* accessory);
    void hideSelection();
    void pulseControl(engine::Sprite* control);
    bool hitsControl(int control, const engine::Vec2& point) const;
    void enableTouchAfter(float seconds);

    int style_ = 1;
    int pictures_ = 0;
    int step_ = 1;
    bool combing_ = false;
    int strokeFinger_ = -1;
    hairstyle::Shape lastShape_ = hairstyle::Shape::A;
    engine::Vec2 scenePoint_;
    engine::Vec2 arrowPoint_;
    engine::Vec2 previousPoint_;
    std::unique_ptr<BrushMask> trail_;
    int logCounter_ = 1;

    HintHelper* hint1_ = nullptr;
    HintHelper* hint2_ = nullptr;
    engine::Sprite* background_ = nullptr;
    engine::Sprite* body_ = nullptr;
    engine::Sprite* hair_ = nullptr;
    engine::Sprite* comb_ = nullptr;
    engine::Sprite* arrow_ = nullptr;
    engine::Sprite* startDot_ = nullptr;
    engine::Sprite* endDot_ = nullptr;

    engine::Sprite* mainPanel_ = nullptr;
    engine::Sprite* boxes_[hairstyle::kCategoryCount] = {};
    engine::Sprite* sidePanel_ = nullptr;
    ItemRows rows_;
    engine::Sprite* done_ = nullptr;
    engine::Sprite* selectionFrame_ = nullptr;
    engine::Sprite* controls_[hairstyle::kControlCount] = {};

    int currentCategory_ = 0;
    int added_[hairstyle::kCategoryCount] = {};
    int selectedTag_[hairstyle::kCategoryCount] = {};
    bool dragging_[hairstyle::kCategoryCount] = {};
    int dragFinger_ = -1;  // the finger that picked the accessory being dragged
    bool hasItem_[hairstyle::kCategoryCount] = {};
};
