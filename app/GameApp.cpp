#include "app/GameApp.h"

#include "app/LevelScenes.h"
#include "engine/Audio.h"
#include "engine/Files.h"
#include "engine/SceneManager.h"
#include "engine/ScreenView.h"
#include "engine/SettingsStore.h"
#include "screens/LoadingScreen.h"
#include "screens/MainScreen.h"
#include "services/AdsHelper.h"
#include "services/NativeAlert.h"
#include "state/GameState.h"
#include "state/Layout.h"

namespace zumbara {

void seedFirstRun() {
    if (getUDbool("isFirst")) return;
    setUDbool("isFirst", true);
    // Floats, flushed one by one: installed copies hold floats under these keys, and the game reads them as
    // bools.
    for (const std::string& key : lockKeys()) setUDfloat(key, 0.f);
}

void openFirstLevel() {
    if (getUDint(levelKey(1)) == 0) setUDint(levelKey(1), 1);
}

}  // namespace zumbara

GameApp::GameApp() = default;

GameApp::~GameApp() {
    engine::Audio::destroyInstance();
}

void GameApp::initGLContextAttrs() {
    engine::SurfaceAttributes attrs;
    attrs.redBits = attrs.greenBits = attrs.blueBits = attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    attrs.multisamplingCount = 0;
    engine::ScreenView::setSurfaceAttributes(attrs);
}

bool GameApp::onLaunch() {
    NativeAlert::connectToHost();
    engine::AppDelegate::setAllowedUrls({MainScreen::StorePageUrl, MainScreen::PrivacyPageUrl});
    AdsHelper::initializeAds();

    engine::SceneManager* manager = engine::SceneManager::instance();
    // The frame in pixels, read before the design resolution replaces it as the scene manager's window size.
    SCREEN_SIZE = manager->getWindowSizeInPixels();
    if (!manager->getView()) manager->setView(engine::ScreenView::create("Zumbara"));
    manager->setDisplayStats(false);
    manager->setFrameInterval(1.f / 60.f);
    manager->getView()->setDesignSize(zumbara::kDesignWidth, zumbara::kDesignHeight,
                                      engine::FitPolicy::STRETCH);
    zumbara::computeLayout(SCREEN_SIZE);

    zumbara::seedFirstRun();

    engine::Audio* audio = engine::Audio::instance();
    audio->playBackgroundMusic("BgSound.mp3", true);
    // The stored sound switch from the first note on, as the main screen applies it when it is created.
    const bool soundOff = getUDbool("is_sound_off");
    audio->setBackgroundMusicVolume(soundOff ? 0.f : 0.1f);
    audio->setEffectsVolume(soundOff ? 0.0001f : 1.f);

    engine::Files* files = engine::Files::instance();
    files->addSearchPath("fonts");
    files->addSearchPath("images");

    zumbara::openFirstLevel();

    zumbara::registerLevelScenes();
    manager->runScene(LoadingScreen::createScene());
    return true;
}

void GameApp::onBackground() {
    // The app may be killed in the background without another frame.
    if (engine::SettingsStore* store = engine::SettingsStore::instanceIfAlive())
        store->flush(engine::SettingsStore::Wait::ForLock);
    engine::SceneManager::instance()->pause();
    engine::Audio::instance()->pauseBackgroundMusic();
    engine::Audio::instance()->pauseAllEffects();
}

void GameApp::onForeground() {
    engine::SceneManager::instance()->resume();
    // Under a full-screen ad the game stays paused, sound included, until the ad is dismissed.
    if (engine::SceneManager::instance()->isPauseHeld()) return;
    engine::Audio::instance()->resumeBackgroundMusic();
    engine::Audio::instance()->resumeAllEffects();
}
