/*
 * Declares the spa scene and the ToolSpec record through which many tools share one drag protocol.
 * A Slot ties the parts together: it selects the tool's row through toolSpec() and its flag in
 * held_. During a touch, touchBegan() leads to takeUp(), touchMoved() to carry() and touchEnded()
 * to putBack(), while finishTool() ends a tool early. The private step methods are grouped by
 * stage of the game. The getters only expose state and change nothing.
 */
#pragma once
// Level 1, the facial spa: the jewels go into a bowl, then 22 tools slide into the tray a few at a time and
// are dragged over the bride's face until the last one makes her glow and smile.
#include <memory>

#include "activities/spa/SpaData.h"
#include "engine/Check.h"
#include "engine/Events.h"
#include "engine/Layer.h"
#include "engine/ParticleSystem.h"
#include "engine/ProgressTimer.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "engine/Widget.h"
#include "screens/ActivityScene.h"
#include "services/BrushMask.h"
#include "services/HintHelper.h"
#include "services/TrayTool.h"

namespace engine {
// Only pointers to these two are used in this header, so declaring them is enough.
class Button;
class Scene;
}  // namespace engine

// init() must have succeeded before the other members are used: until then the sprite pointers are
// null and there is no brush.
class SpaView : public ActivityScene {
public:
    static engine::Scene* createScene();
    static SpaView* create() { return ::engine::make<SpaView>(); }
    bool init() override;
    ~SpaView() override;

    void ToolEnter(int stage);
    // Kinds: 0 the next jewel to the bowl, 1 the first tool to the hair towel, 2 the cream dabs, 3
    // the full cream, 4 the eyebrow hairs, 5 and 6 the two cucumber slices. Other values do
    // nothing.
    void ShowHint(int kind);
    void blinkEye(bool close);
    void VisitMethod(int mask);
    void MaskingTool();
    void EyeBrowToolAnim();
    void CreamToolAnim();
    void GlowAnim();
    void touchEvent(engine::RefCounted* sender, engine::TapPhase eventType);
    void DisableTouch();
    void EnablleTouch();

    // Who is held, in the order the move and up dispatch asks: the jewel, then the 22 draggable tools.
    enum Slot {
        // Has to stay first, with the tools following without a gap: the searches for a held tool
        // run from kSlotT1 up to kSlotCount.
        kJewelSlot,
        kSlotT1,
        kSlotT2,
        // A slot's value is not its tool number. There is no slot named for 3, 9 or 13, so kSlotT4
        // is 3 and kSlotT14 is 13; take the number from ToolSpec::tool.
        kSlotT4,
        kSlotT5,
        kSlotT6,
        kSlotT7,
        kSlotT8,
        kSlotT10,
        kSlotT11,
        kSlotT12,
        kSlotFruitLeft,
        kSlotFruitRight,
        kSlotT14,
        kSlotT15,
        kSlotT16,
        kSlotT17,
        kSlotT18,
        kSlotT19,
        kSlotT20,
        kSlotT21,
        kSlotT22,
        kSlotT23,
        // Keep it last. It sizes held_, which with these entries has 23 flags, one for the jewel
        // and 22 for tools.
        kSlotCount,
    };

