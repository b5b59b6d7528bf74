#pragma once
// Levels 3 and 4, first scene: the mehndi paste is made at a kitchen counter. The stove goes on, water and
// tea are poured into a small bowl and stirred into tea water, the stove goes off, powder, sugar, lemon juice
// and three drops of oil go into a big bowl with the tea water, it is mixed, and three spoonfuls fill the
// cone, which is handed to the application scene. A rewarded video skips it all.
#include <memory>

#include "activities/mehndi/MehndiData.h"
#include "activities/mehndi/OneFinger.h"
#include "engine/Check.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "screens/ActivityScene.h"
#include "services/HintHelper.h"
#include "services/Stir.h"

namespace engine {
class Scene;
}

class MahendiMacking : public ActivityScene {
public:
    static engine::Scene* createScene();
    static MahendiMacking* create() { return ::engine::make<MahendiMacking>(); }
    bool init() override;
    ~MahendiMacking() override;

    void ShowHint(int step);
    // One stirring stroke's effect, 1 s after its sound.
    void TeaAnimation();
    // The hand-over to the application scene.
    static void Redirect();

    // Inspection for tests.
    engine::Sprite* getBackground() const { return background_; }
    engine::Sprite* getStove() const { return stove_; }
    engine::Sprite* getKnob() const { return knob_; }
    engine::Sprite* getFire() const { return fire_; }
    engine::Sprite* getSmallBowl() const { return smallBowl_; }
    engine::Sprite* getWaterLayer() const { return waterLayer_; }
    engine::Sprite* getTeaPowderLayer() const { return teaPowderLayer_; }
    engine::Sprite* getContainer(mehndi::Container c) const { return engine::at(containers_, c); }
    engine::Sprite* getContent(mehndi::Container c) const { return engine::at(contents_, c); }
    engine::ParticleSystem* getStream(mehndi::Container c) const { return engine::at(streams_, c); }
    engine::Sprite* getBigBowl() const { return bigBowl_; }
    engine::Sprite* getTeaWaterLayer() const { return teaWaterLayer_; }
    engine::Sprite* getMixLayer(int i) const {
        return engine::at(mixLayers_, i);
    }  // 0 mehndi, 1 sugar, 2 lemon, 3 oil
    engine::Sprite* getOilBottle() const { return oilBottle_; }
    engine::Sprite* getOilDrop(int i) const { return engine::at(oilDrops_, i); }
    engine::Sprite* getPasteBlob(int i) const { return engine::at(pasteBlobs_, i); }
    engine::Sprite* getStirSpoon() const { return stirSpoon_; }
    engine::Sprite* getConeSpoon() const { return coneSpoon_; }
    engine::Sprite* getCone() const { return cone_; }
    engine::Sprite* getConePaste() const { return conePaste_; }
    engine::Sprite* getConeFront() const { return coneFront_; }
    engine::Sprite* getTip() const { return tip_; }
    engine::Sprite* getSkip() const { return skip_; }
    HintHelper* getHint() const { return hint_; }
    bool isMixingPhase() const { return mixing_; }
    int getStirCounter() const { return stirCounter_; }
    bool isStirSpoonHeld() const { return stirSpoonHeld_; }
    bool isConeSpoonHeld() const { return coneSpoonHeld_; }
    bool hasPendingStroke() const { return stir_ && stir_->hasPending(); }
    int getLogCounter() const { return logCounter_; }

protected:
    void touchBegan(const engine::Vec2& point, engine::Touch* touch) override;
    void touchMoved(const engine::Vec2& point, engine::Touch* touch) override;
    void touchEnded(const engine::Vec2& point, engine::Touch* touch) override;
    void onNativeAlertDismissed(int tag, NativeAlert::ButtonType button) override;

private:
    void addCounter();
    void addContainers();
    void addBigBowl();
    void addSmallContainers();
    void addSpoonsAndCone();

    bool tapSkip(const engine::Vec2& point);
    void skipToApplication();
    void stoveOn();
    void stoveOff();
    void pour(mehndi::Container c);
    void tapOil();
    void stirMove();
    void stirringDone();
    void coneSpoonMove();
    void scoop();
    void coneReady();
    void showConeSpoonHint();

    void slideIn(engine::Sprite* item, const engine::Vec2& to, float after, int hint);
    void burst(const engine::Vec2& at);
    engine::Sprite* arrival(mehndi::Arrival a) const;
    bool idle(const engine::Node* node) const { return node->runningActionCount() == 0; }
    static bool inside(const engine::Node* node, const engine::Vec2& p) {
        return node->bounds().containsPoint(p);
    }

    HintHelper* hint_ = nullptr;
    engine::Sprite* background_ = nullptr;
    engine::Sprite* stove_ = nullptr;
    engine::Sprite* knob_ = nullptr;
    engine::Sprite* fire_ = nullptr;
    engine::Sprite* smallBowl_ = nullptr;
    engine::Sprite* waterLayer_ = nullptr;
    engine::Sprite* teaPowderLayer_ = nullptr;
    engine::Sprite* containers_[mehndi::kContainerCount] = {};
    engine::Sprite* contents_[mehndi::kContainerCount] = {};  // none for the jug
    engine::ParticleSystem* streams_[mehndi::kContainerCount] = {};
    engine::Sprite* bigBowl_ = nullptr;
    engine::Sprite* teaWaterLayer_ = nullptr;
    engine::Sprite* mixLayers_[4] = {};
    engine::Sprite* oilBottle_ = nullptr;
    engine::Sprite* oilDrops_[mehndi::kOilDrops] = {};
    engine::Sprite* pasteBlobs_[mehndi::kScoops] = {};
    engine::Sprite* coneSpoon_ = nullptr;
    engine::Sprite* stirSpoon_ = nullptr;
    engine::Sprite* cone_ = nullptr;
    engine::Sprite* conePaste_ = nullptr;
    engine::Sprite* coneFront_ = nullptr;
    engine::Sprite* tip_ = nullptr;
    engine::Sprite* skip_ = nullptr;
    std::unique_ptr<Stir> stir_;

    bool mixing_ = false;
    int stirCounter_ = 0;
    bool stirSpoonHeld_ = false;
    bool coneSpoonHeld_ = false;
    int logCounter_ = 1;
    engine::Vec2 touchPoint_;
    mehndi::OneFinger finger_;
    // The scene is on its way out (home, back key, skip or the finished cone): nothing else may replace it.
    bool leaving_ = false;
};
