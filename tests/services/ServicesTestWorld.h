#pragma once
// A headless game world for service and scene tests: a scene manager on a chosen screen with the cairo
// renderer, pictures of known sizes in a temporary resource folder, the recording audio backend, a fresh
// settings store, and host twins for dialogs, ads and sharing that record what the game asks of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/AppDelegate.h"
#include "engine/Audio.h"
#include "engine/Events.h"
#include "engine/Files.h"
#include "engine/HostServices.h"
#include "engine/PngWriter.h"
#include "engine/ProcessState.h"
#include "engine/RecordingAudio.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ScreenView.h"
#include "engine/SettingsStore.h"
#include "engine/Transition.h"
#include "engine/render/cairo/CairoRenderer.h"
#include "services/AdsHelper.h"
#include "services/NativeAlert.h"
#include "state/GameState.h"
#include "state/Layout.h"

namespace worldtest {

namespace fs = std::filesystem;

struct Dialog {
    std::string id, title, message, other, positive, negative;
};

class RecordingDialogs : public engine::DialogHost {
public:
    std::string showAlert(const std::string& title, const std::string& message, const std::string& other,
                          const std::string& positive, const std::string& negative) override {
        open.push_back({std::to_string(++next), title, message, other, positive, negative});
        shown.push_back(open.back());
        return open.back().id;
    }
    // Closes the newest dialog as the host would report it.
    void answer(int buttonIndex) {
        ASSERT_FALSE(open.empty()) << "no dialog is open";
        const Dialog d = open.back();
        open.pop_back();
        NativeAlert::alertDidDismiss(d.id, buttonIndex);
    }
    void answerPositive() { answer(engine::kAlertPositiveButton); }
    void answerNegative() { answer(engine::kAlertNegativeButton); }
    std::vector<Dialog> open, shown;
    int next = 0;
};

class RecordingAds : public engine::AdNetwork {
public:
    void initialize() override {}
    void setListener(engine::AdListener* l) override { listener = l; }
    void load(const std::string& placement) override { loads.push_back(placement); }
    void show(const std::string& placement) override { shows.push_back(placement); }
    void hide(const std::string& placement) override { hides.push_back(placement); }
    bool isReady(const std::string& placement) const override {
        auto it = ready.find(placement);
        return it != ready.end() && it->second;
    }
    size_t shown(const std::string& placement) const {
        return static_cast<size_t>(std::count(shows.begin(), shows.end(), placement));
    }
    engine::AdListener* listener = nullptr;
    std::map<std::string, bool> ready;
    std::vector<std::string> loads, shows, hides;
};

class RecordingShare : public engine::ShareHost {
public:
    bool shareImage(const std::string& fileName) override {
        shared.push_back(fileName);
        return true;
    }
    std::vector<std::string> shared;
};

// Background and foreground as the real application does them: the engine pauses under an advertisement.
class TestApp : public engine::AppDelegate {
public:
    bool onLaunch() override { return true; }
    void onBackground() override { engine::SceneManager::instance()->pause(); }
    void onForeground() override { engine::SceneManager::instance()->resume(); }
};

struct Picture {
    const char* name;
    int width, height;
};

// The pictures the screens and the frame name, at the placeholder kit's sizes.
inline constexpr Picture kPictures[] = {
    {"loadbg.jpg", 640, 1136},
    {"loadback.png", 500, 50},
    {"loadup.png", 480, 36},
    {"MainScreen_BG.jpg", 640, 1136},
    {"MainScreen_Girl.png", 340, 760},
    {"MainScreen_Boy.png", 260, 800},
    {"MainScreen_GirlEB.png", 340, 760},
    {"MainScreen_BoyEB.png", 260, 800},
    {"MainScreen_Title.png", 520, 260},
    {"MainScreen_PlayBtn.png", 220, 220},
    {"MainScreen_SoundON.png", 100, 100},
    {"MainScreen_SoundOFF.png", 100, 100},
    {"MainScreen_Rate.png", 100, 100},
    {"MainScreen_Share.png", 90, 90},
    {"Gate_Panel.png", 560, 520},
    {"Gate_Close.png", 72, 72},
    {"Gate_Ask0.png", 500, 90},
    {"Gate_Ask1.png", 500, 90},
    {"Gate_Ask2.png", 500, 90},
    {"Gate_Ask3.png", 500, 90},
    {"Gate_Ask4.png", 500, 90},
    {"Gate_Ask5.png", 500, 90},
    {"Gate_Ask6.png", 500, 90},
    {"Gate_Ask7.png", 500, 90},
    {"Gate_Ask8.png", 500, 90},
    {"Gate_Ask9.png", 500, 90},
    {"Gate_Digit0.png", 100, 100},
    {"Gate_Digit1.png", 100, 100},
    {"Gate_Digit2.png", 100, 100},
    {"Gate_Digit3.png", 100, 100},
    {"Gate_Digit4.png", 100, 100},
    {"Gate_Digit5.png", 100, 100},
    {"Gate_Digit6.png", 100, 100},
    {"Gate_Digit7.png", 100, 100},
    {"Gate_Digit8.png", 100, 100},
    {"Gate_Digit9.png", 100, 100},
    {"MainScreen_Privacy.png", 150, 60},
    {"LevelScreen_BG.png", 1000, 1500},
    {"VideoIcon.png", 120, 90},
    {"home.png", 90, 90},
    {"next.png", 90, 90},
    {"hand.png", 120, 140},
};
inline constexpr const char* kSounds[] = {
    "TapButton.mp3",      "Panel Entry.mp3",    "TitleSound.mp3",     "particle1.mp3",
    "ParticalSound3.mp3", "Ending sparkle.mp3", "laugh.mp3",          "appriciation_0.mp3",
    "appriciation_1.mp3", "appriciation_2.mp3", "appriciation_3.mp3", "appriciation_4.mp3",
    "appriciation_5.mp3", "appriciation_6.mp3", "appriciation_7.mp3", "appriciation_8.mp3",
};

inline void writeSolidPng(const fs::path& path, int w, int h, uint32_t argb) {
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h, argb);
    ASSERT_TRUE(engine::writePngFile(path.string(), pixels.data(), w, h, w));
}

