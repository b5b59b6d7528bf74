/*
 * Puts a question over the running scene and runs a callback only when the right digit is touched.
 * Showing adds the layer to the scene, entering registers the listeners, and touches are accepted
 * as answers once the fade-in ends. The done flag makes the gate close once, whichever of touch,
 * back key or scene change comes first, and the shared board is told whether a gate is up and can
 * be answered.
 */
#include "services/ParentalGate.h"

#include <limits>
#include <utility>

#include "engine/Actions.h"
#include "engine/GateBoard.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ScreenView.h"
#include "state/Layout.h"

namespace {

// Asked before every other listener, fixed or on a node, so nothing under the gate hears a touch or a key.
constexpr int kGatePriority = std::numeric_limits<int>::min() + 1;
constexpr int kGateZ = 100000;
constexpr float kButtonGap = 108.f;

engine::SceneManager* manager() {
    return engine::SceneManager::instance();
}

engine::GateNote note(engine::GateNote::Event event, const std::string& purpose, const std::string& detail) {
    engine::GateNote n;
    n.event = event;
    n.purpose = purpose;
    n.detail = detail;
    return n;
}

bool hits(const engine::Sprite* sprite, const engine::Vec2& point) {
    return sprite && sprite->bounds().containsPoint(point);
}

}  // namespace

ParentalGate* ParentalGate::current() {
    engine::Scene* scene = manager()->runningScene();
    auto* gate = scene ? dynamic_cast<ParentalGate*>(scene->getChildByName(engine::kGateNodeName)) : nullptr;
    return gate && !gate->done_ ? gate : nullptr;
}

ParentalGate* ParentalGate::show(const std::string& purpose, std::function<void()> onPass) {
    engine::Scene* scene = manager()->runningScene();
    // One gate at a time: a second request returns null and its callback is dropped.
    if (!scene || current()) return nullptr;
    auto* gate = engine::make<ParentalGate>();
    if (!gate) return nullptr;
    gate->purpose_ = purpose;
    gate->onPass_ = std::move(onPass);
    scene->addChild(gate, kGateZ);
    engine::GateBoard::instance().setState(true, false);
    engine::GateBoard::instance().note(note(engine::GateNote::Event::Shown, purpose, ""));
    return gate;
}

