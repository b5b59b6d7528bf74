#include "app/GameApp.h"

#include "app/GameState.h"
#include "app/Layout.h"
#include "app/LevelScenes.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/UserDefault.h"
#include "screens/LoadingScreen.h"
#include "services/AdsHelper.h"
#include "services/NativeAlert.h"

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
    engine::GLContextAttrs attrs;
    attrs.redBits = attrs.greenBits = attrs.blueBits = attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    attrs.multisamplingCount = 0;
    engine::GLView::setGLContextAttrs(attrs);
}

bool GameApp::applicationDidFinishLaunching() {
    NativeAlert::connectToHost();
    AdsHelper::initializeAds();

    engine::Director* director = engine::Director::getInstance();
    // The frame in pixels, read before the design resolution replaces it as the director's window size.
    SCREEN_SIZE = director->getWinSizeInPixels();
    if (!director->getOpenGLView()) director->setOpenGLView(engine::GLView::create("Zumbara"));
    director->setDisplayStats(false);
    director->setAnimationInterval(1.f / 60.f);
    director->getOpenGLView()->setDesignResolutionSize(zumbara::kDesignWidth, zumbara::kDesignHeight,
                                                       engine::ResolutionPolicy::EXACT_FIT);
    zumbara::computeLayout(SCREEN_SIZE);

    zumbara::seedFirstRun();

    engine::Audio* audio = engine::Audio::getInstance();
    audio->playBackgroundMusic("BgSound.mp3", true);
    audio->setBackgroundMusicVolume(0.1f);

    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->addSearchPath("fonts");
    files->addSearchPath("images");

    zumbara::openFirstLevel();

    zumbara::registerLevelScenes();
    director->runWithScene(LoadingScreen::createScene());
    return true;
}

void GameApp::applicationDidEnterBackground() {
    engine::Director::getInstance()->pause();
    engine::Audio::getInstance()->pauseBackgroundMusic();
    engine::Audio::getInstance()->pauseAllEffects();
}

void GameApp::applicationWillEnterForeground() {
    engine::Director::getInstance()->resume();
    engine::Audio::getInstance()->resumeBackgroundMusic();
    engine::Audio::getInstance()->resumeAllEffects();
}
