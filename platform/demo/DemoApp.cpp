/*
 * Builds a small interactive scene from solid-colour textures and hands it to the scene manager.
 * Launch sets up the view, design size and search path first, because building the layer already
 * asks for a picture by name and places nodes in design units. Touches and button taps end in the
 * same burst method, while the back key leads to a dialog whose answer arrives through a handler
 * and may end the run.
 */
#include "platform/demo/DemoApp.h"

#include <string>

#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Button.h"
#include "engine/Events.h"
#include "engine/Files.h"
#include "engine/HostServices.h"
#include "engine/Log.h"
#include "engine/ParticleDefinition.h"
#include "engine/ParticleSystem.h"
#include "engine/ProcessState.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ScreenView.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/Widget.h"
#include "engine/render/cairo/CairoRenderer.h"

namespace demo {
namespace {

// Positions in this file are in these units, not window pixels; onLaunch gives the same pair to
// the view.
constexpr float kDesignWidth = 640.f;
constexpr float kDesignHeight = 1136.f;

struct SpriteSpec {
    engine::Rgba color;
    float x, y, size;
    float spinSeconds;  // one turn
    float driftX;       // the sprite swings this far sideways and back
};

constexpr SpriteSpec kSprites[] = {
    {{235, 87, 130, 255}, 160.f, 860.f, 120.f, 4.f, 120.f},
    {{255, 196, 61, 255}, 470.f, 760.f, 90.f, 2.5f, -90.f},
    {{76, 175, 140, 255}, 320.f, 620.f, 150.f, 6.f, 60.f},
};

constexpr engine::Rgba kTileColors[] = {
    {244, 143, 177, 255}, {206, 147, 216, 255}, {159, 168, 218, 255}, {129, 212, 250, 255},
    {128, 203, 196, 255}, {197, 225, 165, 255}, {255, 241, 118, 255}, {255, 204, 128, 255},
};

engine::Texture* solidTexture(int width, int height, const engine::Rgba& color) {
    engine::Texture* texture = engine::Texture::create(width, height);
    if (texture) engine::CairoRenderer::fillTexture(texture, color);
    return texture;
}

// A short pop rather than a stream: 400 particles a second for 0.15 s makes 60, which matches
// maxParticles. An angle of 90 with a variance of 180 either way covers the full circle, and the
// end colour's zero alpha fades the particles out.
engine::ParticleDefinition burstDefinition() {
    engine::ParticleDefinition d;
    d.mode = engine::EmitterMode::Gravity;
    d.maxParticles = 60;
    d.duration = 0.15f;
    d.life = 0.7f;
    d.lifeVar = 0.2f;
    d.emissionRate = 400.f;
    d.angle = 90.f;
    d.angleVar = 180.f;
    d.speed = 320.f;
    d.speedVar = 120.f;
    d.gravity = {0.f, -500.f};
    d.startSize = 22.f;
    d.startSizeVar = 6.f;
    d.endSize = 4.f;
    d.startColor = {1.f, 0.85f, 0.3f, 1.f};
    d.endColor = {1.f, 0.35f, 0.55f, 0.f};
    d.blend = engine::Blend::Additive;
    return d;
}

}  // namespace

engine::Scene* DemoLayer::createScene() {
    engine::Scene* scene = engine::Scene::create();
    // When the layer cannot be made, the scene is still returned, only empty.
    if (DemoLayer* layer = DemoLayer::create()) scene->addChild(layer);
    return scene;
}

bool DemoLayer::init() {
    if (!engine::Layer::init()) return false;
    auto* background = engine::GradientLayer::create({40, 30, 70, 255}, {120, 60, 110, 255});
    // The negative order puts the gradient behind the sprites, which take the default; the strip
    // uses 4, the button 5 and bursts 10, so sparks show above them all.
    addChild(background, -10);
    addSprites();
    addButton();
    addScrollView();
    addListeners();
    return true;
}

void DemoLayer::addSprites() {
    for (const SpriteSpec& spriteSpec : kSprites) {
        const int side = static_cast<int>(spriteSpec.size);
        engine::Sprite* sprite =
            engine::Sprite::createWithTexture(solidTexture(side, side, spriteSpec.color));
        sprite->setPosition(spriteSpec.x, spriteSpec.y);
        addChild(sprite);
        // Spin and swing are separate endless actions on one sprite, so a 4 s turn and a 2.4 s
        // swing need not line up.
        sprite->run(engine::act::forever(engine::act::turnBy(spriteSpec.spinSeconds, 360.f)));
        auto* there = engine::act::overshoot(engine::act::moveBy(1.2f, {spriteSpec.driftX, 0.f}));
        // The exact opposite of the way out, for example +120 then -120, so repeating it does not
        // carry the sprite away.
        auto* back = engine::act::moveBy(1.2f, {-spriteSpec.driftX, 0.f});
        sprite->run(engine::act::forever(engine::act::sequence(there, back)));
    }
}

void DemoLayer::addButton() {
    // A placeholder picture of the game's art; without it the button still answers, it only shows nothing.
    engine::Button* play = engine::Button::create("MainScreen_PlayBtn.png");
    play->setPosition({kDesignWidth / 2, 380.f});
    play->onTap([this, play](engine::RefCounted*, engine::TapPhase type) {
        if (type != engine::TapPhase::Ended) return;
        engine::Audio::instance()->playEffect("TapButton.mp3");
        burst(play->getPosition());
    });
    addChild(play, 5);
}

void DemoLayer::addScrollView() {
    engine::ScrollView* strip = engine::ScrollView::create();
    strip->setDirection(engine::ScrollView::Direction::HORIZONTAL);
    strip->setSize({kDesignWidth - 80.f, 140.f});
    strip->setPosition({40.f, 120.f});
    strip->setBounceEnabled(true);
    strip->setClippingEnabled(true);
    const int count = static_cast<int>(std::size(kTileColors));
    // Each tile is 130 wide with a gap of 20, hence the step of 150. Eight tiles give 20 + 150 * 8
    // = 1220 against a visible width of 560, so there is something to scroll.
    strip->setScrolledSize({20.f + 150.f * static_cast<float>(count), 140.f});
    for (int i = 0; i < count; ++i) {
        engine::Sprite* tile = engine::Sprite::createWithTexture(solidTexture(130, 120, kTileColors[i]));
        tile->setPosition(85.f + 150.f * static_cast<float>(i), 70.f);
        strip->addChild(tile);
    }
    addChild(strip, 4);
}

void DemoLayer::addListeners() {
    auto* touches = engine::TouchListener::create();
    touches->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        burst(touch->getLocation());
        return true;
    };
    engine::SceneManager::instance()->getInputDispatcher()->addListener(touches, this);

