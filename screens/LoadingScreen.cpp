#include "screens/LoadingScreen.h"

#include "engine/Actions.h"
#include "engine/ProgressTimer.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/TextureCache.h"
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
    bar->run(act::fill(4.f, 0.f, 100.f));

    title_ = Sprite::create("MainScreen_Title.png");
    title_->setScale(1.f);
    title_->setPosition(318.f, 530.f);
    addChild(title_);
    title_->run(act::forever(act::sequence(act::wait(1.3f), act::turnTo(0.3f, -10.f), act::turnTo(0.3f, 0.f),
                                           act::turnTo(0.3f, 10.f), act::turnTo(0.3f, 0.f),
                                           act::hop(1.f, Vec2::Zero, 30.f, 2))));

    if (!isMainScreen) {
        // The first loading screen of the process leads to the main screen, without advertising.
        SceneManager::instance()->getTextureCache()->decodeAhead(MainScreen::pictures());
        run(act::sequence(act::wait(6.f), act::call([] {
                              fadeToScene(1.f, zumbara::buildDecodedAhead(&MainScreen::createScene));
                          })));
    } else {
        // The level after the interstitial (a route of its own is most often the same level's next).
        zumbara::decodeLevelAhead(WhichLevel);
        // Both waits stop while the interstitial pauses the engine, so the level follows about 4 s after it.
        run(act::sequence(act::wait(2.f), act::call([] {
                              AdsHelper::showFullScreenAd();
                              AdsHelper::showBannerAd(AdsHelper::TopBannerAd);
                          })));
        after(
            6.f, [this](float) { ReplaceScene(); }, "ReplaceScene");
    }

    setScale(mrXscale, mrYscale);
    return true;
}

void LoadingScreen::ReplaceScene() {
    // An empty slot of the router leaves the loading screen on display.
    engine::fadeToScene(0.5f,
                        route_ ? zumbara::buildDecodedAhead(route_) : zumbara::createLevelScene(WhichLevel));
}