    // Inspection for tests and tools; indices as in the game (tools 1..23, jewels 1..3, hairs 0..3, ...).
    engine::Sprite* getTrayTool(int tool) const { return engine::at(trayTools_, tool); }
    // Expects a hand entry, which can differ from the tool number; getHandImageOfTool()
    // translates.
    engine::Sprite* getHandImage(int entry) const { return engine::at(handImages_, entry); }
    engine::Sprite* getHandImageOfTool(int tool) const;
    engine::Sprite* getJewel(int jewel) const { return engine::at(jewels_, jewel); }
    engine::Sprite* getJewelBowlBack() const { return jewelBowlBack_; }
    engine::Sprite* getBowlItem(int jewel) const { return engine::at(bowlItems_, jewel); }
    // Indexes the arrays directly, so i must be from 0 to kHairCount - 1.
    engine::Sprite* getEyebrowHair(bool left, int i) const {
        return left ? eyebrowLeft_[i] : eyebrowRight_[i];
    }
    engine::Sprite* getCreamDab(int i) const { return engine::at(creamDabs_, i); }
    engine::Sprite* getCreamFull(int i) const { return engine::at(creamFull_, i); }
    engine::Sprite* getDrop(int i) const { return engine::at(drops_, i); }
    engine::Sprite* getMask(int mask) const { return engine::at(masks_, mask); }
    engine::Sprite* getEye() const { return eye_; }
    engine::Sprite* getLips() const { return lips_; }
    engine::Sprite* getScratch() const { return scratch_; }
    engine::Sprite* getTip() const { return tip_; }
    engine::Sprite* getNoseStrip() const { return noseStrip_; }
    engine::Sprite* getNoseDirt() const { return noseDirt_; }
    engine::Sprite* getHairTowel() const { return hairTowel_; }
    // Side 0 is the slice at x 230 on the face, side 1 the one at x 407.
    engine::Sprite* getCucumberOnEye(int side) const { return engine::at(cucumberSlices_, side); }
    engine::Sprite* getFruitSlice(int side) const { return engine::at(fruitSlices_, side); }
    engine::Sprite* getEyeSlice(int side) const { return engine::at(eyeSlices_, side); }
    engine::Button* getFruitBowl(int tag) const { return engine::at(fruitBowls_, tag); }
    engine::Layer* getFruitPopup() const { return fruitPopup_; }
    // 1 gives the first dirt layer and any other number the second; getHint() chooses in the same
    // way.
    engine::Sprite* getDirt(int which) const { return which == 1 ? dirt1_ : dirt2_; }
    engine::Sprite* getBackground() const { return background_; }
    engine::ProgressTimer* getProgressBar() const { return progressBar_; }
    engine::Sprite* getProgressBack() const { return progressBack_; }
    engine::RenderTexture* getCover() const { return cover_; }
    HintHelper* getHint(int which) const { return which == 1 ? hint1_ : hint2_; }
    bool isHeld(Slot slot) const { return engine::at(held_, slot); }
    int getStepCounter() const;
    int getLogCounter() const { return logCounter_; }
    int getChosenFruit() const { return chosenFruit_; }
    bool isCoverReady(int mask) const { return engine::at(coverReady_, mask); }
    // Holds the id of the last start. stopLoop() does not reset it, so a nonzero id does not mean
    // that the sound is playing.
    unsigned getDryerSoundId() const { return dryerSoundId_; }
    unsigned getShowerSoundId() const { return showerSoundId_; }

    // What a draggable tool does differently from the shared protocol (take up, carry, put back, finish).
    enum class EyesOnPutBack { Open, UnlessCucumberOnEyes, UnlessFruitOnEyes, UnlessFruitPlaced };
    // Started in takeUp() and stopped in putBack() or finishTool(), so it lasts as long as the
    // tool is in the hand.
    enum class LoopSound { None, Shower, Dryer };
    // One row per tool slot, holding fixed settings only; whether a tool is held or used up is
    // kept elsewhere. The four hooks may be null and are checked before the call.
    struct ToolSpec {
        Slot slot;
        int tool;           // tray tool number; 0 for the fruit slices, which are dragged themselves
        int handEntry;      // hand image entry; 0 for none
        TrayToolSpec hold;  // how the shared tray-tool protocol carries it
        // Shuts the eyes at take-up; the next field decides whether they open again when the tool
        // is put down.
        bool closesEyes;
        EyesOnPutBack eyes;
        LoopSound loop;
        bool returnsToTray;  // else it flies to returnPoint, below the screen
        engine::Vec2 returnPoint;
        // takeUp() hides hint1_ in any case. This flag hides it once more at the end, for a hint
        // that came up while the tool was in the hand.
        bool putBackHidesHint1;
        void (SpaView::*takeUp)();   // after the shared take-up
        void (SpaView::*carry)();    // the tool's test, after the shared carry
        void (SpaView::*putBack)();  // after the shared put back
        void (SpaView::*arrived)();  // when the hand image is back after a put back
    };
    // The address of the result is stored in current_, so the row must live at least as long as
    // the scene.
    static const ToolSpec& toolSpec(Slot slot);

protected:
    void touchBegan(const engine::Vec2& point, engine::Touch* touch) override;
    void touchMoved(const engine::Vec2& point, engine::Touch* touch) override;
    void touchEnded(const engine::Vec2& point, engine::Touch* touch) override;

private:
    // Creation, in the order the scene is built.
    void addCharacter();
    void addSceneOverlays();
    void addJewelBowl();
    void addTray();
    void addParticles();
    void addFruitPopup();
    void addProgress();

