// The main screen: the sound switch, play with input off until the level screen's fade ends, rate and
// privacy pages and share behind the parental gate, share with its 0.25 s guard, and the quit dialog.
#include <gtest/gtest.h>

#include "engine/AppDelegate.h"
#include "engine/ParticleSystem.h"
#include "engine/PngWriter.h"
#include "engine/Sprite.h"
#include "screens/LevelScreen.h"
#include "screens/MainScreen.h"
#include "tests/screens/ScreensTestSupport.h"
#include "tests/services/GateTestSupport.h"

namespace {

using screenstest::ScreenWorld;

// Puts the main screen up in a test world, presses its buttons and reads what comes out: volumes,
// stored keys, played sounds, opened pages, shared files and dialogs. Most tests wait for the
// buttons to settle first, because a press is aimed at where a button stands. Rate, privacy and
// share go through the parental gate, so those tests press the button, wait until the gate takes
// answers, answer it, and then step frames for the result to arrive. Sound counts run on through a
// test, and several checks use them to show that a press was ignored.
class MainScreenTest : public ScreenWorld {
protected:
    MainScreen* start() {
        run(MainScreen::createScene());
        frames(1);
        return currentLayer<MainScreen>();
    }
    // The buttons have slid and scaled in by then.
    MainScreen* startSettled() {
        MainScreen* screen = start();
        seconds(2.5);
        return screen;
    }
    float musicVolume() const { return engine::Audio::instance()->getBackgroundMusicVolume(); }
    float effectsVolume() const { return engine::Audio::instance()->getEffectsVolume(); }
    // The name may carry a folder in front, so the tests search it for the picture's name instead
    // of comparing the whole.
    std::string soundPicture(const MainScreen* screen) const {
        return screen->getSoundButton()->getFileName();
    }
};

// WhichLevel starts at 4, so the 0 afterwards can only come from making the screen. isMainScreen
// is the flag by which the loading screen picks its later route.
TEST_F(MainScreenTest, CreationResetsTheLevelAndMarksTheMainScreenShown) {
    WhichLevel = 4;
    start();
    EXPECT_EQ(WhichLevel, 0);
    EXPECT_TRUE(isMainScreen);
}

TEST_F(MainScreenTest, SoundSwitchAtCreationAndToggledTwice) {
    // Music at full is 0.1 and effects at full are 1. From a muted start the music goes 0, 0.1,
    // 0.0001, since a toggle mutes to 0.0001 and not to zero; from a start with sound it goes 0.1,
    // 0.0001, 0.1.
    const struct {
        bool storedOff;
        float music, effects;
        const char* picture;
        float musicAfterToggle, effectsAfterToggle;
        const char* pictureAfterToggle;
        float musicAfterSecond;
    } cases[] = {
        {true, 0.f, 0.0001f, "MainScreen_SoundOFF.png", 0.1f, 1.f, "MainScreen_SoundON.png", 0.0001f},
        {false, 0.1f, 1.f, "MainScreen_SoundON.png", 0.0001f, 0.0001f, "MainScreen_SoundOFF.png", 0.1f},
    };
    for (const auto& c : cases) {
        // Stored before the screen is made, because the volumes and the picture are set from it at
        // creation.
        setUDbool("is_sound_off", c.storedOff);
        MainScreen* screen = startSettled();
        EXPECT_FLOAT_EQ(musicVolume(), c.music);
        EXPECT_FLOAT_EQ(effectsVolume(), c.effects);
        EXPECT_NE(soundPicture(screen).find(c.picture), std::string::npos) << soundPicture(screen);

        tapNode(screen->getSoundButton());
        // The key says that sound is off, so the first press stores the opposite of the starting
        // value and the second restores it.
        EXPECT_EQ(getUDbool("is_sound_off"), !c.storedOff);
        EXPECT_FLOAT_EQ(musicVolume(), c.musicAfterToggle);
        EXPECT_FLOAT_EQ(effectsVolume(), c.effectsAfterToggle);
        EXPECT_NE(soundPicture(screen).find(c.pictureAfterToggle), std::string::npos);

        tapNode(screen->getSoundButton());
        EXPECT_EQ(getUDbool("is_sound_off"), c.storedOff);
        EXPECT_NE(soundPicture(screen).find(c.picture), std::string::npos);
        // Muted by a toggle the music is at 0.0001, not at the 0.0 of a muted start.
        EXPECT_FLOAT_EQ(musicVolume(), c.musicAfterSecond);
        EXPECT_EQ(played("TapButton.mp3"), 2u);
        // The choice is on disk for the next launch.
        engine::SettingsStore::destroyInstance();
        EXPECT_EQ(getUDbool("is_sound_off"), c.storedOff);
        // Keeps the count of two presses true for the next pass.
        audio->clearRecords();
    }
}

TEST_F(MainScreenTest, PlaySwitchesInputOffUntilTheLevelScreenHasFadedIn) {
    MainScreen* screen = startSettled();
    engine::Sprite* play = screen->getPlayButton();
    tapNode(play);
    EXPECT_EQ(played("particle1.mp3"), 1u);
    EXPECT_FALSE(inputOn());
    // The burst is looked for among the play button's own children, not the screen's.
    bool burst = false;
    for (engine::Node* child : play->getChildren())
        burst = burst || dynamic_cast<engine::ParticleSystem*>(child);
    EXPECT_TRUE(burst);

    tapNode(play);  // not handled: input is off
    EXPECT_EQ(played("particle1.mp3"), 1u);
    // 0.95 s and then 1.05 s after the press lie on either side of the change to the level screen.
    seconds(0.95);
    EXPECT_EQ(currentLayer<LevelScreen>(), nullptr);
    seconds(0.1);
    EXPECT_NE(currentLayer<LevelScreen>(), nullptr);
    EXPECT_FLOAT_EQ(transitionSeconds(), 0.5f);
    // The level screen is already found here, but its 0.5 s fade is still running, and input must
    // wait for the fade and not just for the screen.
    EXPECT_FALSE(inputOn());
    // Adds up to 0.65 s since the change, enough for the fade to end.
    seconds(0.6);
    EXPECT_FALSE(inTransition());
    EXPECT_TRUE(inputOn());
}

// Every way out of the game waits behind the parental gate; only its right digit opens the page.
TEST_F(MainScreenTest, RateAndPrivacyOpenTheirPagesOnlyPastTheGate) {
    // As the game's launch names them: no page opens before.
    engine::AppDelegate::setAllowedUrls({MainScreen::StorePageUrl, MainScreen::PrivacyPageUrl});
    // Made once for all five cases: the table below keeps pointers to its buttons, so this screen
    // has to stay up until the loop ends.
    MainScreen* screen = startSettled();
    enum class Answer { Wrong, Close, Back, Right };
    // urlsAfter lists the pages opened so far in the whole test, not by one case. The three
    // refusals leave it empty, and each right answer adds one page.
    const struct {
        engine::Sprite* button;
        Answer answer;
        std::vector<std::string> urlsAfter;
    } cases[] = {
        {screen->getRateButton(), Answer::Wrong, {}},
        {screen->getPrivacyButton(), Answer::Close, {}},
        {screen->getRateButton(), Answer::Back, {}},
        {screen->getRateButton(), Answer::Right, {MainScreen::StorePageUrl}},
        {screen->getPrivacyButton(), Answer::Right, {MainScreen::StorePageUrl, MainScreen::PrivacyPageUrl}},
    };
    size_t taps = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        tapNode(c.button);
        // Each case may add exactly one tap sound. A sound from the gate's digits or its close
        // button would upset the count in the next case.
        EXPECT_EQ(played("TapButton.mp3"), ++taps);
        // The gate takes no answer while it fades in, so the test has to wait before it presses a
        // digit.
        ParentalGate* gate = gatetest::waitForAnswers();
        ASSERT_NE(gate, nullptr);
        EXPECT_EQ(gate->purpose(), c.button == screen->getRateButton() ? "rate" : "privacy");
        // Checked before answering: a case about to succeed must still be one page short. For the
        // last case that is 2 - 1 = 1, the store page alone.
        EXPECT_EQ(urls.size(), c.urlsAfter.size() - (c.answer == Answer::Right ? 1 : 0));
        if (c.answer == Answer::Wrong) tapNode(gate->digitButton(gatetest::wrongDigit(*gate)));
        if (c.answer == Answer::Close) tapNode(gate->closeButton());
        if (c.answer == Answer::Back) backKey();
        if (c.answer == Answer::Right) tapNode(gate->digitButton(gate->askedDigit()));
        // The gate closes on any of the four answers, a wrong digit included, and does so at once,
        // without a frame in between.
        EXPECT_EQ(ParentalGate::current(), nullptr);
        frames(2);
        EXPECT_EQ(urls, c.urlsAfter);
        EXPECT_TRUE(dialogs.open.empty()) << "the back key on the gate asks nothing of the screen";
    }
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // prefix.
    for (const std::string& url : urls) EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
}

