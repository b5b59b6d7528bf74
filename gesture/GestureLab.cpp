/*
 * Turns touches into logged gestures and moving markers. The listeners pass a touch to the
 * recognizer, which calls back into the onGesture methods, and these restart the marker of their
 * kind through showMarker(). While the mirror is on, a new touch also brings a made-up twin, kept
 * in twins_ under the real touch's id and fed to the recognizer as a second finger until the real
 * one finishes. Gestures can fire in the middle of a touch method, so those methods hold a
 * reference to the lab while they run.
 */
#include "gesture/GestureLab.h"

#include <algorithm>
#include <iterator>

#include "engine/Actions.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Sprite.h"

namespace {

struct MarkerLook {
    const char* name;
    const char* picture;
    engine::Rgb color;
    float fadeSeconds;  // 0: stays until the next gesture of its kind
};

// One row per GestureLab::Marker, in that order.
constexpr MarkerLook kMarkerLooks[] = {
    {"tap", "Dummy_Dot.png", {255, 214, 0}, 0.6f}, {"longpress", "hand.png", {255, 255, 255}, 1.0f},
    {"pan", "Dummy_Dot.png", {0, 190, 255}, 0.f},  {"pinch", "Dummy_Dot.png", {0, 230, 110}, 0.f},
    {"rotation", "hand.png", {255, 130, 0}, 0.f},  {"swipe", "Dummy_Dot.png", {240, 0, 160}, 0.6f},
};
// Catches a missing or extra row, but not two swapped ones: showMarker() picks the row by the
// enum's value, so a swap would give a gesture another kind's look.
static_assert(std::size(kMarkerLooks) == static_cast<size_t>(GestureLab::Marker::Count));

constexpr engine::Rgba kBackdrop{28, 30, 52, 255};
// A swipe marker glides from start to end at least this long, so that quick swipes stay visible.
constexpr float kSwipeShowSeconds = 0.25f;

// The phase given to a twin's last event, so that it finishes the same way as its real touch.
engine::TouchEvent::Phase codeOf(bool cancelled) {
    return cancelled ? engine::TouchEvent::Phase::Cancelled : engine::TouchEvent::Phase::Ended;
}

}  // namespace

engine::Scene* GestureLab::createScene() {
    return engine::sceneWith<GestureLab>();
}

GestureLab::~GestureLab() {
    // The recognizer may outlive us if someone else holds it; it must not call back into a dead lab.
    if (recognizer_) recognizer_->setGestureHandler(nullptr);
}

// The listeners come last, so that by the first touch the recognizer has its handler and the
// gesture methods find their markers.
bool GestureLab::init() {
    if (!Layer::init()) return false;
    recognizer_ = engine::make<TSimpleGestureRecognizer>();
    if (!recognizer_) return false;
    recognizer_->setGestureHandler(this);
    // Depth -1 puts the backdrop under the markers, whose depths start at 0. If it can't be made,
    // the lab goes on without it.
    if (engine::ColorLayer* backdrop = engine::ColorLayer::create(kBackdrop)) addChild(backdrop, -1);
    addMarkers();
    addListeners();
    return true;
}

void GestureLab::addMarkers() {
    for (size_t i = 0; i < std::size(kMarkerLooks); ++i) {
        const MarkerLook& look = kMarkerLooks[i];
        engine::Sprite* marker = engine::Sprite::create(look.picture);
        marker->setName(look.name);
        marker->setColor(look.color);
        marker->setVisible(false);
        addChild(marker, static_cast<int>(i));
        // A plain pointer that doesn't keep the sprite alive; the marker must stay a child for as
        // long as the lab uses it.
        markers_[i] = marker;
    }
}

