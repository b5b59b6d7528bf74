#include "screens/ActivityScene.h"

#include <typeinfo>

#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/SceneManager.h"
#include "engine/ScreenView.h"
#include "engine/Transition.h"
#include "screens/LevelScreen.h"
#include "screens/LoadingScreen.h"
#include "screens/SceneRegistry.h"
#include "services/AdsHelper.h"
#include "services/FeedbackEffects.h"
#include "services/ParentalGate.h"
#include "services/Snapshot.h"
#include "state/GameState.h"
#include "state/Layout.h"

namespace {

const std::string kRewardPollKey = "checkVideoAdReward";
const std::string kPhaseCompleteKey = "PhaseComplete";
const std::string kEnableKeybackKey = "enableKeyback";

engine::InputDispatcher* dispatcher() {
    return engine::SceneManager::instance()->getInputDispatcher();
}

// The factory runs only when the route is taken, so a scene is not built until it is needed; an
// empty one selects the fallback.
engine::Scene* sceneOr(const std::function<engine::Scene*()>& factory, engine::Scene* (*fallback)()) {
    return factory ? factory() : fallback();
}

// WhichLevel is read at the moment of the call, so a level chosen while the scene was running is
// the one that opens.
engine::Scene* nextLevelScene() {
    return zumbara::createLevelScene(WhichLevel);
}

bool isTouchDown(int id) {
    const engine::ScreenView* view = engine::SceneManager::instance()->getView();
    return view && view->isTouchDown(id);
}

}  // namespace

bool ActivityScene::beginFrame(const FrameOptions& options) {
    if (!Layer::init()) return false;
    frame_ = options;
    // Whatever route led here (a back key, a stale WhichLevel), a completion records the level played here;
    // increaseLevel moves WhichLevel on later.
    if (const int own = zumbara::levelOfScene(typeid(*this)); own != 0) WhichLevel = own;
    level_ = WhichLevel;
    firstEffectId_ = engine::Audio::instance()->lastEffectId() + 1;
    if (frame_.showBanner) AdsHelper::showBannerAd(AdsHelper::TopBannerAd);
    return true;
}

void ActivityScene::endFrame() {
    using namespace engine;
    if (frame_.homePosition == Vec2::Zero) frame_.homePosition = Vec2(55.f - mrXGap, 973.f);
    if (frame_.hasHome) {
        home_ = Sprite::create("home.png");
        home_->setPosition(frame_.homePosition);
        addChild(home_, frame_.buttonZ);
    }
    if (frame_.hasNext) {
        next_ = Sprite::create("next.png");
        next_->setPosition(frame_.nextPosition);
        next_->setVisible(frame_.nextVisibleAtStart);
        addChild(next_, frame_.buttonZ);
    }
    if (frame_.hasShare) {
        share_ = Sprite::create("MainScreen_Share.png");
        share_->setPosition(frame_.sharePosition);
        share_->setVisible(frame_.shareVisibleAtStart);
        addChild(share_, frame_.buttonZ);
    }

    touchListener_ = TouchListener::create();
    touchListener_->onTouchBegan = [this](Touch* touch, Event*) {
        // A touch whose end never came (input was off when it lifted) no longer holds the scene.
        if (activeTouch_ >= 0 && activeTouch_ != touch->getID() && isTouchDown(activeTouch_)) return false;
        activeTouch_ = touch->getID();
        lastTouch_ = toLocal(touch->getLocation());
        if (frameButtonsFirst()) handleFrameButtons(lastTouch_);
        touchBegan(lastTouch_, touch);
        return true;
    };
    touchListener_->onTouchMoved = [this](Touch* touch, Event*) {
        if (touch->getID() != activeTouch_) return;
        lastTouch_ = toLocal(touch->getLocation());
        touchMoved(lastTouch_, touch);
    };
    // A cancelled touch ends like a lifted one, so a carried tool always goes back to its tray.
    touchListener_->onTouchEnded = touchListener_->onTouchCancelled = [this](Touch* touch, Event*) {
        if (touch->getID() != activeTouch_) return;
        activeTouch_ = -1;
        lastTouch_ = toLocal(touch->getLocation());
        touchEnded(lastTouch_, touch);
    };
    dispatcher()->addListener(touchListener_, this);

    keyListener_ = KeyListener::create();
    keyListener_->onKeyReleased = [this](KeyEvent::KeyCode code, Event* event) {
        onKeyReleased(code, event);
    };
    dispatcher()->addListener(keyListener_, this);

    setScale(mrXscale, mrYscale);
}

