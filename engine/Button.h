#pragma once
// A picture that acts on touch: pressed look, zoom on press, keeping the touches it claims, and the tap
// phases.
#include <string>

#include "engine/Widget.h"

namespace engine {

class Sprite;

// A picture button: normal image, optional pressed and disabled images, zoom on press on or off.
class Button : public Widget {
public:
    static Button* create(const std::string& normalImage, const std::string& selectedImage = "",
                          const std::string& disabledImage = "");
    using Widget::init;
    bool init(const std::string& normalImage, const std::string& selectedImage,
              const std::string& disabledImage);
    void setPicture(const std::string& file);
    // Off: pressing leaves the scale alone.
    void setPressEffect(bool enabled) { zoomOnPress_ = enabled; }
    bool hasPressEffect() const { return zoomOnPress_; }
    // How much bigger the pressed button draws (0.1 = 10 %); 0 turns the zoom off as well.
    void setPressZoom(float scale) { zoomScale_ = scale; }
    float pressZoom() const { return zoomScale_; }
    Sprite* normalPicture() const { return normal_; }

protected:
    void onPressStateChanged(bool pressed) override;
    void onEnabledChanged() override;
    // Which picture shows for the current state; a pressed or disabled picture that failed to load is
    // skipped.
    void updateLook();
    Sprite* normal_ = nullptr;
    Sprite* selected_ = nullptr;
    Sprite* disabled_ = nullptr;
    bool zoomOnPress_ = true;
    float zoomScale_ = 0.1f;
    float restScaleX_ = 1.f, restScaleY_ = 1.f;
    bool zoomed_ = false;
};

}  // namespace engine
