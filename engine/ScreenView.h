#pragma once
// The rendering view: the window's frame size in pixels, the design resolution and how one maps onto the
// other. Hosts create it and feed it touches in view coordinates (pixels, origin top left, y down).
#include <string>
#include <vector>

#include "engine/Events.h"
#include "engine/Math.h"
#include "engine/RefCounted.h"

namespace engine {

struct SurfaceAttributes {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8, depthBits = 24, stencilBits = 8;
    int multisamplingCount = 0;
};

enum class FitPolicy {
    // Each axis scaled independently so that the design fills the frame: no border, no cropping.
    STRETCH,
    // The frame is the design, one unit per pixel.
    NONE,
};

class ScreenView : public RefCounted {
public:
    static ScreenView* create(const std::string& viewName);
    static ScreenView* createWithSize(const std::string& viewName, const Size& frameSize);
    bool init(const std::string& viewName, const Size& frameSize);

    static void setSurfaceAttributes(const SurfaceAttributes& attrs);
    static SurfaceAttributes getSurfaceAttributes();

    const std::string& getViewName() const { return viewName_; }
    void setViewName(const std::string& name) { viewName_ = name; }
    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return frameSize_; }
    void setDesignSize(float width, float height, FitPolicy policy);
    const Size& getDesignSize() const { return designSize_; }
    FitPolicy getFitPolicy() const { return policy_; }
    // Pixels per design unit along each axis.
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    Size visibleSize() const { return designSize_; }

    // View (pixels, y down) <-> GL (design units, y up).
    Vec2 viewToDesign(const Vec2& viewPoint) const;
    Vec2 designToView(const Vec2& designPoint) const;
    // Design units -> framebuffer pixels (y down), for the renderer.
    AffineTransform getDesignToFrameTransform() const;

    // Host input, in view coordinates. Touches are matched by id.
    void handleTouchesBegin(int num, const int ids[], const float xs[], const float ys[]);
    void handleTouchesMove(int num, const int ids[], const float xs[], const float ys[]);
    void handleTouchesEnd(int num, const int ids[], const float xs[], const float ys[]);
    void handleTouchesCancel(int num, const int ids[], const float xs[], const float ys[]);
    void handleTouchBegin(int id, float x, float y) { handleTouchesBegin(1, &id, &x, &y); }
    void handleTouchMove(int id, float x, float y) { handleTouchesMove(1, &id, &x, &y); }
    void handleTouchEnd(int id, float x, float y) { handleTouchesEnd(1, &id, &x, &y); }
    void handleTouchCancel(int id, float x, float y) { handleTouchesCancel(1, &id, &x, &y); }
    int getActiveTouchCount() const;
    // A touch of that id is down now (its end may not have reached any listener if input was off).
    bool isTouchDown(int id) const;

    bool isReady() const { return true; }
    void end() {}

private:
    void updateScale();
    std::string viewName_;
    Size frameSize_;
    Size designSize_;
    FitPolicy policy_ = FitPolicy::NONE;
    float scaleX_ = 1.f, scaleY_ = 1.f;
    std::vector<RefPtr<Touch>> touches_;
};

}  // namespace engine