// Stops the loops whose ids lie between the first and last id of this scene; lastEffectId_ at 0
// means it has not begun to leave, so the newest id is the limit. If the range is 42 to 57, loop
// 58 of the incoming scene plays on. The ids are collected first, so nothing is stopped while the
// list is being walked.
void ActivityScene::stopOwnLoops() {
    engine::Audio* audio = engine::Audio::instance();
    const unsigned last = lastEffectId_ != 0 ? lastEffectId_ : audio->lastEffectId();
    std::vector<unsigned> own;
    for (unsigned id : audio->loopingEffects()) {
        if (id >= firstEffectId_ && id <= last) own.push_back(id);
    }
    for (unsigned id : own) audio->stopEffect(id);
}

void ActivityScene::onLeaving() {
    Layer::onLeaving();
    stopOwnLoops();
    // Loops started from here on belong to the scene that is coming in.
    lastEffectId_ = engine::Audio::instance()->lastEffectId();
}

void ActivityScene::onExit() {
    stopOwnLoops();
    Layer::onExit();
}

void ActivityScene::TapSound() {
    engine::Audio::instance()->playEffect("TapButton.mp3");
}

void ActivityScene::TouchDisable() {
    // This switches the dispatcher shared by all scenes, not just this layer, so each disable
    // needs a matching enable or input stays off after the scene has gone.
    dispatcher()->setEnabled(false);
}

void ActivityScene::TouchEnable() {
    dispatcher()->setEnabled(true);
}

void ActivityScene::disableKeyback() {
    // Anything scheduled under this key is cancelled first, so it cannot run after the listener
    // has been switched off.
    unschedule(kEnableKeybackKey);
    if (keyListener_) keyListener_->setEnabled(false);
}

void ActivityScene::enableKeyback() {
    if (keyListener_) keyListener_->setEnabled(true);
}

void ActivityScene::onKeyReleased(engine::KeyEvent::KeyCode code, engine::Event*) {
    if (code != engine::KeyEvent::KeyCode::Back) return;
    // A dialog takes a moment to show: a second press before it is up asks nothing more.
    if (NativeAlert::pendingCount() != 0) return;
    askGoHome(this);
}

void ActivityScene::onNativeAlertDismissed(int tag, NativeAlert::ButtonType button) {
    if (button != NativeAlert::POSITIVE) return;
    if (tag == kGoHomeDialogTag) {
        // With the key off, the back key cannot open a second dialog while the fade is running.
        disableKeyback();
        // Comes before the tap sound, which would otherwise be cut off with the rest.
        engine::Audio::instance()->stopAllEffects();
        TapSound();
        engine::fadeToScene(0.5f, sceneOr(frame_.backScene, &LevelScreen::createScene));
    } else if (tag == kGetForFreeDialogTag) {
        // Polling starts only when a video is really shown; if not, the unlock stays stored and
        // nothing runs it.
        if (AdsHelper::showRewardVideoAd("reward_video")) {
            schedule([this](float dt) { checkVideoAdReward(dt); }, kRewardPollKey);
        }
    }
}

void ActivityScene::offerRewardedUnlock(std::function<void()> unlock, const std::string& message) {
    // The question on screen is about the item tapped first; a quick second tap waits for its answer.
    if (NativeAlert::pendingCount() != 0) return;
    pendingUnlock_ = std::move(unlock);
    askGetForFree(this, message.empty() ? kGetForFreeMessage : message);
}

void ActivityScene::checkVideoAdReward(float) {
    if (!AdsHelper::takeVideoReward()) return;
    unschedule(kRewardPollKey);
    // The unlock of the item touched last; a reward that arrives late still opens it.
    if (pendingUnlock_) {
        // The function is moved out and the member cleared before the call, so an unlock that
        // makes a new offer does not have it wiped afterwards. A moved-from std::function has no
        // guaranteed state, hence the explicit null.
        std::function<void()> unlock = std::move(pendingUnlock_);
        pendingUnlock_ = nullptr;
        unlock();
    }
}

void ActivityScene::startPhaseComplete(std::function<bool()> allChosen) {
    allChosen_ = std::move(allChosen);
    // The first check is made directly, so choices that are already complete celebrate at once and
    // no timer is started. If they are completed after half a second, the check at about 0.6 s
    // finds them.
    PhaseComplete(0.f);
    if (!celebrated_) schedule([this](float dt) { PhaseComplete(dt); }, 0.2f, kPhaseCompleteKey);
}

void ActivityScene::PhaseComplete(float) {
    if (celebrated_ || !allChosen_ || !allChosen_()) return;
    celebrated_ = true;
    celebrateAtCentre();
    unschedule(kPhaseCompleteKey);
    showNextAndShare();
}

