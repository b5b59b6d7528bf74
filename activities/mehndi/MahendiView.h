#pragma once
// Levels 3 and 4, second scene: the bride's hand (isHandMendi) or leg is washed under a shower, dried with a
// towel, given one of ten designs, painted with the paste, dabbed with lemon and brought to its final
// colour, the last three through the brush-mask cover; then the level is complete and the next one opens.
#include <memory>
#include <vector>

#include "activities/mehndi/MehndiData.h"
#include "activities/mehndi/OneFinger.h"
#include "engine/Check.h"
#include "engine/ParticleSystem.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "screens/ActivityScene.h"
#include "screens/ItemRows.h"
#include "services/BrushMask.h"
#include "services/HintHelper.h"
#include "services/TrayTool.h"

namespace engine {
class Scene;
}

class MahendiView : public ActivityScene {
public:
    static engine::Scene* createScene();
    static MahendiView* create() { return ::engine::make<MahendiView>(); }
    bool init() override;
    ~MahendiView() override;

    // The cover's refresh for painting step 1 (paste), 2 (lemon) or 3 (final colour).
    void VisitMethod(int step);
    // The stamping of the current painting step along the finger's last move.
    void MaskingTool();
    // A design button or its lock badge was released.
    void touchEventBottomPanel(int design);

    // Inspection for tests.
    const mehndi::LimbVariant& variant() const { return *variant_; }
    engine::Sprite* getBackground() const { return background_; }
    engine::Sprite* getLimb() const { return limb_; }
    engine::Sprite* getPasteLayer() const { return paste_; }
    engine::Sprite* getFaintLayer() const { return faint_; }
    engine::Sprite* getFullLayer() const { return full_; }
    engine::Sprite* getTrayTool(int n) const { return trays_[n - 1]; }               // 1..6
    engine::Sprite* getHandTool(int n) const { return hands_[n - 1]; }               // 1..5
    engine::Sprite* getDrop(int i) const { return drops_[static_cast<size_t>(i)]; }  // 0..91
    const std::vector<engine::Sprite*>& getDrops() const { return drops_; }
    engine::Sprite* getTip() const { return tip_; }
    engine::ScrollView* getDesignPanel() const { return rows_.view(1); }
    engine::Button* getDesignButton(int d) const { return rows_.item(1, d); }
    engine::Button* getLockBadge(int d) const { return rows_.badge(1, d); }
    engine::RenderTexture* getCover() const { return brush_ ? brush_->cover() : nullptr; }
    HintHelper* getHint() const { return hint_; }
    bool isHeld(mehndi::Tool t) const { return engine::at(held_, t); }
    bool isCoverReady(int step) const { return coverReady_[step - 1]; }
    int getStepCounter() const { return brush_ ? brush_->counter() : 0; }
    int getMoveCounter() const { return moveCounter_; }
    int getChosenDesign() const { return chosenDesign_; }
    unsigned getShowerSoundId() const { return showerSound_; }
    int getLogCounter() const { return logCounter_; }
    int getVisitCount() const { return visits_; }

protected:
    void touchBegan(const engine::Vec2& point, engine::Touch* touch) override;
    void touchMoved(const engine::Vec2& point, engine::Touch* touch) override;
    void touchEnded(const engine::Vec2& point, engine::Touch* touch) override;
    bool frameButtonsFirst() const override { return false; }
    std::vector<engine::Node*> shareHiddenNodes() override;

private:
    void addLimb();
    void addTray();
    void addDrops();
    void addDesignPanel();
    void startTray();

    void takeUp(mehndi::Tool t);
    void putDown(mehndi::Tool t);
    void showerMove();
    void washingDone();
    void towelMove();
    void dryingDone();
    void paintMove(int step, engine::Touch* touch);
    void paintingDone(int step);
    // At the last stroke: increaseLevel and the design locks' first-completion rule.
    void recordCompletion();
    void finale();

    engine::Vec2 slot(int n) const;
    void slideTray(int n, const engine::Vec2& to, float after, bool sound, std::function<void()> then = {});
    void burstAtLimb();
    const mehndi::ToolRow& row(mehndi::Tool t) const { return mehndi::kTools[t]; }
    // The painting step (0..2) whose tool is held, or -1.
    int heldPaintStep() const;

    const mehndi::LimbVariant* variant_ = &mehndi::kHand;
    HintHelper* hint_ = nullptr;
    engine::Sprite* background_ = nullptr;
    engine::Sprite* limb_ = nullptr;
    engine::Sprite* paste_ = nullptr;
    engine::Sprite* faint_ = nullptr;
    engine::Sprite* full_ = nullptr;
    engine::Sprite* panel_ = nullptr;
    engine::Sprite* trays_[mehndi::kTrayCount] = {};
    engine::Sprite* hands_[mehndi::kHandToolCount] = {};
    engine::ParticleSystem* showerSpray_ = nullptr;
    engine::ParticleSystem* lemonJuice_ = nullptr;
    std::vector<engine::Sprite*> drops_;
    std::vector<engine::Node*> checkpoints_;
    engine::Sprite* tip_ = nullptr;
    ItemRows rows_;
    std::unique_ptr<BrushMask> brush_;
    TrayTool tools_[mehndi::kToolCount];

    bool held_[mehndi::kToolCount] = {};
    bool coverReady_[3] = {};
    int moveCounter_ = 0;
    int chosenDesign_ = 0;
    unsigned showerSound_ = 0;
    int logCounter_ = 1;
    int visits_ = 0;
    engine::Vec2 touchPoint_;
    engine::Vec2 previousPoint_;
    mehndi::OneFinger finger_;
};
