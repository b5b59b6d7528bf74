/*
 * Shows the animated home screen and leads from it to the level screen, the store and privacy
 * pages, sharing and quitting. The buttons are plain sprites, so onTouchBegan compares each touch
 * with their bounds and takes the first match. Leaving for a page or sharing passes through the
 * parental gate first, and its callback does the work. Several sprites run two actions side by
 * side, which relies on their delays keeping the two from changing the same property at once.
 */
#include "screens/MainScreen.h"

#include "engine/Actions.h"
#include "engine/AppDelegate.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/ProcessState.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/TextureCache.h"
#include "engine/Transition.h"
#include "screens/LevelScreen.h"
#include "screens/SceneRegistry.h"
#include "screens/ScreenCover.h"
#include "services/FeedbackEffects.h"
#include "services/ParentalGate.h"
#include "services/Snapshot.h"
#include "state/GameState.h"
#include "state/Layout.h"

namespace {

constexpr int kQuitDialogTag = 100;
// True stands for muted, so the stored value is the opposite of "sound on".
const char* const kSoundOffKey = "is_sound_off";

void playEffect(const char* file) {
    engine::Audio::instance()->playEffect(file);
}

// Without an application object the request is only logged, so the caller need not check for one.
void openPage(const std::string& url) {
    if (engine::AppDelegate* app = engine::AppDelegate::instance()) {
        app->openUrl(url);
    } else {
        engine::log("MainScreen: no application to open %s", url.c_str());
    }
}

using engine::addSprite;

// One pass of 3.5 s: 1.3 s of rest, four turns of 0.3 s and a hop of 1 s. The caller makes it
// repeat.
engine::TimedAction* titleWobble() {
    using namespace engine;
    return act::sequence(act::wait(1.3f), act::turnTo(0.3f, -10.f), act::turnTo(0.3f, 0.f),
                         act::turnTo(0.3f, 10.f), act::turnTo(0.3f, 0.f), act::hop(1.f, Vec2::Zero, 30.f, 2));
}

// Changes only the rotation, so it can run beside slideIn, which changes only the position.
engine::Action* swing() {
    using namespace engine;
    return act::forever(act::sequence(act::turnTo(1.f, -20.f), act::turnTo(1.f, 0.f), act::turnTo(1.f, 20.f),
                                      act::turnTo(1.f, 0.f)));
}

// A button sliding in from the right edge after `delay`, announcing itself when `withSound`.
engine::TimedAction* slideIn(float delay, const engine::Vec2& to, bool withSound) {
    using namespace engine;
    auto* move = act::overshoot(act::moveTo(1.f, to));
    if (!withSound) return act::sequence(act::wait(delay), move);
    // The sound follows the wait, so it is heard as the button starts to move and not when the
    // screen opens.
    return act::sequence(act::wait(delay), act::call([] { playEffect("Panel Entry.mp3"); }), move);
}

// The wait is part of the loop: it delays the first pulse and also separates the later ones.
engine::Action* pulseAfter(float wait) {
    using namespace engine;
    return act::forever(act::sequence(act::wait(wait), act::scaleTo(0.2f, 0.9f), act::scaleTo(0.2f, 1.f)));
}

engine::Action* blinkAfter(float wait) {
    using namespace engine;
    return act::forever(act::sequence(act::wait(wait), act::blink(0.7f, 1)));
}

}  // namespace

engine::Scene* MainScreen::createScene() {
    return engine::sceneWith<MainScreen>();
}