class GameWorld : public ::testing::Test {
protected:
    void SetUp() override { startWorld(640, 1136); }

    void startWorld(int width, int height) {
        // Suite and test together: two suites may hold tests of the same name, and CTest runs them at once.
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string folder = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : folder) {
            if (c == '/') c = '_';
        }
        root_ = fs::path(ZB_TEST_BINARY_DIR) / "world" / folder;
        fs::remove_all(root_);
        fs::create_directories(root_ / "res" / "images");
        fs::create_directories(root_ / "data");
        for (const Picture& p : kPictures)
            writeSolidPng(root_ / "res" / "images" / p.name, p.width, p.height, 0xff808080u);
        for (const char* s : kSounds) std::ofstream(root_ / "res" / "images" / s) << "sound";
        // A real burst (its texture embedded) under the names the game's effects use.
        for (const char* plist : {"ToolCompleteNew.plist", "ViewComplete.plist"}) {
            fs::copy_file(fs::path(ZB_TEST_DATA_DIR) / "particles" / "gravity_embedded.plist",
                          root_ / "res" / "images" / plist);
        }
        writeExtraAssets(root_ / "res" / "images");

        // The process state starts afresh, with this world's host crossings installed.
        engine::HostInstall install;
        install.resourceRoots = {(root_ / "res").string()};
        install.writableDir = (root_ / "data").string();
        install.viewName = "test";
        install.screenWidth = width;
        install.screenHeight = height;
        install.renderer = std::make_unique<engine::CairoRenderer>();
        auto backend = std::make_unique<engine::RecordingAudioBackend>();
        audio = backend.get();
        install.audio = std::move(backend);
        install.urlOpener = [this](const std::string& url) {
            urls.push_back(url);
            return true;
        };
        install.dialogs = &dialogs;
        install.share = &share;
        install.ads = &ads;
        engine::installHost(std::move(install));