    // The shared tool protocol.
    bool canTakeUp(const ToolSpec& toolEntry, const engine::Vec2& point) const;
    // The shared work of these three comes before the tool's hook, so a hook can override what the
    // protocol has just done.
    void takeUp(const ToolSpec& toolEntry);
    void carry(const ToolSpec& toolEntry);
    void putBack(const ToolSpec& toolEntry);
    void finishTool(const ToolSpec& toolEntry, const engine::Vec2& burstAt);
    void flyBack(const ToolSpec& toolEntry, std::function<void()> arrived = {});
    TrayTool trayTool(const ToolSpec& toolEntry) const;
    void stopLoop(LoopSound loop);
    void makeActive(int tool);
    void makeSpent(int tool);
    void completionBurst(const engine::Vec2& point);
    void setStepCounter(int value);
    // With handEntry 0 this gives the empty place at index 0, so test the entry first, as
    // trayTool() does.
    engine::Sprite* handOf(const ToolSpec& toolEntry) const { return handImages_[toolEntry.handEntry]; }
    engine::Vec2 touchPoint() const { return touchPoint_; }

    // Tray stages.
    void runTrayMove(const spa::TrayMove& move, bool entering);

    // Jewel step.
    void jewelDown(const engine::Vec2& point);
    void jewelMove();
    void jewelUp();

    // Cleansing steps (T1..T11).
    void hairTowelCarry();
    void hairTowelPutBack();
    void pluckerTakeUp();
    void pluckerCarry();
    void pluck(bool left, int i);
    void pluckerPutBack();
    void noseStripTakeUp();
    void noseStripCarry();
    void hideHint1();
    // Returns true when the tap was used, which ends the touch-down dispatch; false lets the later
    // tools be tested. tapFruitPack() follows the same rule.
    bool peelNoseStrip(const engine::Vec2& point);
    void dabberTakeUp();
    void dabberCarry();
    void spreaderTakeUp();
    void spreaderCarry();
    void showerTakeUp();
    void firstShowerCarry();
    void towelCarry();
    void cucumberLeftTakeUp();
    void cucumberRightTakeUp();
    void cucumberCarry();

    // Mask steps (T12..T23).
    void maskBrushTakeUp();
    void maskBrushCarry();
    void maskDone(const spa::MaskStep& step);
    bool tapFruitPack(const engine::Vec2& point);
    void closeFruitPopup();
    void fruitSliceTakeUp();
    void fruitSliceCarry();
    void fruitSlicePutBack();
    void maskShowerCarry();
    void steamerTakeUp();
    void steamerCarry();
    void finale();

    // The tool whose flag is set first in dispatch order, or null.
    const ToolSpec* heldTool() const;
    // The tool being taken up, carried or put back right now (for the hooks).
    const ToolSpec* current_ = nullptr;

