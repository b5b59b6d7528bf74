/*
 * The scene keeps its whole state in one object: the sprites and layers it shows, a flag for each
 * thing the player can hold, and flags for how far the ceremony has come. The touch overrides take
 * the scene's input, and the private methods are grouped by the part of the ceremony they serve.
 * The public accessors only read that state. Tray tools, mixing layers and pans are numbered from
 * 1, while ingredients, paste particles and drops are numbered from 0, so an index from one group
 * must not be used for the other without adjusting it.
 */
#pragma once
// Level 6, the haldi ceremony: the bride is showered and dried, the paste is made in a popup (or skipped with
// a rewarded video), a pan is chosen in a second popup and spreads the paste over her, then the paste is
// showered off and she is dried again.
#include <memory>
#include <vector>

#include "activities/haldi/HaldiData.h"
#include "engine/Events.h"
#include "engine/Layer.h"
#include "engine/ParticleSystem.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "screens/ActivityScene.h"
#include "services/BrushMask.h"
#include "services/HintHelper.h"
#include "services/Stir.h"
#include "services/TrayTool.h"

namespace engine {
class Scene;
}

// The sprite, layer and particle members are plain pointers that start as null, so an accessor can
// return null until the scene has been built. Only the brush and the stir helper are owned through
// the class's own members.
class HaldiView : public ActivityScene {
public:
    static engine::Scene* createScene();
    static HaldiView* create() { return ::engine::make<HaldiView>(); }
    bool init() override;
    ~HaldiView() override;

    void Visite();
    void ShowHint(int step);
    void HaldiAnimation();
    void checkVideoAdReward();
    void onNativeAlertDismissed(int tag, NativeAlert::ButtonType button) override;

    // What the player holds, in the order the move and up handlers ask.
    enum Held { kShower, kTowel, kHaldiHeld, kFlourHeld, kRoseHeld, kWaterHeld, kSpoon, kPan, kHeldCount };

    // Inspection for tests and tools; tray tools 1..2, drops 0..50, ingredients and particles by their
    // haldi:: enums, mixing layers 1..4, pans 1..10.
    engine::Sprite* getTrayTool(int tool) const { return trayTools_[tool]; }
    // No range check is made here or in the other indexed accessors; the caller keeps to the
    // ranges listed above. Index 0 is inside the array but stays outside the range in use.
    engine::Sprite* getHandTool(int tool) const { return handTools_[tool]; }
    // Reads the vector without a bounds check, so the index is valid only once drops_ holds that
    // many entries.
    engine::Sprite* getDrop(int i) const { return drops_[i]; }
    engine::Sprite* getTip() const { return tip_; }
    engine::Sprite* getBackground() const { return background_; }
    engine::Layer* getCharacterLayer() const { return characterLayer_; }
    engine::Sprite* getCharacter() const { return character_; }
    engine::Sprite* getHaldiMask() const { return haldiMask_; }
    engine::Sprite* getCharHands() const { return charHands_; }
    engine::Sprite* getBowlTray() const { return bowlTray_; }
    engine::Sprite* getReadyPaste() const { return readyPaste_; }
    engine::Sprite* getPanTray() const { return panTray_; }
    engine::Layer* getMakingPopup() const { return makingPopup_; }
    engine::Sprite* getMakingBackdrop() const { return makingBackdrop_; }
    engine::Sprite* getIngredient(int which) const { return containers_[which]; }
    engine::Sprite* getIngredientContent(int which) const { return contents_[which]; }
    engine::Sprite* getMixingBowl() const { return mixingBowl_; }
    engine::Sprite* getMixingLayer(int layer) const { return mixingLayers_[layer]; }
    engine::ParticleSystem* getPasteParticle(int which) const { return pasteParticles_[which]; }
    engine::Sprite* getSpoon() const { return spoon_; }
    engine::Sprite* getArrow() const { return arrow_; }
    engine::Layer* getPanPopup() const { return panPopup_; }
    engine::Sprite* getPan(int pan) const { return pans_[pan]; }
    engine::Sprite* getDoneSign(int pan) const { return doneSigns_[pan]; }
    engine::Sprite* getSkipButton() const { return skip_; }
    // The brush is held by a unique_ptr that starts empty, so callers get null instead of a crash
    // when they ask for the cover before the brush exists.
    engine::RenderTexture* getCover() const { return brush_ ? brush_->cover() : nullptr; }
    HintHelper* getHint() const { return hint_; }
    // Takes a real item only: kHeldCount is the size of the array, and passing it would read one
    // past the end.
    bool isHeld(Held item) const { return held_[item]; }
    bool isPopupOpen() const { return popupOpen_; }
    bool isHaldiReady() const { return haldiReady_; }
    bool isHaldiApplied() const { return haldiApplied_; }
    bool isCoverReady() const { return coverReady_; }
    int getStepCounter() const;
    int getLogCounter() const { return logCounter_; }
    unsigned getShowerSoundId() const { return showerSoundId_; }

protected:
    void touchBegan(const engine::Vec2& point, engine::Touch* touch) override;
    void touchMoved(const engine::Vec2& point, engine::Touch* touch) override;
    void touchEnded(const engine::Vec2& point, engine::Touch* touch) override;
    // Home waits for the popups to close, so the scene orders the frame's buttons itself.
    bool frameButtonsFirst() const override { return false; }

private:
    // Creation, in the order the scene is built.
    void addCharacter();
    void addTray();
    void addDrops();
    void addMakingPopup();
    void addPasteParticles();
    void addTrayItems();
    void addPanPopup();