void ActivityScene::celebrate(const engine::Vec2& position) {
    addParticle("ViewComplete.plist", position, this, 10, false, true);
    engine::Audio* audio = engine::Audio::instance();
    audio->playEffect("Ending sparkle.mp3");
    audio->playEffect("laugh.mp3");
}

void ActivityScene::celebrateAtCentre() {
    // The middle of what the player sees, in the layer's own space (the layer is fitted to the screen).
    const engine::Size visible = engine::SceneManager::instance()->visibleSize();
    celebrate(toLocal(engine::Vec2(visible.width * 0.5f, visible.height * 0.5f)));
}

void ActivityScene::answersBeforeFrameButtons(engine::Node* control) {
    if (control) ownControls_.emplace_back(control);
}

const engine::Node* ActivityScene::childHolding(const engine::Node* node) const {
    while (node && node->getParent() != this) node = node->getParent();
    return node;
}

bool ActivityScene::coveredAt(const engine::Node* button, const engine::Vec2& point) const {
    const engine::Node* below = childHolding(button);
    for (const engine::RefPtr<engine::Node>& control : ownControls_) {
        const engine::Node* above = childHolding(control.get());
        if (!above || !below || !control->isVisibleInHierarchy() || control->getOpacity() == 0) continue;
        const bool drawnLater = above->depth() != below->depth()
                                    ? above->depth() > below->depth()
                                    : above->arrivalOrder() > below->arrivalOrder();
        if (!drawnLater) continue;
        const engine::Vec2 inParent = control->getParent()->toLocal(toWorld(point));
        if (control->bounds().containsPoint(inParent)) return true;
    }
    return false;
}

void ActivityScene::showNextAndShare() {
    for (engine::Sprite* sprite : {next_, share_}) {
        // A scene without one of these buttons has a null here and simply skips it.
        if (!sprite) continue;
        sprite->setVisible(true);
        pulseForever(sprite, 0.2f);
    }
}

void ActivityScene::handleFrameButtons(const engine::Vec2& point) {
    handleHome(point);
    handleNext(point);
    handleShare(point);
}

bool ActivityScene::handleHome(const engine::Vec2& point) {
    if (!home_ || home_->getOpacity() != 255 || !home_->bounds().containsPoint(point) ||
        coveredAt(home_, point)) {
        return false;
    }
    home_->setOpacity(254);
    TapSound();
    engine::fadeToScene(1.f, sceneOr(frame_.homeScene, &LevelScreen::createScene));
    return true;
}

bool ActivityScene::handleNext(const engine::Vec2& point) {
    if (!next_ || !next_->isVisible() || next_->getOpacity() != 255 ||
        !next_->bounds().containsPoint(point) || coveredAt(next_, point)) {
        return false;
    }
    next_->setOpacity(254);
    TapSound();
    goNext();
    return true;
}

void ActivityScene::goNext() {
    // The level table decides where this level leads; both routes below open WhichLevel's scene.
    WhichLevel = zumbara::nextLevel(level_);
    if (AdsHelper::isAdAvailable(AdsHelper::FullScreenAd)) {
        // The loading screen shows the interstitial, then goes where the direct route would have gone.
        engine::fadeToScene(0.5f, LoadingScreen::createScene(frame_.nextScene));
        return;
    }
    engine::fadeToScene(1.f, sceneOr(frame_.nextScene, &nextLevelScene));
}

bool ActivityScene::handleShare(const engine::Vec2& point) {
    if (!share_ || !share_->isVisible() || !share_->bounds().containsPoint(point) ||
        coveredAt(share_, point)) {
        return false;
    }
    // A share in progress takes no second one.
    if (sharing_) return true;
    TapSound();
    engine::RefPtr<ActivityScene> self(this);
    ParentalGate::show("share", [self] { self->sharePicture(); });
    return true;
}

void ActivityScene::sharePicture() {
    if (!isRunning() || sharing_) return;
    sharing_ = true;
    captureScene(this, shareHiddenNodes(), "Zumbara.png");
    // The file is written while the next frames render; the host reads it after the wait.
    run(engine::act::sequence(engine::act::wait(0.25f), engine::act::call([this] {
                                  shareGame("Zumbara.png");
                                  sharing_ = false;
                              })));
}

// Only the sprites on show: the snapshot shows its hidden nodes again afterwards, and a next sprite that is
// still hidden must stay so.
std::vector<engine::Node*> ActivityScene::shareHiddenNodes() {
    std::vector<engine::Node*> nodes;
    for (engine::Sprite* sprite : {home_, next_, share_}) {
        if (sprite && sprite->isVisible()) nodes.push_back(sprite);
    }
    return nodes;
}