void GestureLab::addListeners() {
    engine::InputDispatcher* dispatcher = engine::SceneManager::instance()->getInputDispatcher();
    engine::TouchListener* touches = engine::TouchListener::create();
    touches->setKeepsTouches(true);
    touches->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return touchBegan(t, e); };
    touches->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { touchMoved(t, e); };
    touches->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { touchFinished(t, e, false); };
    touches->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { touchFinished(t, e, true); };
    dispatcher->addListener(touches, this);

    engine::KeyListener* keys = engine::KeyListener::create();
    keys->onKeyPressed = [this](engine::KeyEvent::KeyCode code, engine::Event*) {
        // The key only decides whether later touches get a twin. A twin already made stays until
        // its real touch finishes, even if the key is released first.
        if (code == kMirrorKey) setMirrorFinger(true);
    };
    keys->onKeyReleased = [this](engine::KeyEvent::KeyCode code, engine::Event*) {
        if (code == kMirrorKey) setMirrorFinger(false);
    };
    dispatcher->addListener(keys, this);
}

// A point reflection through the window's centre: in an 800 by 600 window (100, 50) becomes (700,
// 550). A finger 100 from the centre is thus 200 from its twin, and moving it straight out to 150
// makes that 300, a pinch scale of 1.5.
engine::Vec2 GestureLab::mirrored(const engine::Vec2& designPoint) const {
    const engine::Size win = engine::SceneManager::instance()->getWindowSize();
    return {win.width - designPoint.x, win.height - designPoint.y};
}

bool GestureLab::touchBegan(engine::Touch* touch, engine::Event* event) {
    // Every touch is claimed: the lab is the only thing on screen.
    const engine::RefPtr<GestureLab> keepAlive(this);
    // The real touch goes first, so with no finger down it becomes the recognizer's first finger
    // and the twin its second. Taps, pans and swipes follow the first finger.
    recognizer_->onTouchBegan(touch, event);
    if (mirror_ && !twins_.count(touch->getID())) {
        const engine::Vec2 gl = mirrored(touch->getLocation());
        // The recognizer tells fingers apart by id, so the twin needs one of its own: touch 3 gets
        // a twin with id 1048579.
        engine::Touch* twin = engine::Touch::create(kMirrorIdOffset + touch->getID(),
                                                    engine::SceneManager::instance()->designToView(gl), gl);
        twins_[touch->getID()] = twin;
        engine::TouchEvent twinEvent(engine::TouchEvent::Phase::Began);
        recognizer_->onTouchBegan(twin, &twinEvent);
    }
    return true;
}

void GestureLab::touchMoved(engine::Touch* touch, engine::Event* event) {
    const engine::RefPtr<GestureLab> keepAlive(this);
    recognizer_->onTouchMoved(touch, event);
    const auto found = twins_.find(touch->getID());
    if (found == twins_.end()) return;
    // The twin is held here as well as in the map, because the handler may run during the calls
    // below.
    const engine::RefPtr<engine::Touch> twin = found->second;
    const engine::Vec2 gl = mirrored(touch->getLocation());
    twin->moveTo(engine::SceneManager::instance()->designToView(gl), gl);
    engine::TouchEvent twinEvent(engine::TouchEvent::Phase::Moved);
    // Pinch and rotation need both fingers to have moved, so the pair's first move can bring one
    // only with this call.
    recognizer_->onTouchMoved(twin.get(), &twinEvent);
}

void GestureLab::touchFinished(engine::Touch* touch, engine::Event* event, bool cancelled) {
    const engine::RefPtr<GestureLab> keepAlive(this);
    // The twin, the second finger, lifts first so that the real finger still ends with its tap or swipe.
    const auto found = twins_.find(touch->getID());
    if (found != twins_.end()) {
        const engine::RefPtr<engine::Touch> twin = found->second;
        // Erased before the recognizer is called, so the map no longer lists the twin when a
        // handler runs. The reference taken above keeps the twin alive for the call.
        twins_.erase(found);
        engine::TouchEvent twinEvent(codeOf(cancelled));
        if (cancelled) {
            recognizer_->onTouchCancelled(twin.get(), &twinEvent);
        } else {
            recognizer_->onTouchEnded(twin.get(), &twinEvent);
        }
    }
    // A cancelled finger is simply let go by the recognizer, while an ended first finger may still
    // fire a tap or swipe.
    if (cancelled) {
        recognizer_->onTouchCancelled(touch, event);
    } else {
        recognizer_->onTouchEnded(touch, event);
    }
}