TEST_F(MainScreenTest, ShareIsTakenOncePastTheGateAndNotWithinAQuarterSecondOfIt) {
    MainScreen* screen = startSettled();
    // Two quick taps: the second lands on the gate fading in, which swallows it.
    tapNode(screen->getShareButton());
    frames(2);
    tapNode(screen->getShareButton());
    // Still one: the second tap reached the gate and not the share button under it.
    EXPECT_EQ(played("TapButton.mp3"), 1u);
    ParentalGate* gate = gatetest::waitForAnswers();
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->purpose(), "share");
    // Gives the picture's encoder time to finish, so that an empty list means sharing never began
    // and not that it is still under way.
    secondsWithEncoder(0.5);
    EXPECT_TRUE(share.shared.empty()) << "no picture leaves before the gate is passed";
    EXPECT_FALSE(engine::Files::instance()->exists(root() / "data" / "Zumbara.png"));

    tapNode(gate->digitButton(gate->askedDigit()));
    for (engine::Sprite* button :
         {screen->getRateButton(), screen->getShareButton(), screen->getSoundButton(),
          screen->getPlayButton(), screen->getPrivacyButton()}) {
        EXPECT_TRUE(button->isVisible());
    }
    // 0.1 s is inside the 0.25 s guard. The press there opens no gate and makes no sound.
    seconds(0.1);
    tapNode(screen->getShareButton());
    EXPECT_EQ(ParentalGate::current(), nullptr) << "within 0.25 s of a share, share does nothing";
    EXPECT_EQ(played("TapButton.mp3"), 1u);
    EXPECT_TRUE(share.shared.empty());
    // 0.3 s have now passed since the gate, beyond the guard, and the one picture has been written
    // and shared.
    secondsWithEncoder(0.2);
    frames(2);
    EXPECT_EQ(share.shared, (std::vector<std::string>{"Zumbara.png"}));
    EXPECT_TRUE(engine::Files::instance()->exists(root() / "data" / "Zumbara.png"));

    // Failed: nothing more is shared.
    tapNode(screen->getShareButton());
    gate = gatetest::waitForAnswers();
    ASSERT_NE(gate, nullptr);
    tapNode(gate->digitButton(gatetest::wrongDigit(*gate)));
    secondsWithEncoder(0.5);
    // Two sounds for four presses of share: the one on the gate and the one inside the guard made
    // none.
    EXPECT_EQ(played("TapButton.mp3"), 2u);
    // Still the one share from before, although the encoder was given time for another.
    EXPECT_EQ(share.shared.size(), 1u);
}

