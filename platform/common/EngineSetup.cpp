#include "platform/common/EngineSetup.h"

#include <memory>

#include "engine/AppDelegate.h"
#include "engine/Audio.h"
#include "engine/CairoRenderer.h"
#include "engine/Files.h"
#include "engine/HostServices.h"
#include "engine/Log.h"
#include "engine/PngWriter.h"
#include "engine/SceneManager.h"
#include "engine/ScreenView.h"
#include "engine/SettingsStore.h"

namespace host {

void startEngine(const std::vector<std::string>& resourceRoots, const std::string& writableDir,
                 const std::string& viewName, int screenWidth, int screenHeight) {
    engine::SceneManager::reset();
    engine::Audio::destroyInstance();
    engine::SettingsStore::destroyInstance();
    engine::Files::destroyInstance();

    engine::Files* files = engine::Files::instance();
    files->setResourceRoots(resourceRoots);
    if (!writableDir.empty()) files->setWritablePath(writableDir);

    const engine::Size frame{static_cast<float>(screenWidth), static_cast<float>(screenHeight)};
    engine::SceneManager* director = engine::SceneManager::instance();
    director->setView(engine::ScreenView::createWithSize(viewName, frame));
    director->setRenderer(std::make_unique<engine::CairoRenderer>(screenWidth, screenHeight));
    director->setFrameInterval(static_cast<float>(kFrameSeconds));
}

void stopEngine() {
    // Pictures the game saved are finished before their folder may go away.
    engine::PngWriter::instance().waitIdle();
    // An exit keeps every setting, even one stored after the last frame.
    if (engine::SettingsStore* store = engine::SettingsStore::instanceIfAlive()) store->flush();
    engine::SceneManager::reset();
    engine::Audio::destroyInstance();
    engine::SettingsStore::destroyInstance();
    engine::hostServices() = engine::HostServices{};
    engine::setAlertDismissHandler({});
    engine::AppDelegate::setUrlOpener({});
    engine::AppDelegate::setAllowedUrls({});
    engine::setLogSink({});
    engine::Files::destroyInstance();
}

}  // namespace host