engine::Sprite* GestureLab::showMarker(Marker kind, const engine::Vec2& location) {
    const MarkerLook& look = kMarkerLooks[static_cast<int>(kind)];
    engine::Sprite* marker = getMarker(kind);
    // A fade or glide left from the last gesture would go on dimming or moving the marker, so it
    // is stopped before the position and opacity are set again.
    marker->stopActions();
    marker->setPosition(toLocal(location));
    marker->setVisible(true);
    marker->setOpacity(255);
    if (look.fadeSeconds > 0.f) marker->run(engine::act::fadeOut(look.fadeSeconds));
    return marker;
}

bool GestureLab::onGestureTap(TGestureTap* g) {
    const engine::Vec2 at = g->getLocation();
    engine::log("gesture tap id=%d clicks=%d at (%.0f,%.0f)", g->getID(), g->getNumClicks(), at.x, at.y);
    // A double tap shows a bigger dot.
    showMarker(Marker::Tap, at)->setScale(static_cast<float>(std::max(1, g->getNumClicks())));
    return true;
}

bool GestureLab::onGestureLongPress(TGestureLongPress* g) {
    const engine::Vec2 at = g->getLocation();
    engine::log("gesture longpress id=%d threshold=%.2f at (%.0f,%.0f)", g->getID(), g->getThreshold(), at.x,
                at.y);
    showMarker(Marker::LongPress, at);
    return true;
}

bool GestureLab::onGesturePan(TGesturePan* g) {
    const engine::Vec2 at = g->getLocation();
    // Only the step since the last move, so it is just logged; the marker follows the finger by
    // its location.
    const engine::Vec2 by = g->getTranslation();
    engine::log("gesture pan id=%d translation=(%.1f,%.1f) at (%.0f,%.0f)", g->getID(), by.x, by.y, at.x,
                at.y);
    showMarker(Marker::Pan, at);
    return true;
}

bool GestureLab::onGesturePinch(TGesturePinch* g) {
    const engine::Vec2 at = g->getLocation();
    engine::log("gesture pinch id=%d scale=%.2f at (%.0f,%.0f)", g->getID(), g->getScale(), at.x, at.y);
    // The scale is measured against the starting distance, not the last move, so it replaces the
    // marker's scale instead of multiplying it. The location stays at the midpoint of the two
    // starts.
    showMarker(Marker::Pinch, at)->setScale(g->getScale());
    return true;
}

bool GestureLab::onGestureRotation(TGestureRotation* g) {
    const engine::Vec2 at = g->getLocation();
    engine::log("gesture rotation id=%d rotation=%.2f at (%.0f,%.0f)", g->getID(), g->getRotation(), at.x,
                at.y);
    // The angle also counts from the start of the gesture: a turn from 10 to 15 degrees reports
    // 15, so it is set, not added.
    showMarker(Marker::Rotation, at)->setRotation(g->getRotation());
    return true;
}

bool GestureLab::onGestureSwipe(TGestureSwipe* g) {
    const engine::Vec2 at = g->getLocation();
    const engine::Vec2 end = g->getEndLocation();
    engine::log("gesture swipe id=%d end=(%.0f,%.0f) duration=%.2f at (%.0f,%.0f)", g->getID(), end.x, end.y,
                g->getDuration(), at.x, at.y);
    engine::Sprite* marker = showMarker(Marker::Swipe, at);
    // The glide runs alongside the fade begun in showMarker(). A swipe of 0.1 seconds glides for
    // 0.25, one of 0.4 for its own 0.4.
    marker->run(engine::act::moveTo(std::max(kSwipeShowSeconds, g->getDuration()), toLocal(end)));
    return true;
}
