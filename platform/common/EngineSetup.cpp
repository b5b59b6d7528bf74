#include "platform/common/EngineSetup.h"

#include <memory>

#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/CairoRenderer.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/PngWriter.h"
#include "engine/UserDefault.h"

namespace host {

void startEngine(const std::vector<std::string>& resourceRoots, const std::string& writableDir,
                 const std::string& viewName, int screenWidth, int screenHeight) {
    engine::Director::reset();
    engine::Audio::destroyInstance();
    engine::UserDefault::destroyInstance();
    engine::FileUtils::destroyInstance();

    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoots(resourceRoots);
    if (!writableDir.empty()) files->setWritablePath(writableDir);

    const engine::Size frame{static_cast<float>(screenWidth), static_cast<float>(screenHeight)};
    engine::Director* director = engine::Director::getInstance();
    director->setOpenGLView(engine::GLView::createWithFrameSize(viewName, frame));
    director->setRenderer(std::make_unique<engine::CairoRenderer>(screenWidth, screenHeight));
    director->setAnimationInterval(static_cast<float>(kFrameSeconds));
}

void stopEngine() {
    // Pictures the game saved are finished before their folder may go away.
    engine::PngWriter::instance().waitIdle();
    engine::Director::reset();
    engine::Audio::destroyInstance();
    engine::UserDefault::destroyInstance();
    engine::platformServices() = engine::PlatformServices{};
    engine::setAlertDismissHandler({});
    engine::Application::setUrlOpener({});
    engine::setLogSink({});
    engine::FileUtils::destroyInstance();
}

}  // namespace host
