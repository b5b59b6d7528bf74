/*
 * Keeps a tool's state in its sprites: the tray picture's opacity says whether it can be taken up,
 * and an action running on the hand picture blocks it until the glide home is over. That is why
 * the methods can be const.
 */
#include "services/TrayTool.h"

#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "services/FeedbackEffects.h"

bool TrayTool::canTakeUp(const engine::Vec2& point) const {
    if (!tray_ || tray_->getOpacity() != traytool::kUsable) return false;
    if (!tray_->bounds().containsPoint(point)) return false;
    // Where hand and tray are one sprite, a pulse from makeUsable() is also a running action and
    // would keep this false.
    return !hand_ || hand_->runningActionCount() == 0;
}

void TrayTool::carry(const TrayToolSpec& setup, const engine::Vec2& point, engine::Node* tip) const {
    if (hand_) {
        hand_->setPosition(point + setup.handOffset);
        hand_->setVisible(true);
        if (setup.hideTrayWhileHeld && tray_) tray_->setVisible(false);
    }
    if (setup.movesTip && tip) {
        tip->setPosition(point + setup.tipOffset);
        if (setup.tipScale > 0.f) tip->setScale(setup.tipScale);
    }
}

void TrayTool::glideHome(std::function<void()> arrived) const {
    using namespace engine;
    if (!hand_) {
        if (arrived) arrived();
        return;
    }
    engine::Sprite* tray = tray_;
    hand_->run(
        act::sequence(act::moveTo(traytool::kGlideHome, home_), act::hide(), act::call([tray, arrived] {
                          if (tray) tray->setVisible(true);
                          if (arrived) arrived();
                      })));
}

void TrayTool::makeUsable(float half) const {
    if (!tray_) return;
    tray_->setOpacity(traytool::kUsable);
    if (half > 0.f) pulseForever(tray_, half);
}

void TrayTool::retire() const {
    if (!tray_) return;
    tray_->stopActions();
    // The pulse may be stopped at any point of its swing, which would leave the picture at an odd
    // size.
    tray_->setScale(1.f);
    tray_->setOpacity(traytool::kUsed);
}
