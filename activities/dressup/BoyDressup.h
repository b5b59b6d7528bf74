#pragma once
// Level 10, the last: the groom dressed in six categories from the same item panels as the bride. A choice
// in category 2 takes the category 6 piece off; categories 1 to 5 finish the level, and home is the way on.
#include <vector>

#include "activities/dressup/BrideGroomData.h"
#include "activities/dressup/BrideGroomPanels.h"
#include "engine/Check.h"
#include "engine/Widget.h"
#include "screens/ActivityScene.h"

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

class BoyDressup : public ActivityScene {
public:
    static engine::Scene* createScene();
    static BoyDressup* create() { return ::engine::make<BoyDressup>(); }
    bool init() override;

    // The category thumbs (the sender's tag is the category); acts on release.
    void touchEvent(engine::RefCounted* sender, engine::Widget::TouchEventType type);
    // The release of item `item` of category `category`'s list or of its lock badge.
    void ItemtouchEvent(int category, int item);

    // Inspection for tests and tools; categories and look sprites 1..6.
    const dressup::ItemPanels& panels() const { return panels_; }
    engine::Sprite* getLookSprite(int k) const { return engine::at(look_, k); }
    int getCurrentCategory() const { return currentCategory_; }
    bool isDone(int category) const { return engine::at(done_, category); }
    int getLogCounter() const { return logCounter_; }

protected:
    void touchBegan(const engine::Vec2& point, engine::Touch* touch) override;
    void touchEnded(const engine::Vec2& point, engine::Touch* touch) override;
    bool frameButtonsFirst() const override { return false; }
    std::vector<engine::Node*> shareHiddenNodes() override;

private:
    void addFigure();
    void applyStoredLook();
    void apply(int category, int item);
    bool allChosen() const;

    dressup::ItemPanels panels_;
    engine::Sprite* look_[dressup::kGroomCategories + 1] = {};  // 1..6
    int currentCategory_ = 0;
    bool done_[dressup::kGroomCategories + 1] = {};  // 1..6
    int logCounter_ = 0;
};
