#pragma once
// The bride (level 9) and the groom (level 10) dressed from item panels: each category's list changes one
// look sprite (or the bride's dress), and the scene is done when the row's needed categories are chosen. One
// scene, configured by a row of DressupData.h; the two classes below only name it, as the trace does.
#include <vector>

#include "activities/dressup/BrideGroomPanels.h"
#include "activities/dressup/DressupData.h"
#include "engine/Check.h"
#include "screens/ActivityScene.h"

namespace engine {
class Layer;
class Scene;
class Sprite;
}  // namespace engine

class Dressup : public ActivityScene {
public:
    bool init() override;

    // The release of category `category`'s thumb.
    void touchEvent(int category);
    // The release of item `item` of category `category`'s list or of its lock badge.
    void ItemtouchEvent(int category, int item);

    // Inspection for tests and tools; categories and look sprites from 1.
    const dressup::ItemPanels& panels() const { return panels_; }
    engine::Sprite* getLookSprite(int k) const { return engine::at(look_, k); }
    int getCurrentCategory() const { return currentCategory_; }
    bool isDone(int category) const { return engine::at(done_, category); }
    int getLogCounter() const { return logCounter_; }

protected:
    explicit Dressup(const dressup::DressupSpec& setup) : spec_(setup) {}

    engine::Layer* headLayer() const { return head_; }
    engine::Sprite* follower() const { return follower_; }
    engine::Sprite* dress() const { return dress_; }
    // The figure's fixed pictures, the row's under ones then its over ones.
    engine::Sprite* part(int i) const { return engine::at(parts_, i); }

    void touchBegan(const engine::Vec2& point, engine::Touch* touch) override;
    void touchEnded(const engine::Vec2& point, engine::Touch* touch) override;
    bool frameButtonsFirst() const override { return !spec_.lastLevel; }
    std::vector<engine::Node*> shareHiddenNodes() override;

private:
    void addFigure();
    void applyStoredLook();
    void apply(int category, int item);
    bool allChosen() const;

    const dressup::DressupSpec& spec_;
    dressup::ItemPanels panels_;
    engine::Layer* head_ = nullptr;
    std::vector<engine::Sprite*> parts_;
    std::vector<engine::Sprite*> look_;  // 1..looks
    engine::Sprite* follower_ = nullptr;
    engine::Sprite* dress_ = nullptr;
    int currentCategory_ = 0;
    std::vector<bool> done_;  // 1..categories
    int logCounter_ = 0;
};

// Level 9, the bride dressed whole: a dress and seven pieces of her makeup look. Her head is the makeup
// scene's face drawn small, so the look chosen there shows on her here.
class GirlDressup final : public Dressup {
public:
    GirlDressup() : Dressup(dressup::kBrideDressup) {}
    static engine::Scene* createScene();
    static GirlDressup* create() { return ::engine::make<GirlDressup>(); }

    engine::Layer* getHeadLayer() const { return headLayer(); }
    engine::Sprite* getRightEarring() const { return follower(); }
    engine::Sprite* getDress() const { return dress(); }
    engine::Sprite* getNeck() const { return part(dressup::kBrideNeckPart); }
};

// Level 10, the last: the groom dressed in six categories. A choice in category 2 takes the category 6 piece
// off; categories 1 to 5 finish the level, and home is the way on.
class BoyDressup final : public Dressup {
public:
    BoyDressup() : Dressup(dressup::kGroomDressup) {}
    static engine::Scene* createScene();
    static BoyDressup* create() { return ::engine::make<BoyDressup>(); }
};