    auto* keys = engine::KeyListener::create();
    keys->onKeyReleased = [this](engine::KeyEvent::KeyCode code, engine::Event*) {
        if (code == engine::KeyEvent::KeyCode::Back) askToQuit();
    };
    engine::SceneManager::instance()->getInputDispatcher()->addListener(keys, this);
}

namespace {

// One white dot for every burst of the process.
struct DemoDot {
    engine::RefPtr<engine::Texture> texture;
};

}  // namespace

void DemoLayer::burst(const engine::Vec2& where) {
    // This is a reference into process-wide storage, so the assignment below fills the shared
    // slot; if creation fails it stays empty and the next burst tries again.
    engine::RefPtr<engine::Texture>& dot = engine::processPart<DemoDot>().texture;
    if (!dot) dot = solidTexture(16, 16, engine::Rgba::White);
    engine::ParticleSystem* particles =
        engine::ParticleSystem::createWithDefinition(burstDefinition(), dot.get());
    particles->setPosition(where);
    // Without this, finished bursts would pile up as children of the layer.
    particles->setAutoRemoveOnFinish(true);
    addChild(particles, 10);
    ++bursts_;
}

void DemoLayer::askToQuit() {
    engine::DialogHost* dialogs = engine::hostServices().dialogs;
    if (!dialogs) {
        engine::SceneManager::instance()->end();
        return;
    }
    const std::string id =
        dialogs->showAlert("Leave the demo?", "The particles will miss you.", "", "Yes", "No");
    // The handler outlives this method, so it holds its own copy of the id. Comparing it keeps an
    // answer to another alert from ending the demo.
    engine::setAlertDismissHandler([id](const std::string& alertId, int button) {
        if (alertId == id && button == engine::kAlertPositiveButton) engine::SceneManager::instance()->end();
    });
}

bool DemoApp::onLaunch() {
    engine::SceneManager* manager = engine::SceneManager::instance();
    // A view the host has already set is kept; only its design size is changed.
    if (!manager->getView()) manager->setView(engine::ScreenView::create("Zumbara demo"));
    manager->getView()->setDesignSize(kDesignWidth, kDesignHeight, engine::FitPolicy::STRETCH);
    engine::Files::instance()->addSearchPath("images");
    engine::log("demo: touch anywhere for sparks, drag the strip, press back to leave");
    manager->runScene(DemoLayer::createScene());
    return true;
}

void DemoApp::onBackground() {
    engine::SceneManager::instance()->pause();
    engine::Audio::instance()->pauseAllEffects();
}

void DemoApp::onForeground() {
    engine::SceneManager::instance()->resume();
    engine::Audio::instance()->resumeAllEffects();
}

}  // namespace demo