TEST_F(MainScreenTest, BackKeyAsksBeforeQuitting) {
    start();
    backKey();
    backKey();  // pressed again before the dialog is up
    ASSERT_EQ(dialogs.open.size(), 1u);
    const screenstest::Dialog d = dialogs.open.back();
    EXPECT_EQ(d.title, "Exit");
    EXPECT_EQ(d.message, "Are you sure you want to quit the game?");
    EXPECT_EQ(d.negative, "Keep Playing");
    EXPECT_EQ(d.positive, "Exit");
    EXPECT_EQ(d.other, "");

    dialogs.answerNegative();
    frames(2);
    EXPECT_FALSE(engine::SceneManager::instance()->isEnded());
    EXPECT_NE(currentLayer<MainScreen>(), nullptr);

    backKey();
    // One dialog again, so the declined one has left the list and the screen is ready to ask anew.
    ASSERT_EQ(dialogs.open.size(), 1u);
    dialogs.answerPositive();
    frames(1);
    EXPECT_TRUE(engine::SceneManager::instance()->isEnded());
}

TEST_F(MainScreenTest, TouchOutsideTheButtonsDoesNothing) {
    // Waits for the buttons to settle, so that none slides under the point while it is tapped.
    startSettled();
    tap({40.f, 1100.f});
    EXPECT_EQ(played("TapButton.mp3"), 0u);
    EXPECT_EQ(played("particle1.mp3"), 0u);
    EXPECT_TRUE(urls.empty());
    EXPECT_TRUE(inputOn());
}

}  // namespace
