#pragma once
// A scene for trying the gesture recognizer by hand or from a script: every touch goes to a
// TSimpleGestureRecognizer, and each gesture it reports is logged and shown by a marker of its kind.
#include <map>

#include "engine/Events.h"
#include "engine/Layer.h"
#include "engine/RefCounted.h"
#include "gesture/TGestureHandler.h"
#include "gesture/TSimpleGestureRecognizer.h"

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

class GestureLab : public engine::Layer, public TGestureHandler {
public:
    enum class Marker { Tap, LongPress, Pan, Pinch, Rotation, Swipe, Count };

    static engine::Scene* createScene();
    static GestureLab* create() { return ::engine::make<GestureLab>(); }
    bool init() override;
    ~GestureLab() override;

    bool onGestureTap(TGestureTap* gesture) override;
    bool onGestureLongPress(TGestureLongPress* gesture) override;
    bool onGesturePan(TGesturePan* gesture) override;
    bool onGesturePinch(TGesturePinch* gesture) override;
    bool onGestureRotation(TGestureRotation* gesture) override;
    bool onGestureSwipe(TGestureSwipe* gesture) override;

    TSimpleGestureRecognizer* getRecognizer() const { return recognizer_.get(); }
    engine::Sprite* getMarker(Marker kind) const { return markers_[static_cast<int>(kind)]; }

    // With one pointer there is no second finger: while the mirror is on (the space key held), every touch
    // that begins brings a twin mirrored through the centre of the screen, so spreading pinches and circling
    // rotates.
    void setMirrorFinger(bool on) { mirror_ = on; }
    bool isMirrorFinger() const { return mirror_; }
    static constexpr int kMirrorIdOffset = 1 << 20;
    static constexpr engine::KeyEvent::KeyCode kMirrorKey = engine::KeyEvent::KeyCode::Space;

private:
    void addMarkers();
    void addListeners();
    bool touchBegan(engine::Touch* touch, engine::Event* event);
    void touchMoved(engine::Touch* touch, engine::Event* event);
    void touchFinished(engine::Touch* touch, engine::Event* event, bool cancelled);
    engine::Vec2 mirrored(const engine::Vec2& designPoint) const;
    // Places, shows and restarts the marker of a kind at a gesture's location; returns it for the extras.
    engine::Sprite* showMarker(Marker kind, const engine::Vec2& location);

    engine::RefPtr<TSimpleGestureRecognizer> recognizer_;
    engine::Sprite* markers_[static_cast<int>(Marker::Count)] = {};
    bool mirror_ = false;
    std::map<int, engine::RefPtr<engine::Touch>> twins_;  // by the id of the real touch
};
