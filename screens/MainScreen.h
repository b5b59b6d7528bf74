#pragma once
#include <string>
#include <vector>

#include "engine/Events.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "services/NativeAlert.h"

namespace engine {
class Scene;
}

// The home screen: bride and groom, the swinging title, play, sound, rate, share and privacy.
class MainScreen : public engine::Layer {
public:
    static engine::Scene* createScene();
    // How its pictures are named, for decoding them ahead.
    static std::vector<std::string> pictures() { return {"MainScreen_"}; }
    static MainScreen* create() { return ::engine::make<MainScreen>(); }
    bool init() override;
    void onNativeAlertDismissed(int tag, NativeAlert::ButtonType button);

    // The getters pass on the stored pointer with no ownership, and give null while the sprite has
    // not been assigned.
    engine::Sprite* getPlayButton() const { return play_; }
    engine::Sprite* getSoundButton() const { return sound_; }
    engine::Sprite* getRateButton() const { return rate_; }
    engine::Sprite* getShareButton() const { return share_; }
    engine::Sprite* getPrivacyButton() const { return privacy_; }
    engine::Sprite* getBackground() const { return background_; }

    // The only two pages the game opens: settings of the product, fixed at build time.
    static constexpr const char* StorePageUrl =
        "https://play.google.com/store/apps/details?id=com.zumbara.game";
    static constexpr const char* PrivacyPageUrl = "https://www.zumbara.example/privacy";

private:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(engine::KeyEvent::KeyCode code, engine::Event* event);
    void applySoundSwitch(bool off, bool atCreation);
    // The snapshot and, 0.25 s later, the share: only once the parental gate has been passed.
    void share();

    // These plain pointers hold no reference, so something else must keep the sprites alive while
    // they are used here.
    engine::Sprite* background_ = nullptr;
    engine::Sprite* girl_ = nullptr;
    engine::Sprite* boy_ = nullptr;
    engine::Sprite* girlEyes_ = nullptr;
    engine::Sprite* boyEyes_ = nullptr;
    engine::Sprite* title_ = nullptr;
    engine::Sprite* play_ = nullptr;
    engine::Sprite* sound_ = nullptr;
    engine::Sprite* rate_ = nullptr;
    engine::Sprite* share_ = nullptr;
    engine::Sprite* privacy_ = nullptr;
    engine::Vec2 lastTouch_;
};