    engine::GradientLayer* gradient_ = nullptr;
    engine::Sprite* background_ = nullptr;
    engine::Layer* characterLayer_ = nullptr;
    engine::Sprite* body_ = nullptr;
    engine::Sprite* eye_ = nullptr;
    engine::Sprite* whitePart_ = nullptr;
    engine::Sprite* eyeball_ = nullptr;
    engine::Sprite* lips_ = nullptr;
    engine::Sprite* scratch_ = nullptr;
    engine::Sprite* hair_ = nullptr;
    engine::Sprite* dirt1_ = nullptr;
    engine::Sprite* dirt2_ = nullptr;
    engine::Sprite* noseDirt_ = nullptr;
    engine::Sprite* eyeDirtLeft_ = nullptr;
    engine::Sprite* eyeDirtRight_ = nullptr;
    engine::Sprite* eyebrowLeft_[spa::kHairCount] = {};
    engine::Sprite* eyebrowRight_[spa::kHairCount] = {};
    engine::Sprite* hairTowel_ = nullptr;
    engine::Sprite* noseStrip_ = nullptr;
    // One place longer than the count, so that mask 1 is at index 1; index 0 stays null. The
    // jewel, bowl item, tray and hand arrays are laid out the same way.
    engine::Sprite* masks_[spa::kMaskCount + 1] = {};  // 1..4
    engine::Sprite* panel_ = nullptr;
    engine::Sprite* jewelBowlBack_ = nullptr;
    engine::Sprite* jewelBowlFront_ = nullptr;
    engine::Sprite* bowlItems_[spa::kJewelCount + 1] = {};  // 1..3
    engine::Sprite* jewels_[spa::kJewelCount + 1] = {};     // 1..3
    engine::Sprite* trayTools_[spa::kToolCount + 1] = {};   // 1..23
    engine::Sprite* handImages_[spa::kToolCount + 1] = {};  // entries 1..23
    engine::Sprite* tip_ = nullptr;
    engine::Sprite* creamDabs_[spa::kCreamCount] = {};
    engine::Sprite* creamFull_[spa::kCreamCount] = {};
    engine::ParticleSystem* showerParticles_[4] = {};
    engine::ParticleSystem* steamParticle_ = nullptr;
    engine::Sprite* drops_[spa::kDropCount] = {};
    engine::Sprite* cucumberSlices_[2] = {};
    // Created in init() with this scene as its parent argument, after the character and the tray.
    std::unique_ptr<BrushMask> brush_;
    // Comes from brush_, so it has to be fetched again if brush_ is ever replaced.
    engine::RenderTexture* cover_ = nullptr;
    bool voicePlayed_ = false;
    // This flag, cucumberOnEyes_ and fruitPlaced_ are what putBack() consults before it opens the
    // eyes.
    bool fruitOnEyes_ = false;
    bool cucumberOnEyes_ = false;
    engine::Layer* fruitPopup_ = nullptr;
    engine::Button* popupBackground_ = nullptr;
    engine::Sprite* popupPicture_ = nullptr;
    engine::Button* fruitBowls_[spa::kFruitCount + 1] = {};  // tags 1..4
    engine::Sprite* doneSigns_[spa::kFruitCount + 1] = {};
    engine::Sprite* secondBowlBack_ = nullptr;
    engine::Sprite* secondBowlFront_ = nullptr;
    engine::Sprite* fruitSlices_[2] = {};
    engine::Sprite* eyeSlices_[2] = {};
    engine::Sprite* progressBack_ = nullptr;
    engine::ProgressTimer* progressBar_ = nullptr;
    // Updated in touchMoved() and left alone by touchBegan(), so until the first move of a new
    // touch it still holds a point from the drag before.
    engine::Vec2 previousPoint_;
    bool fruitPlaced_ = false;
    bool coverReady_[spa::kMaskCount + 1] = {};
    unsigned showerSoundId_ = 0;
    unsigned dryerSoundId_ = 0;
    // Hidden by each take-up. The hint for the right eyebrow uses hint2_ instead, which takeUp()
    // does not touch.
    HintHelper* hint1_ = nullptr;
    HintHelper* hint2_ = nullptr;
    int chosenFruit_ = 0;
    int selectedJewel_ = 0;
    // Indexed by Slot. If several flags are set, the lowest slot gets the move and up events.
    bool held_[kSlotCount] = {};
    int logCounter_ = 1;
    // Written first in each of the three touch handlers, so the hooks can read the current point
    // without being passed it.
    engine::Vec2 touchPoint_;
};
