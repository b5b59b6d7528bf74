#pragma once
// The frame every activity scene is built on: the banner, the home / next / share sprites, the back key and
// its "go home?" dialog, the tap sound, the input switches, the rewarded-video unlock and the completion
// celebration.
//
// A new activity scene fills these hooks, and nothing else of the frame needs overriding:
// clang-format off
//   init()                  build the scene: beginFrame(options), then its own layout, then endFrame();
//                           false on failure.
//   touchBegan/Moved/Ended  its own touch handling, with the point already in layer space (the frame has
//                           already run the home / next / share tests unless frameButtonsFirst() says
//                           otherwise).
//   frameButtonsFirst()     false for a scene that interleaves the frame's button tests with its own order.
//   shareHiddenNodes()      the nodes left out of a shared picture (the frame's buttons plus the scene's
//                           panels).
// clang-format on
// and calls these to use the frame: offerRewardedUnlock(unlock) for a locked item,
// startPhaseComplete(allChosen) or celebrate(position) + showNextAndShare() at the end, goNext() is the next
// sprite's route (where it leads is the level table's, screens/SceneRegistry.h), TapSound(),
// TouchDisable()/TouchEnable(), disableKeyback()/enableKeyback().
#include <functional>
#include <string>
#include <vector>

#include "engine/Events.h"
#include "engine/Layer.h"
#include "engine/RefCounted.h"
#include "engine/Sprite.h"
#include "services/NativeAlert.h"

namespace engine {
class Scene;
}

class ActivityScene : public engine::Layer {
public:
    // The pictures the frame itself loads (its buttons and the hint's hand), decoded ahead with a level's
    // own.
    static std::vector<std::string> framePictures() {
        return {"home.png", "next.png", "MainScreen_Share.png", "hand.png"};
    }
    // The frame's buttons and routes for one scene (see each activity's own layout for the positions).
    struct FrameOptions {
        bool showBanner = true;
        bool hasNext = false;
        bool hasShare = false;
        // Share visible and usable from the start (the dress-ups); otherwise hidden until the celebration.
        bool shareVisibleAtStart = false;
        // The Spa and the mehndi and haldi scenes keep next hidden until their last step.
        bool nextVisibleAtStart = false;
        // A scene whose home is a button widget of its own (the hairstyle selection) leaves it out.
        bool hasHome = true;
        int buttonZ = 5;
        engine::Vec2 homePosition;  // default (55 - mrXGap, 973), filled by beginFrame when left at (0, 0)
        engine::Vec2 nextPosition;
        engine::Vec2 sharePosition;
        // The scene the next sprite leads to, straight or after the loading screen's interstitial, once the
        // level table has set WhichLevel to the level this one leads to; empty: that level's first scene.
        std::function<engine::Scene*()> nextScene;
        // Where the back key's "Yes" goes (the level screen unless a scene says otherwise).
        std::function<engine::Scene*()> backScene;
        // Where the home sprite goes (the level screen).
        std::function<engine::Scene*()> homeScene;
    };

    // Frame members shared by every activity.
    void TapSound();
    void TouchDisable();
    void TouchEnable();
    void disableKeyback();
    void enableKeyback();
    virtual void onKeyReleased(engine::KeyEvent::KeyCode code, engine::Event* event);
    virtual void onNativeAlertDismissed(int tag, NativeAlert::ButtonType button);
    // The reward poll: consumes isVideoWatch, then runs the unlock given to offerRewardedUnlock.
    void checkVideoAdReward(float dt);
    // The completion check, every 0.2 s after startPhaseComplete.
    void PhaseComplete(float dt);

    // Leaving the scene stops every looping effect it started (a held shower or dryer), whatever the route.
    void onLeaving() override;
    void onExit() override;

    engine::Sprite* getHomeSprite() const { return home_; }
    engine::Sprite* getNextSprite() const { return next_; }
    engine::Sprite* getShareSprite() const { return share_; }
    const engine::Vec2& getLastTouch() const { return lastTouch_; }
    bool isCelebrated() const { return celebrated_; }

protected:
    // Steps 1 and 2 of creation: the layer and (unless options say no) the top banner.
    bool beginFrame(const FrameOptions& options);
    // Steps 3 to 5: the home / next / share sprites, the touch and key listeners, the fitting scale.
    void endFrame();