        engine::Files::instance()->addSearchPath("images");
        engine::SceneManager::instance()->getView()->setDesignSize(640.f, 1136.f, engine::FitPolicy::STRETCH);
        zumbara::computeLayout({float(width), float(height)});
        app_ = std::make_unique<TestApp>();
        AdsHelper::initializeAds();
    }

    void TearDown() override {
        // Dialogs still open are closed some other way, so no callback outlives the test.
        while (!dialogs.open.empty()) dialogs.answer(0);
        engine::resetProcessState();
        app_.reset();
    }

    // Pictures a test suite needs besides the shared ones.
    virtual void writeExtraAssets(const fs::path& imagesDir) { (void)imagesDir; }
    const fs::path& root() const { return root_; }

    // Runs a scene as the launch routine does.
    void run(engine::Scene* scene) { engine::SceneManager::instance()->runScene(scene); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine::SceneManager::instance()->step(1.f / 60.f);
    }
    // Whole frames of 1/60 s for about `seconds`.
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }
    // The build's generated placeholders, after the world's own pictures, as real assets come before them;
    // `sample` is one picture they must hold.
    void usePlaceholderArt(const char* sample) {
        const fs::path art = fs::path(ZB_TEST_BINARY_DIR).parent_path() / "generated-resources";
        ASSERT_TRUE(fs::exists(art / "images" / sample)) << "build the zb_art target first";
        engine::Files::instance()->addResourceRoot(art.string());
    }
    // The share is called 0.25 s after a tap once the picture is complete: the frames here outrun the encoder
    // thread, so let it finish between them.
    void secondsWithEncoder(double s) {
        for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i) {
            engine::PngWriter::instance().waitIdle();
            frames(1);
        }
    }

    engine::Scene* running() const { return engine::SceneManager::instance()->runningScene(); }
    // The scene being shown or faded to: the incoming scene of a running transition.
    engine::Scene* current() const {
        engine::Scene* scene = engine::SceneManager::instance()->getNextScene();
        while (scene && scene->isTransition()) scene = scene->getIncomingScene();
        return scene;
    }
    bool inTransition() const {
        engine::Scene* scene = engine::SceneManager::instance()->getNextScene();
        return scene && scene->isTransition();
    }
    float transitionSeconds() const;

    template <class T>
    T* layerIn(engine::Scene* scene) const {
        if (!scene) return nullptr;
        for (engine::Node* child : scene->getChildren()) {
            if (auto* layer = dynamic_cast<T*>(child)) return layer;
        }
        return nullptr;
    }
    template <class T>
    T* currentLayer() const {
        return layerIn<T>(current());
    }

    // Touches in design units through the whole input path (view coordinates, dispatcher, listeners).
    engine::Vec2 toView(const engine::Vec2& design) const {
        return engine::SceneManager::instance()->getView()->designToView(design);
    }
    void touchDown(const engine::Vec2& p, int id = 1) {
        const engine::Vec2 v = toView(p);
        engine::SceneManager::instance()->getView()->handleTouchBegin(id, v.x, v.y);
    }
    void touchMove(const engine::Vec2& p, int id = 1) {
        const engine::Vec2 v = toView(p);
        engine::SceneManager::instance()->getView()->handleTouchMove(id, v.x, v.y);
    }
    void touchUp(const engine::Vec2& p, int id = 1) {
        const engine::Vec2 v = toView(p);
        engine::SceneManager::instance()->getView()->handleTouchEnd(id, v.x, v.y);
    }
    void tap(const engine::Vec2& p) {
        touchDown(p);
        touchUp(p);
    }
    // Taps the centre of a node as it stands on the screen.
    void tapNode(const engine::Node* node) {
        const engine::Vec2 centre(node->size().width * 0.5f, node->size().height * 0.5f);
        tap(node->toWorld(centre));
    }
    void backKey() {
        engine::InputDispatcher* d = engine::SceneManager::instance()->getInputDispatcher();
        d->dispatchKey(engine::KeyEvent::KeyCode::Back, true);
        d->dispatchKey(engine::KeyEvent::KeyCode::Back, false);
    }
    bool inputOn() const { return engine::SceneManager::instance()->getInputDispatcher()->isEnabled(); }

    size_t played(const std::string& file) const {
        size_t n = 0;
        for (const auto& r : audio->records())
            n += r.kind == engine::AudioRecordKind::PlayEffect && r.file == file;
        return n;
    }
    size_t count(engine::AudioRecordKind kind) const {
        size_t n = 0;
        for (const auto& r : audio->records()) n += r.kind == kind;
        return n;
    }

    engine::RecordingAudioBackend* audio = nullptr;
    RecordingDialogs dialogs;
    RecordingAds ads;
    RecordingShare share;
    std::vector<std::string> urls;
    fs::path root_;

private:
    std::unique_ptr<TestApp> app_;
};

inline float GameWorld::transitionSeconds() const {
    engine::Scene* scene = engine::SceneManager::instance()->getNextScene();
    auto* t = dynamic_cast<engine::Transition*>(scene);
    return t ? t->getDuration() : -1.f;
}

}  // namespace worldtest