bool ParentalGate::init() {
    using namespace engine;
    if (!Layer::init()) return false;
    setName(kGateNodeName);
    GateBoard& board = GateBoard::instance();
    asked_ = board.randomInt(0, 9);
    setTag(asked_);

    // Covers every screen shape: far larger than any room the fitting leaves beside the design.
    auto* shade = ColorLayer::create(Rgba{0, 0, 0, 170}, 640.f * 5.f, 1136.f * 5.f);
    shade->setPosition({-640.f * 2.f, -1136.f * 2.f});
    addChild(shade, 0);
    panel_ = addSprite(this, "Gate_Panel.png", {320.f, 600.f}, 1);
    question_ = addSprite(this, "Gate_Ask" + std::to_string(asked_) + ".png", {320.f, 720.f}, 2);
    close_ = addSprite(this, "Gate_Close.png", {548.f, 808.f}, 2);

    // Ten places, two rows of five, dealt at random so the right digit is never in one spot.
    int order[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // A Fisher-Yates shuffle from the back; i itself is in the draw range, so a digit may keep its
    // place.
    for (int i = 9; i > 0; --i) std::swap(order[i], order[board.randomInt(0, i)]);
    for (int place = 0; place < 10; ++place) {
        const int digit = order[place];
        // Columns fall at x 104, 212, 320, 428 and 536; place 7 is column 2 of the lower row, at
        // (320, 440).
        const Vec2 at{320.f + (place % 5 - 2) * kButtonGap, place < 5 ? 560.f : 440.f};
        Sprite* button = addSprite(this, "Gate_Digit" + std::to_string(digit) + ".png", at, 2);
        button->setName(kGateDigitName);
        button->setTag(digit);
        // Indexed by digit, not by place, so the touch handler reads the answer straight from the
        // index.
        digits_[digit] = button;
    }

    setFadesChildren(true);
    setOpacity(0);
    run(act::sequence(act::fadeTo(kFadeSeconds, 255), act::call([this] {
                          answering_ = !done_;
                          GateBoard::instance().setState(!done_, answering_);
                      })));
    setScale(mrXscale, mrYscale);
    return true;
}

void ParentalGate::onEnter() {
    using namespace engine;
    Layer::onEnter();
    // Entering again must not register a second pair of listeners; a gate that left with its scene
    // stays done and does not listen again.
    if (touches_ || done_) return;
    touches_ = TouchListener::create();
    touches_->setKeepsTouches(true);
    touches_->onTouchBegan = [this](Touch* touch, Event*) { return onTouchBegan(touch); };
    keys_ = KeyListener::create();
    keys_->onKeyPressed = [](KeyEvent::KeyCode, Event* event) { event->stopPropagation(); };
    keys_->onKeyReleased = [this](KeyEvent::KeyCode code, Event* event) {
        event->stopPropagation();
        // The back key closes the gate even during the fade-in, when touches are still ignored.
        if (code == KeyEvent::KeyCode::Back) finish(false, "back key");
    };
    manager()->getInputDispatcher()->addListener(touches_, kGatePriority);
    manager()->getInputDispatcher()->addListener(keys_, kGatePriority);
}

void ParentalGate::onExit() {
    // Gone with its scene: unanswered, nothing leaves.
    if (!done_) {
        // Marked done without a note to the board, and the pass callback is not run.
        done_ = true;
        engine::GateBoard::instance().setState(false, false);
    }
    stopListening();
    Layer::onExit();
}

ParentalGate::~ParentalGate() {
    stopListening();
}

void ParentalGate::stopListening() {
    // The destructor may run when the manager is already gone, hence the lookup that can return
    // null. Clearing the pointers below lets finish, onExit and the destructor each call this.
    engine::SceneManager* alive = engine::SceneManager::instanceIfAlive();
    engine::InputDispatcher* dispatcher = alive ? alive->getInputDispatcher() : nullptr;
    if (dispatcher && touches_) dispatcher->removeListener(touches_);
    if (dispatcher && keys_) dispatcher->removeListener(keys_);
    touches_ = nullptr;
    keys_ = nullptr;
}

// Every touch is claimed and swallowed; only a lone finger after the fade-in counts.
bool ParentalGate::onTouchBegan(engine::Touch* touch) {
    if (done_ || !answering_) return true;
    const engine::ScreenView* view = manager()->getView();
    if (view && view->getActiveTouchCount() > 1) return true;
    // The button boxes are in the layer's own coordinates and the layer is scaled, so the touch is
    // converted first.
    const engine::Vec2 point = toLocal(touch->getLocation());
    if (hits(close_, point)) {
        finish(false, "closed");
        return true;
    }
    for (int digit = 0; digit < 10; ++digit) {
        if (!hits(digits_[digit], point)) continue;
        // The first digit touched decides: a wrong one closes the gate, while a touch beside the
        // buttons leaves it open.
        finish(digit == asked_, digit == asked_ ? "" : "wrong answer");
        return true;
    }
    return true;
}

void ParentalGate::finish(bool passed, const char* why) {
    if (done_) return;
    done_ = true;
    answering_ = false;
    // Removal from the scene may drop the last other reference; this one keeps the object alive to
    // the end of the call.
    engine::RefPtr<ParentalGate> keep(this);
    stopListening();
    engine::GateBoard& board = engine::GateBoard::instance();
    board.setState(false, false);
    board.note(
        note(passed ? engine::GateNote::Event::Passed : engine::GateNote::Event::Failed, purpose_, why));
    std::function<void()> onPass = std::move(onPass_);
    onPass_ = nullptr;
    removeFromParent();
    // Runs last, with the gate detached and already done, so the callback may change the scene or
    // show another gate.
    if (passed && onPass) onPass();
}