bool MainScreen::init() {
    using namespace engine;
    if (!Layer::init()) return false;
    // No level is chosen here, and LevelScreen rests its strip at the left end for 0.
    WhichLevel = 0;
    // From now on LoadingScreen takes its other branch, which shows the interstitial and goes on
    // to a level instead of coming here.
    isMainScreen = true;
    const bool soundOff = getUDbool(kSoundOffKey);
    // Done before the actions below start their sounds, so a muted game opens quietly.
    applySoundSwitch(soundOff, true);

    background_ = addSprite(this, "MainScreen_BG.jpg", {320.f, 568.f}, 0);
    coverScreen(background_);
    girl_ = addSprite(this, "MainScreen_Girl.png", {388.f, 402.f}, 0);
    boy_ = addSprite(this, "MainScreen_Boy.png", {121.f, 430.f}, 1);
    girlEyes_ = addSprite(this, "MainScreen_GirlEB.png", {388.f, 402.f}, 0);
    // Hidden from the start, so that it does not show during the wait before the first blink.
    girlEyes_->setVisible(false);
    // Drawn once for each visit and reused by the loop; the boy's wait is fixed at 1.5 s.
    girlEyes_->run(blinkAfter(static_cast<float>(randomInt(1, 4))));
    boyEyes_ = addSprite(this, "MainScreen_BoyEB.png", {121.f, 430.f}, 1);
    boyEyes_->setVisible(false);
    boyEyes_->run(blinkAfter(1.5f));

    // Starts at y 1500, above the 1136 high design, and drops into view.
    title_ = addSprite(this, "MainScreen_Title.png", {318.f, 1500.f}, 2);
    title_->run(act::sequence(act::wait(1.3f), act::call([] { playEffect("Panel Entry.mp3"); }),
                              act::moveTo(0.6f, {318.f, 919.f}),
                              act::call([] { playEffect("TitleSound.mp3"); })));
    // Runs together with the drop. The drop ends at 1.3 + 0.6 = 1.9 s and the first hop starts at
    // 1.3 + 4 * 0.3 = 2.5 s, so they do not both move the title.
    title_->run(act::forever(titleWobble()));

    play_ = addSprite(this, "MainScreen_PlayBtn.png", {408.f, 288.f}, 0);
    play_->setScale(0.f);
    play_->run(act::sequence(act::wait(0.5f), act::call([] { playEffect("Panel Entry.mp3"); }),
                             act::scaleTo(0.5f, 1.f)));
    // The growth above ends at 0.5 + 0.5 = 1 s, just when this pulse begins. A shorter wait would
    // have both setting the scale.
    play_->run(pulseAfter(1.f));

    sound_ =
        addSprite(this, soundOff ? "MainScreen_SoundOFF.png" : "MainScreen_SoundON.png", {1500.f, 731.f}, 0);
    // Silent, unlike the two buttons below; all three start at x 1500, beyond the right edge.
    sound_->run(slideIn(0.8f, {582.f + mrXGap, 731.f}, false));
    sound_->run(swing());
    rate_ = addSprite(this, "MainScreen_Rate.png", {1500.f, 601.f}, 0);
    rate_->run(slideIn(1.f, {582.f + mrXGap, 601.f}, true));
    rate_->run(swing());
    share_ = addSprite(this, "MainScreen_Share.png", {1500.f, 475.f}, 0);
    share_->run(slideIn(1.f, {583.f + mrXGap, 475.f}, true));
    share_->run(swing());

    privacy_ = addSprite(this, "MainScreen_Privacy.png", {538.f + mrXGap, 37.f}, 5);
    privacy_->setScale(0.f);
    privacy_->run(act::sequence(act::wait(0.5f), act::scaleTo(0.5f, 1.f)));
    privacy_->run(pulseAfter(2.f));

    auto* touches = TouchListener::create();
    touches->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    touches->onTouchMoved =
        touches->onTouchEnded = [this](Touch* touch, Event*) { lastTouch_ = toLocal(touch->getLocation()); };
    auto* keys = KeyListener::create();
    keys->onKeyReleased = [this](KeyEvent::KeyCode code, Event* event) { onKeyReleased(code, event); };
    InputDispatcher* dispatcher = SceneManager::instance()->getInputDispatcher();
    dispatcher->addListener(touches, this);
    dispatcher->addListener(keys, this);

    setScale(mrXscale, mrYscale);
    return true;
}

