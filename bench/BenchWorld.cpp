#include "bench/BenchWorld.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "activities/spa/SpaView.h"
#include "app/Startup.h"
#include "engine/AppDelegate.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/PngWriter.h"
#include "engine/ProcessState.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ScreenView.h"
#include "engine/SettingsStore.h"
#include "engine/render/cairo/CairoRenderer.h"
#include "platform/headless/HeadlessHost.h"
#include "screens/LevelScreen.h"
#include "screens/MainScreen.h"

namespace bench {
namespace fs = std::filesystem;

namespace {

std::vector<std::string> resourceRoots() {
    return {ZB_RESOURCE_DIR, ZB_GENERATED_DIR};
}

struct WorkDir {
    std::string path;
    WorkDir() {
        std::string base = ZB_BENCH_WORK_DIR;
        std::error_code ec;
        fs::create_directories(base, ec);
        std::string templ = base + "/run-XXXXXX";
        if (char* made = mkdtemp(templ.data())) {
            path = made;
        } else {
            path = (fs::temp_directory_path() / "zumbara-bench").string();
            fs::create_directories(path, ec);
        }
    }
    ~WorkDir() {
        engine::PngWriter::instance().waitIdle();
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

template <typename T>
T* findIn(engine::Node* node) {
    if (!node) return nullptr;
    if (auto* found = dynamic_cast<T*>(node)) return found;
    for (engine::Node* child : node->getChildren()) {
        if (T* found = findIn<T>(child)) return found;
    }
    return nullptr;
}

std::unique_ptr<GameSession>& current() {
    static std::unique_ptr<GameSession> session;
    return session;
}

}  // namespace

template <typename T>
T* findLayer(engine::Node* root) {
    return findIn<T>(root);
}
template SpaView* findLayer<SpaView>(engine::Node*);

const std::string& workDir() {
    static WorkDir dir;
    return dir.path;
}

EngineWorld::EngineWorld(int width, int height) {
    GameSession::end();
    using namespace engine;
    HostInstall install;
    install.resourceRoots = resourceRoots();
    install.writableDir = workDir();
    install.viewName = "bench";
    install.screenWidth = width;
    install.screenHeight = height;
    // The figures, not the engine's chatter, are what this run prints.
    install.logSink = [](const std::string&) {};
    installHost(std::move(install));
    Files::instance()->setSearchPaths({"fonts", "images"});
    SceneManager* manager = SceneManager::instance();
    manager->getView()->setDesignSize(640.f, 1136.f, FitPolicy::STRETCH);
    scene_ = Scene::create();
    manager->runScene(scene_);
    manager->step(1.f / 60.f);
}

EngineWorld::~EngineWorld() {
    engine::resetProcessState();
}

GameSession& GameSession::at(int width, int height) {
    auto& session = current();
    if (!session || session->width_ != width || session->height_ != height) {
        session.reset();
        session.reset(new GameSession(width, height));
    }
    return *session;
}

void GameSession::end() {
    current().reset();
}

GameSession::GameSession(int width, int height) : width_(width), height_(height) {
    host::HeadlessConfig config;
    config.screenWidth = width;
    config.screenHeight = height;
    config.seed = 1;
    config.resourceRoots = resourceRoots();
    const std::string data = workDir() + "/game-" + std::to_string(width) + "x" + std::to_string(height);
    std::error_code ec;
    fs::remove_all(data, ec);
    fs::create_directories(data, ec);
    config.writableDir = data;
    // A fresh application first: the one it replaces takes the engine's audio down as it goes, which must
    // not be the new host's.
    engine::setLogSink([](const std::string&) {});
    zumbara::startGame(nullptr);
    host_ = std::make_unique<host::HeadlessHost>(config);
    if (!host_->ok() || !host_->launch(*engine::AppDelegate::instance())) {
        error_ = "the game did not launch: " + host_->error();
        return;
    }
    stepFrames(10);
}

GameSession::~GameSession() {
    host_.reset();
}

void GameSession::stepFrames(int count) {
    host_->runFrames(count);
}

double GameSession::timedFrame() {
    // The whole frame: what the scene does in it and the drawing of what that changed.
    const Clock::time_point start = Clock::now();
    host_->stepFrame();
    return msSince(start);
}

void GameSession::touch(int phase, const engine::Vec2& spaPoint) {
    engine::SceneManager* manager = engine::SceneManager::instance();
    const engine::Vec2 world = spa_ ? spa_->toWorld(spaPoint) : spaPoint;
    const engine::Vec2 view = manager->designToView(world);
    engine::ScreenView* screenView = manager->getView();
    switch (phase) {
        case 0:
            screenView->handleTouchBegin(1, view.x, view.y);
            break;
        case 1:
            screenView->handleTouchMove(1, view.x, view.y);
            break;
        default:
            screenView->handleTouchEnd(1, view.x, view.y);
            break;
    }
}

bool GameSession::reach(Stage stage) {
    if (!error_.empty()) return false;
    if (stage < stage_) {
        error_ = "the session has already passed that scene";
        return false;
    }
    engine::SceneManager* manager = engine::SceneManager::instance();
    while (stage_ < stage) {
        switch (stage_) {
            case Stage::Loading:
                // The loading screen hands over to the main screen at 6 s with a 1 s fade.
                stepFrames(8 * 60);
                break;
            case Stage::Main:
                manager->replaceScene(LevelScreen::createScene());
                stepFrames(90);
                break;
            case Stage::Level:
                manager->replaceScene(SpaView::createScene());
                stepFrames(30);
                spa_ = findLayer<SpaView>(manager->runningScene());
                if (!spa_ || !enterSpaMaskStep()) {
                    if (error_.empty()) error_ = "the Spa did not start";
                    return false;
                }
                break;
            case Stage::Spa:
                break;
        }
        stage_ = static_cast<Stage>(static_cast<int>(stage_) + 1);
    }
    return true;
}

// Mid-level with the cover in use: the first mask brush is taken up (which snapshots the cover) and rubbed
// across the face, and stays held while frames are measured.
bool GameSession::enterSpaMaskStep() {
    spa_->ToolEnter(6);
    // T12 enters after 5 s and slides for 1.5 s.
    stepFrames(7 * 60);
    engine::Sprite* brush = spa_->getTrayTool(12);
    if (!brush) return false;
    touch(0, brush->getPosition());
    stepFrames(1);
    if (!spa_->isHeld(SpaView::kSlotT12)) {
        error_ = "the mask brush could not be taken up";
        return false;
    }
    // A zig-zag across the forehead (the stamps land up and to the left of the finger), a frame per move
    // as a finger sends them; short enough that the step stays unfinished.
    for (int i = 0; i < 8; ++i) {
        touch(1, {i % 2 ? 520.f : 300.f, 560.f - 8.f * static_cast<float>(i)});
        stepFrames(1);
    }
    if (!spa_->isCoverReady(1) || !spa_->isHeld(SpaView::kSlotT12)) {
        error_ = "the mask step did not stay in progress";
        return false;
    }
    stepFrames(60);
    return true;
}

namespace {
engine::CairoRenderer* cairoRenderer() {
    return dynamic_cast<engine::CairoRenderer*>(engine::SceneManager::instance()->getRenderer());
}
}  // namespace

FullRedraws::FullRedraws(bool on) : on_(on) {
    if (on_ && cairoRenderer()) cairoRenderer()->setDamageTracking(false);
}

FullRedraws::~FullRedraws() {
    if (on_ && cairoRenderer()) cairoRenderer()->setDamageTracking(true);
}

}  // namespace bench