    // The scene's own touch handling; the point is already in layer space and stored as the last touch. One
    // finger at a time: while a touch is down, another finger reaches neither these hooks nor the frame's
    // sprites, so a second finger never takes up a second tool.
    virtual void touchBegan(const engine::Vec2& point, engine::Touch* touch) {
        (void)point;
        (void)touch;
    }
    virtual void touchMoved(const engine::Vec2& point, engine::Touch* touch) {
        (void)point;
        (void)touch;
    }
    virtual void touchEnded(const engine::Vec2& point, engine::Touch* touch) {
        (void)point;
        (void)touch;
    }
    // Home, next and share tests for a touch down, in that order; none of them ends the scene's own dispatch.
    void handleFrameButtons(const engine::Vec2& point);
    // The three tests one by one, for scenes that interleave them with their own; true when the sprite acted.
    bool handleHome(const engine::Vec2& point);
    bool handleNext(const engine::Vec2& point);
    // The share sprite asks the parental gate; sharePicture (the snapshot, then the share 0.25 s later) runs
    // only once it is passed.
    bool handleShare(const engine::Vec2& point);
    void sharePicture();
    // Runs the frame's button tests before touchBegan; a scene with its own order calls handleFrameButtons
    // itself.
    virtual bool frameButtonsFirst() const { return true; }

    // The next sprite's route: through the loading screen when an interstitial is ready, else the next scene.
    void goNext();
    // The nodes to leave out of a shared picture (the frame's buttons plus the scene's panels).
    virtual std::vector<engine::Node*> shareHiddenNodes();

    // The rewarded-video unlock: shows the "Get for free" dialog (tag 3733) unless a scene gives its own
    // message; on "Yes" asks for a video and, when one shows, polls every frame for the reward, then runs
    // unlock.
    void offerRewardedUnlock(std::function<void()> unlock, const std::string& message = "");
    // The completion celebration: allChosen is asked at once and every 0.2 s until it holds, then the effect,
    // the two sounds, and the pulsing next and share sprites.
    void startPhaseComplete(std::function<bool()> allChosen);
    // The end-of-activity effect on its own ("ViewComplete.plist" at `position`, z 10, and the two sounds).
    void celebrate(const engine::Vec2& position);
    // The same effect in the middle of what the player sees, on any screen shape.
    void celebrateAtCentre();
    // A control of the scene's own that takes its touches itself: where it is on show and drawn over home,
    // next or share, a touch down on it leaves that button alone.
    void answersBeforeFrameButtons(engine::Node* control);
    // Starts the pulse of the next sprite (and the share sprite when there is one) and shows them.
    void showNextAndShare();

    FrameOptions frame_;
    engine::Sprite* home_ = nullptr;
    engine::Sprite* next_ = nullptr;
    engine::Sprite* share_ = nullptr;
    engine::TouchListener* touchListener_ = nullptr;
    engine::KeyListener* keyListener_ = nullptr;
    engine::Vec2 lastTouch_;
    bool celebrated_ = false;

private:
    void stopOwnLoops();
    bool coveredAt(const engine::Node* button, const engine::Vec2& point) const;
    // Top-level child of this layer that holds `node` (itself when it is one).
    const engine::Node* childHolding(const engine::Node* node) const;

    std::vector<engine::RefPtr<engine::Node>> ownControls_;
    // From a passed gate until the picture is handed to the host: further taps on share do nothing.
    bool sharing_ = false;

    std::function<void()> pendingUnlock_;
    // The touch in play (-1: none), and the effect ids this scene may have started.
    int activeTouch_ = -1;
    // The level this scene belongs to, for the level table's next route.
    int level_ = 0;
    unsigned firstEffectId_ = 0;
    unsigned lastEffectId_ = 0;
    std::function<bool()> allChosen_;
};