// At creation a muted game has its music at 0; a toggle mutes it to 0.0001, as the game always did.
void MainScreen::applySoundSwitch(bool off, bool atCreation) {
    engine::Audio* audio = engine::Audio::instance();
    audio->setBackgroundMusicVolume(off ? (atCreation ? 0.f : 0.0001f) : 0.1f);
    audio->setEffectsVolume(off ? 0.0001f : 1.f);
}

bool MainScreen::onTouchBegan(engine::Touch* touch, engine::Event*) {
    using namespace engine;
    // Must come before the tests below, since hit reads lastTouch_ and not the touch itself.
    lastTouch_ = toLocal(touch->getLocation());
    const auto hit = [this](const Sprite* sprite) { return sprite->bounds().containsPoint(lastTouch_); };

    if (hit(play_)) {
        addParticle("ToolCompleteNew.plist", Vec2(play_->size().width * 0.5f, play_->size().height * 0.5f),
                    play_, 0, false, true);
        playEffect("particle1.mp3");
        // No further touch or key until the level screen's fade has ended.
        SceneManager::instance()->getInputDispatcher()->setEnabled(false);
        // Started now so that decoding can use the second the button animation takes: 0.5 s for
        // the hop with its squeeze, then 0.5 s to settle. The last step builds the level screen.
        SceneManager::instance()->getTextureCache()->decodeAhead(LevelScreen::pictures());
        play_->run(act::sequence(
            act::together(act::hop(0.5f, Vec2::Zero, 25.f, 1), act::scaleTo(0.25f, 0.9f, 1.1f)),
            act::overshoot(act::scaleTo(0.5f, 1.f)),
            act::call([] { fadeToScene(0.5f, zumbara::buildDecodedAhead(&LevelScreen::createScene)); })));
    } else if (hit(sound_)) {
        playEffect("TapButton.mp3");
        const bool off = !getUDbool(kSoundOffKey);
        // Stored first, so the next MainScreen::init finds the choice the player just made.
        setUDbool(kSoundOffKey, off);
        sound_->setTexture(off ? "MainScreen_SoundOFF.png" : "MainScreen_SoundON.png");
        applySoundSwitch(off, false);
    } else if (hit(rate_)) {
        playEffect("TapButton.mp3");
        ParentalGate::show("rate", [] { openPage(StorePageUrl); });
    } else if (hit(privacy_)) {
        playEffect("TapButton.mp3");
        ParentalGate::show("privacy", [] { openPage(PrivacyPageUrl); });
    } else if (hit(share_)) {
        // The running wait on the background makes a second share within 0.25 s do nothing.
        if (background_->runningActionCount() == 0) {
            playEffect("TapButton.mp3");
            // The gate may be answered after the screen has been left; this reference keeps the
            // object alive until the callback is done with it.
            RefPtr<MainScreen> self(this);
            ParentalGate::show("share", [self] { self->share(); });
        }
    }
    return true;
}

void MainScreen::share() {
    using namespace engine;
    // Both conditions are checked anew because time has passed since the tap: the screen may no
    // longer be running, or another share may already be in its wait.
    if (!isRunning() || background_->runningActionCount() != 0) return;
    captureScene(this, {rate_, share_, sound_, play_, privacy_}, "Zumbara.png");
    // The wait runs on the background on purpose: its running action is what the checks in
    // onTouchBegan and here count. The file name must match the one captured above.
    background_->run(act::sequence(act::wait(0.25f), act::call([] { shareGame("Zumbara.png"); })));
}

void MainScreen::onKeyReleased(engine::KeyEvent::KeyCode code, engine::Event*) {
    if (code != engine::KeyEvent::KeyCode::Back) return;
    // A second press before the question is up asks nothing more.
    if (NativeAlert::pendingCount() != 0) return;
    askOnBehalfOf(this, "Exit", "Are you sure you want to quit the game?", "Keep Playing", "Exit",
                  kQuitDialogTag);
}

void MainScreen::onNativeAlertDismissed(int, NativeAlert::ButtonType button) {
    // The tag is not needed, as quitting is the one question asked in this class with itself as
    // receiver. Any other button leaves the game as it was.
    if (button == NativeAlert::POSITIVE) engine::SceneManager::instance()->end();
}
