#include "screens/LoadingScreen.h"

#include "engine/Actions.h"
#include "engine/ProgressTimer.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Transition.h"
#include "screens/MainScreen.h"
#include "screens/SceneRegistry.h"
#include "screens/ScreenCover.h"
#include "services/AdsHelper.h"
#include "state/GameState.h"
#include "state/Layout.h"

engine::Scene* LoadingScreen::createScene() {
    return engine::sceneWith<LoadingScreen>();
}

engine::Scene* LoadingScreen::createScene(std::function<engine::Scene*()> route) {
    engine::Scene* scene = createScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (auto* loading = dynamic_cast<LoadingScreen*>(child)) loading->route_ = std::move(route);
    }
    return scene;
}

bool LoadingScreen::init() {
    using namespace engine;
    if (!Layer::init()) return false;

    Sprite* background = Sprite::create("loadbg.jpg");
    background->setPosition(320.f, 568.f);
    coverScreen(background);
    addChild(background);

    Sprite* barBack = Sprite::create("loadback.png");
    barBack->setPosition(320.f, 150.f);
    addChild(barBack);

    // The bar fills from its left edge over the first four seconds.
    ProgressTimer* bar = ProgressTimer::create(Sprite::create("loadup.png"));
    bar->setType(ProgressTimer::Type::BAR);
    bar->setMidpoint({0.f, 0.f});
    bar->setBarChangeRate({1.f, 0.f});
    bar->setPosition(320.f, 150.f);
    addChild(bar);
    bar->runAction(ProgressFromTo::create(4.f, 0.f, 100.f));

    title_ = Sprite::create("MainScreen_Title.png");
    title_->setScale(1.f);
    title_->setPosition(318.f, 530.f);
    addChild(title_);
    title_->runAction(RepeatForever::create(
        Sequence::create(Delay::create(1.3f), RotateTo::create(0.3f, -10.f), RotateTo::create(0.3f, 0.f),
                         RotateTo::create(0.3f, 10.f), RotateTo::create(0.3f, 0.f),
                         JumpBy::create(1.f, Vec2::ZERO, 30.f, 2))));

    if (!isMainScreen) {
        // The first loading screen of the process leads to the main screen, without advertising.
        runAction(Sequence::create(Delay::create(6.f),
                                   CallBack::create([] { fadeToScene(1.f, MainScreen::createScene()); })));
    } else {
        // Both waits stop while the interstitial pauses the engine, so the level follows about 4 s after it.
        runAction(Sequence::create(Delay::create(2.f), CallBack::create([] {
                                       AdsHelper::showFullScreenAd();
                                       AdsHelper::showBannerAd(AdsHelper::TopBannerAd);
                                   })));
        scheduleOnce([this](float) { ReplaceScene(); }, 6.f, "ReplaceScene");
    }

    setScale(mrXscale, mrYscale);
    return true;
}

void LoadingScreen::ReplaceScene() {
    // An empty slot of the router leaves the loading screen on display.
    engine::fadeToScene(0.5f, route_ ? route_() : zumbara::createLevelScene(WhichLevel));
}