    // The tray tools (1 shower, 2 towel) slide in and out of the tray.
    void slideTool(int tool, float delay, const engine::Vec2& to, bool sound, bool activate);

    // The ceremony.
    void showerDown();
    void washMove();
    void washingDone();
    void towelDown();
    void dryMove();
    void dryingDone();
    void panDown();
    void spreadMove(engine::Touch* touch);
    void spreadingDone();
    void finale();

    // The making popup.
    bool takeIngredient(const engine::Vec2& point);
    bool takeSpoon(const engine::Vec2& point);
    // Ingredients are passed by their enum, whose values also index the container and content
    // tables, so the enum must keep counting from 0 without gaps.
    void moveIngredient(haldi::Ingredient which);
    void pour(haldi::Ingredient which);
    void putIngredientDown(haldi::Ingredient which);
    void moveSpoon();
    void putSpoonDown();
    void stirringDone();
    void pasteReady();
    bool tapBowlTray(const engine::Vec2& point);
    bool tapSkip(const engine::Vec2& point);
    void skipPaidOut();
    void closeMakingPopup(float scaleDelay, float scaleSeconds);
    void readyThePan();

    // The pan popup.
    bool tapPanTray(const engine::Vec2& point);
    // Works from a point, not from a pan number, so finding which pan was touched is part of this
    // step.
    void choosePan(const engine::Vec2& point);

    void burst(const engine::Vec2& at, int z);
    void setStepCounter(int value);
    float gap() const;
    bool makingPopupOpen() const;

    HintHelper* hint_ = nullptr;
    engine::Sprite* background_ = nullptr;
    engine::Layer* characterLayer_ = nullptr;
    engine::Sprite* bed_ = nullptr;
    engine::Sprite* character_ = nullptr;
    engine::Sprite* haldiMask_ = nullptr;
    engine::Sprite* charHands_ = nullptr;
    engine::Sprite* charFlowers_ = nullptr;
    engine::Sprite* panel_ = nullptr;
    // One slot more than the tool count, so that tool numbers index directly: with two tools there
    // are slots 0, 1 and 2, and slot 0 stays unused. The two tables below follow the same
    // numbering and must be read with the same tool number.
    engine::Sprite* trayTools_[haldi::kTrayToolCount + 1] = {};  // 1..2
    engine::Sprite* handTools_[haldi::kTrayToolCount + 1] = {};  // 1..2
    TrayTool tools_[haldi::kTrayToolCount + 1];                  // 1..2
    // Empty until the drops are added, unlike the fixed tables around it, which have their full
    // size from the start.
    std::vector<engine::Sprite*> drops_;
    engine::Sprite* tip_ = nullptr;
    engine::ParticleSystem* showerSpray_ = nullptr;

    engine::Layer* makingPopup_ = nullptr;
    engine::Sprite* makingBackdrop_ = nullptr;
    // Indexed from 0 by the ingredient enum, with no spare slot. Four ingredients use slots 0 to 3
    // here, while the four mixing layers below use slots 1 to 4 of a table of five.
    engine::Sprite* containers_[haldi::kIngredientCount] = {};
    engine::Sprite* contents_[haldi::kIngredientCount] = {};
    engine::Sprite* mixingBowl_ = nullptr;
    engine::Sprite* mixingLayers_[haldi::kIngredientCount + 1] = {};  // 1..4
    engine::ParticleSystem* pasteParticles_[haldi::kPasteParticleCount] = {};
    engine::Sprite* spoon_ = nullptr;
    engine::Sprite* arrow_ = nullptr;

    engine::Sprite* bowlTray_ = nullptr;
    engine::Sprite* readyPaste_ = nullptr;
    engine::Sprite* panTray_ = nullptr;
    engine::Layer* panPopup_ = nullptr;
    // Eleven slots for ten pans, numbered like the done signs below, so one pan number finds both
    // the pan and its sign.
    engine::Sprite* pans_[haldi::kPanCount + 1] = {};       // 1..10
    engine::Sprite* doneSigns_[haldi::kPanCount + 1] = {};  // 1..10
    engine::Sprite* skip_ = nullptr;
    // Freed together with the view. Members are destroyed in reverse order of declaration, so
    // stir_ goes before brush_.
    std::unique_ptr<BrushMask> brush_;
    std::unique_ptr<Stir> stir_;

    // One flag per value of Held. A new item must be added to the enum before kHeldCount, which
    // then enlarges this array by itself.
    bool held_[kHeldCount] = {};
    bool popupOpen_ = false;
    bool haldiReady_ = false;
    bool haldiApplied_ = false;
    bool coverReady_ = false;
    unsigned showerSoundId_ = 0;
    int logCounter_ = 1;
    // The latest two touch points are kept as a pair, so a move can be treated as a stretch from
    // one to the other and not as a single dot.
    engine::Vec2 currentPoint_;
    engine::Vec2 previousPoint_;
};
