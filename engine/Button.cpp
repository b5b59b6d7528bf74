#include "engine/Button.h"
#include "engine/Sprite.h"

namespace engine {
namespace {

// Pressed and disabled pictures are optional: an empty name means none.
Sprite* addStatePicture(Node* button, const std::string& file) {
    if (file.empty()) return nullptr;
    Sprite* sprite = Sprite::create(file);
    sprite->setVisible(false);
    button->addChild(sprite);
    return sprite;
}

bool loaded(const Sprite* sprite) {
    return sprite && sprite->getTexture();
}

}  // namespace

Button* Button::create(const std::string& normalImage, const std::string& selectedImage,
                       const std::string& disabledImage) {
    return make<Button>(normalImage, selectedImage, disabledImage);
}

bool Button::init(const std::string& normalImage, const std::string& selectedImage,
                  const std::string& disabledImage) {
    if (!Widget::init()) return false;
    setAnchor(Vec2::Centre);
    setPicture(normalImage);
    selected_ = addStatePicture(this, selectedImage);
    disabled_ = addStatePicture(this, disabledImage);
    updateLook();
    return true;
}

void Button::setPicture(const std::string& file) {
    if (normal_) {
        normal_->setTexture(file);
    } else {
        normal_ = Sprite::create(file);
        addChild(normal_);
    }
    // The button is as large as its normal picture; the other pictures centre on it.
    setSize(normal_->size());
    const Vec2 centre(size().width / 2, size().height / 2);
    for (Sprite* s : {normal_, selected_, disabled_}) {
        if (s) s->setPosition(centre);
    }
}

void Button::updateLook() {
    Sprite* shown = normal_;
    if (!enabled_ && loaded(disabled_)) {
        shown = disabled_;
    } else if (highlighted_ && loaded(selected_)) {
        shown = selected_;
    }
    for (Sprite* s : {normal_, selected_, disabled_}) {
        if (s) s->setVisible(s == shown);
    }
}

void Button::onPressStateChanged(bool pressed) {
    updateLook();
    if (pressed && !zoomed_ && zoomOnPress_ && zoomScale_ > 0.f) {
        restScaleX_ = getScaleX();
        restScaleY_ = getScaleY();
        setScale(restScaleX_ * (1.f + zoomScale_), restScaleY_ * (1.f + zoomScale_));
        zoomed_ = true;
    } else if (!pressed && zoomed_) {
        // Only a scale this button changed is put back, so the zoom never fights the game's own scaling.
        setScale(restScaleX_, restScaleY_);
        zoomed_ = false;
    }
}

void Button::onEnabledChanged() {
    updateLook();
}

}  // namespace engine
