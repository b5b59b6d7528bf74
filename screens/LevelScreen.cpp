/*
 * Builds a strip of ten level buttons and turns each tap into a scene change, a video offer or a
 * return home. Every button reports to ItemtouchEvent, which stores its tag in WhichLevel;
 * Redirect and rewardCalback read it later to know which level was meant. An open level goes on to
 * Redirect after a short particle effect, while a locked one asks a question whose answer reaches
 * onNativeAlertDismissed. A level counts as locked while its video sign is visible, so the sign
 * and the stored level key must change together.
 */
#include "screens/LevelScreen.h"

#include <cstdio>

#include "engine/Audio.h"
#include "engine/Button.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"
#include "engine/Transition.h"
#include "screens/LoadingScreen.h"
#include "screens/MainScreen.h"
#include "screens/SceneRegistry.h"
#include "services/AdsHelper.h"
#include "services/FeedbackEffects.h"
#include "state/GameState.h"
#include "state/Layout.h"

namespace {

// Lies just past the level tags 1..10, so one handler can serve both kinds of button and
// isLevel(11) is false.
constexpr int kHomeTag = 11;
// The same key must be used to start and to stop the poll, or it would keep running after the
// reward is taken.
const std::string kRewardPollKey = "rewardCalback";
const std::string kEnableTouchKey = "enableTouch";
const std::string kEnableKeybackKey = "enableKeyback";

// The distance from one level's button to the next along the strip.
constexpr float kLevelSpacing = 737.f;
// Where the strip rests for each WhichLevel 0..10, in percent of its scroll range.
constexpr float kScrollPercent[11] = {0.f, 0.f, 11.f, 22.f, 33.f, 44.f, 55.f, 66.f, 77.f, 88.f, 100.f};

// Guards each use of a tag or of WhichLevel as an index: the arrays have ten entries and are read
// at level - 1.
bool isLevel(int level) {
    return level >= 1 && level <= 10;
}

}  // namespace

engine::Scene* LevelScreen::createScene() {
    return engine::sceneWith<LevelScreen>();
}

bool LevelScreen::init() {
    using namespace engine;
    if (!Layer::init()) return false;

    background_ = Sprite::create("LevelScreen_BG.png");
    background_->setPosition(320.f, 568.f);
    addChild(background_);

    strip_ = ScrollView::create();
    strip_->setDirection(ScrollView::Direction::HORIZONTAL);
    strip_->setSize({2200.f, 1500.f});
    strip_->setScrolledSize({8840.f, 0.f});
    strip_->setScrollBarEnabled(false);
    strip_->setBounceEnabled(true);
    strip_->setStopSpacing(kLevelSpacing);  // a swipe comes to rest on a level, never between two
    // The strip moves left by mrXGap and each button moves right by it inside the strip, so the
    // two shifts cancel out.
    strip_->setPosition(0.f - mrXGap, 0.f);
    addChild(strip_);

    // Shared by the ten level buttons and the home button; the tag tells them apart.
    const auto onTouch = [this](RefCounted* sender, engine::TapPhase type) { ItemtouchEvent(sender, type); };
    for (int level = 1; level <= 10; ++level) {
        // The longest name, LevelScreen_Level10.png, takes 23 characters and the closing zero,
        // well within 40.
        char file[40];
        std::snprintf(file, sizeof file, "LevelScreen_Level%d.png", level);
        Button* button = Button::create(file);
        // Level 1 stands at 317 and level 3 at 317 + 2 * 737 = 1791, before mrXGap is added.
        button->setPosition(317.f + kLevelSpacing * static_cast<float>(level - 1) + mrXGap, 522.f);
        button->setScale(1.f);
        button->setTag(level);
        button->setPressEffect(false);
        button->onTap(onTouch);
        strip_->addChild(button);
        levels_[level - 1] = button;

        Sprite* sign = Sprite::create("VideoIcon.png");
        // Placed in the button's own coordinates, at its middle, so the sign scrolls along with
        // its button.
        sign->setPosition(button->size().width * 0.5f, button->size().height * 0.5f);
        button->addChild(sign, 1);
        videoSigns_[level - 1] = sign;
        // A stored 1 means the level is open; any other value leaves the sign showing and the
        // level locked.
        if (getUDint(zumbara::levelKey(level)) == 1) {
            sign->setVisible(false);
            button->setOpacity(255);
        }
    }
    // The strip shows its right end, then glides to the current level.
    strip_->snapToRight();
    after(
        0.5f, [this](float) { ScrollMaintain(); }, "ScrollMaintain");

    home_ = Button::create("home.png");
    home_->setPosition(80.f - mrXGap, 970.f);
    home_->setScale(1.f);
    home_->setTag(kHomeTag);
    home_->onTap(onTouch);
    // Added to the layer and not to the strip, so it keeps its place while the levels scroll.
    addChild(home_);

    auto* touches = TouchListener::create();
    touches->onTouchBegan = [this](Touch* touch, Event*) {
        lastTouch_ = toLocal(touch->getLocation());
        return true;
    };
    touches->onTouchMoved =
        touches->onTouchEnded = [this](Touch* touch, Event*) { lastTouch_ = toLocal(touch->getLocation()); };
    // Kept in a member because disableKeyback and enableKeyback switch this listener without
    // touching the rest of the input.
    keyListener_ = KeyListener::create();
    keyListener_->onKeyReleased = [this](KeyEvent::KeyCode code, Event* event) {
        onKeyReleased(code, event);
    };
    InputDispatcher* dispatcher = SceneManager::instance()->getInputDispatcher();
    dispatcher->addListener(touches, this);
    dispatcher->addListener(keyListener_, this);

    setScale(mrXscale, mrYscale);
    return true;
}

