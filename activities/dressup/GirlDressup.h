#pragma once
// Level 9, the bride dressed whole: a dress and seven pieces of her makeup look, each chosen from an item
// list. Her head is the makeup scene's face drawn small, so the look chosen there shows on her here.
#include <vector>

#include "activities/dressup/BrideGroomData.h"
#include "activities/dressup/BrideGroomPanels.h"
#include "engine/Check.h"
#include "engine/Widget.h"
#include "screens/ActivityScene.h"

namespace engine {
class Layer;
class Scene;
class Sprite;
}  // namespace engine

class GirlDressup : public ActivityScene {
public:
    static engine::Scene* createScene();
    static GirlDressup* create() { return ::engine::make<GirlDressup>(); }
    bool init() override;

    // The category thumbs (the sender's tag is the category); acts on release.
    void touchEvent(engine::RefCounted* sender, engine::Widget::TouchEventType type);
    // The release of item `item` of category `category`'s list or of its lock badge.
    void ItemtouchEvent(int category, int item);

    // Inspection for tests and tools; categories 1..8, look sprites 1..11.
    const dressup::ItemPanels& panels() const { return panels_; }
    engine::Layer* getHeadLayer() const { return head_; }
    engine::Sprite* getLookSprite(int k) const { return engine::at(look_, k); }
    engine::Sprite* getRightEarring() const { return rightEarring_; }
    engine::Sprite* getDress() const { return dress_; }
    engine::Sprite* getNeck() const { return neck_; }
    int getCurrentCategory() const { return currentCategory_; }
    bool isDone(int category) const { return done_[category] != 0; }
    int getLogCounter() const { return logCounter_; }

protected:
    void touchEnded(const engine::Vec2& point, engine::Touch* touch) override;
    std::vector<engine::Node*> shareHiddenNodes() override;

private:
    void addFigure();
    void applyStoredLook();
    // Shows item n of category c on the bride and records the choice.
    void apply(int category, int item);
    bool allChosen() const;

    dressup::ItemPanels panels_;
    engine::Sprite* background_ = nullptr;
    engine::Layer* head_ = nullptr;
    engine::Sprite* look_[dressup::kLookSprites + 1] = {};  // 1..11
    engine::Sprite* rightEarring_ = nullptr;
    engine::Sprite* neck_ = nullptr;
    engine::Sprite* dress_ = nullptr;
    int currentCategory_ = 0;
    int done_[dressup::kBrideCategories + 1] = {};  // 1..8
    int logCounter_ = 0;
};
