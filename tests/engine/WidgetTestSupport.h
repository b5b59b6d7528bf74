#pragma once
// Widget tests: real picture files for buttons (written per test process), touches in design coordinates
// through the view, and a recorder of a widget's touch events.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "engine/PngWriter.h"
#include "engine/SceneManager.h"
#include "engine/ScreenView.h"
#include "engine/Widget.h"
#include "tests/engine/EngineTestSupport.h"

namespace widgettest {

// Name, size and colour (premultiplied ARGB) of every picture the widget tests load.
struct Picture {
    const char* name;
    int width, height;
    uint32_t argb;
};
inline constexpr Picture kPictures[] = {
    {"button.png", 100, 60, 0xff3060d0},
    {"button_pressed.png", 100, 60, 0xffd06030},
    {"button_disabled.png", 100, 60, 0xff808080},
    {"level.png", 400, 600, 0xff30a050},
};

inline std::string typeName(engine::TapPhase type) {
    switch (type) {
        case engine::TapPhase::Began:
            return "began";
        case engine::TapPhase::Moved:
            return "moved";
        case engine::TapPhase::Ended:
            return "ended";
        case engine::TapPhase::Cancelled:
            return "cancelled";
    }
    return "?";
}

using Events = std::vector<std::string>;

class WidgetTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Per process: ctest may run several of these tests at once.
        dir_ = std::string(ZB_TEST_BINARY_DIR) + "/widget_pictures_" + std::to_string(::getpid());
        std::filesystem::create_directories(dir_ + "/images");
        for (const Picture& p : kPictures) {
            std::vector<uint32_t> pixels(static_cast<size_t>(p.width) * p.height, p.argb);
            ASSERT_TRUE(engine::writePngFile(dir_ + "/images/" + p.name, pixels.data(), p.width, p.height,
                                             p.width, 1));
        }
        engine::Files::destroyInstance();
        engine::Files::instance()->setResourceRoots({dir_});
        engine::Files::instance()->addSearchPath("images");
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::Files::destroyInstance();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    // Touches at design points, delivered through the view as a host delivers them.
    engine::ScreenView* view() const { return engine::SceneManager::instance()->getView(); }
    engine::Vec2 toView(const engine::Vec2& p) const {
        return engine::SceneManager::instance()->designToView(p);
    }
    void down(const engine::Vec2& p, int id = 1) {
        const engine::Vec2 v = toView(p);
        view()->handleTouchBegin(id, v.x, v.y);
    }
    void move(const engine::Vec2& p, int id = 1) {
        const engine::Vec2 v = toView(p);
        view()->handleTouchMove(id, v.x, v.y);
    }
    void up(const engine::Vec2& p, int id = 1) {
        const engine::Vec2 v = toView(p);
        view()->handleTouchEnd(id, v.x, v.y);
    }
    void tap(const engine::Vec2& p) {
        down(p);
        move(p + engine::Vec2(2.f, 0.f));
        up(p + engine::Vec2(2.f, 0.f));
    }
    // Records "<tag>:<event>" for every call-back of the widget.
    void record(engine::Widget* widget) {
        widget->onTap([this](engine::RefCounted* sender, engine::TapPhase type) {
            events.push_back(std::to_string(static_cast<engine::Node*>(sender)->getTag()) + ":" +
                             typeName(type));
        });
    }

    Events events;

private:
    std::string dir_;
};

}  // namespace widgettest