void LevelScreen::ItemtouchEvent(engine::RefCounted* sender, engine::TapPhase eventType) {
    if (eventType != engine::TapPhase::Ended) return;
    // A dialog takes a moment to show; until it is answered the strip's buttons wait, as under it.
    if (NativeAlert::pendingCount() != 0) return;
    auto* button = static_cast<engine::Node*>(sender);
    const int tag = button->getTag();
    WhichLevel = tag;
    // Stops a second tap from changing WhichLevel during the 0.7 s before Redirect reads it. Paths
    // that stay on this screen must call enableTouch again.
    disableTouch();

    if (tag == kHomeTag) {
        engine::Audio::instance()->playEffect("TapButton.mp3");
        engine::fadeToScene(1.f, MainScreen::createScene());
        return;
    }
    if (!isLevel(tag)) return;
    if (videoSigns_[tag - 1]->isVisible()) {
        // Nothing else on this path restores input, and a refused offer leaves the player here.
        enableTouch();
        askGetForFree(this);
        return;
    }
    // Decoded while the particle plays, taken when Redirect builds the level's scene.
    zumbara::decodeLevelAhead(tag);
    addParticle("ToolCompleteNew.plist", button->getPosition(), strip_, 5, false, true);
    particleSFX(false);
    after(
        0.7f, [this](float) { Redirect(); }, "Redirect");
}

void LevelScreen::ScrollMaintain() {
    // Keeps the index within the eleven entries. WhichLevel is 0 after the main screen, which
    // rests the strip at its left end; level 4 is three of nine steps along, hence 33 percent.
    if (WhichLevel < 0 || WhichLevel > 10) return;
    strip_->scrollToPercentHorizontal(kScrollPercent[WhichLevel], 1.5f, true);
}

void LevelScreen::Redirect() {
    // With an advertisement ready, the level's scene is not built here: LoadingScreen starts its
    // own decoding and builds it afterwards.
    if (AdsHelper::isAdAvailable(AdsHelper::FullScreenAd)) {
        // The loading screen shows the interstitial, then routes WhichLevel.
        engine::fadeToScene(0.5f, LoadingScreen::createScene());
        return;
    }
    engine::Scene* scene = zumbara::createLevelScene(WhichLevel);
    if (!scene) {
        // A level without a scene stays on this screen; the player must not be left without input.
        engine::log("LevelScreen: no scene for level %d", WhichLevel);
        enableTouch();
        return;
    }
    engine::fadeToScene(0.5f, scene);
}

// Runs repeatedly from the scheduler once a video has started, because the reward arrives only as
// a flag set by the ad listener.
void LevelScreen::rewardCalback(float) {
    if (!AdsHelper::takeVideoReward()) return;
    // Comes before the level check, so the poll ends even when WhichLevel names no level.
    unschedule(kRewardPollKey);
    if (!isLevel(WhichLevel)) return;
    // Flushed at once: an opened level must survive the app being killed.
    setUDint(zumbara::levelKey(WhichLevel), 1);
    // This also unlocks the button at once, since ItemtouchEvent looks at the sign and not at the
    // stored value.
    videoSigns_[WhichLevel - 1]->setVisible(false);
    levels_[WhichLevel - 1]->setOpacity(255);
}

void LevelScreen::disableTouch() {
    unschedule(kEnableTouchKey);
    engine::SceneManager::instance()->getInputDispatcher()->setEnabled(false);
}

void LevelScreen::enableTouch() {
    engine::SceneManager::instance()->getInputDispatcher()->setEnabled(true);
}

void LevelScreen::disableKeyback() {
    unschedule(kEnableKeybackKey);
    if (keyListener_) keyListener_->setEnabled(false);
}

void LevelScreen::enableKeyback() {
    if (keyListener_) keyListener_->setEnabled(true);
}

void LevelScreen::onKeyReleased(engine::KeyEvent::KeyCode code, engine::Event*) {
    if (code != engine::KeyEvent::KeyCode::Back) return;
    // While a question is waiting for its answer, Back must not put another on top of it.
    if (NativeAlert::pendingCount() != 0) return;
    askGoHome(this);
}

void LevelScreen::onNativeAlertDismissed(int tag, NativeAlert::ButtonType button) {
    if (button != NativeAlert::POSITIVE) return;
    if (tag == kGoHomeDialogTag) {
        // Keeps Back from asking again while the fade to the main screen runs.
        disableKeyback();
        engine::Audio::instance()->stopAllEffects();
        engine::fadeToScene(0.5f, MainScreen::createScene());
    } else if (tag == kGetForFreeDialogTag && AdsHelper::showRewardVideoAd("reward_video")) {
        // Reached only when the video was really started; otherwise showRewardVideoAd has already
        // told the player and there is no reward to wait for.
        schedule([this](float dt) { rewardCalback(dt); }, kRewardPollKey);
    }
}
