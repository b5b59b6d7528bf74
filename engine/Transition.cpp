#include "engine/Transition.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/Events.h"
#include "engine/Log.h"
#include "engine/Renderer.h"

namespace engine {
namespace {

const std::string kTickKey = "__transition";
// Frame times summed in floats may fall a hair short of the duration.
constexpr float kTimeEpsilon = 1e-4f;

EventDispatcher* dispatcher() {
    return Director::getInstance()->getEventDispatcher();
}

}  // namespace

bool TransitionScene::initWithDuration(float seconds, Scene* incoming) {
    if (!Scene::init()) return false;
    if (!incoming) {
        log("TransitionScene: no incoming scene; the transition is not made");
        return false;
    }
    duration_ = std::isfinite(seconds) && seconds > 0.f ? seconds : 0.f;
    in_ = incoming;
    return true;
}

TransitionScene::~TransitionScene() = default;

float TransitionScene::progress() const {
    if (done_ || duration_ <= 0.f) return 1.f;
    return std::clamp(elapsed_ / duration_, 0.f, 1.f);
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    started_ = true;
    dispatcher()->setEnabled(false);
    if (out_) out_->onExitTransitionDidStart();
    if (in_ != out_.get()) in_->onEnter();
    schedule([this](float dt) { tick(dt); }, kTickKey);
}

void TransitionScene::tick(float dt) {
    if (done_) return;
    // Game code may switch input on from a call-back of either scene; it stays off until the end.
    dispatcher()->setEnabled(false);
    elapsed_ += dt;
    if (elapsed_ >= duration_ - kTimeEpsilon) finish();
}

void TransitionScene::finish() {
    done_ = true;
    elapsed_ = duration_;
    unschedule(kTickKey);
}

void TransitionScene::onExit() {
    Scene::onExit();
    if (!started_) return;
    started_ = false;
    RefPtr<Scene> out = std::move(out_);
    out_.reset();
    if (out && out != in_.get()) {
        out->onExit();
        out->cleanup();
    }
    if (done_) {
        in_->onEnterTransitionDidFinish();
    } else if (in_ != out.get()) {
        // Torn down before the end (the game ends or the director resets): nobody keeps the new scene.
        in_->onExitTransitionDidStart();
        in_->onExit();
    }
    dispatcher()->setEnabled(true);
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (!done_ && in_ && !in_->isRunning()) in_->cleanup();
}

TransitionFade* TransitionFade::create(float seconds, Scene* incoming) {
    return create(seconds, incoming, Color3B::BLACK);
}

TransitionFade* TransitionFade::create(float seconds, Scene* incoming, const Color3B& color) {
    return createAutoreleased<TransitionFade>(seconds, incoming, color);
}

bool TransitionFade::init(float seconds, Scene* incoming, const Color3B& color) {
    if (!initWithDuration(seconds, incoming)) return false;
    color_ = color;
    return true;
}

void TransitionFade::onEnter() {
    TransitionScene::onEnter();
}

void TransitionFade::visit(Renderer* renderer, const AffineTransform& parentToWorld) {
    if (!renderer) return;
    // The colour covers the old scene over the first half and uncovers the new one over the second.
    const float p = progress();
    const bool firstHalf = p < 0.5f;
    if (Scene* shown = firstHalf ? out_.get() : in_.get()) shown->visit(renderer, parentToWorld);
    const float cover = std::clamp(firstHalf ? p * 2.f : (1.f - p) * 2.f, 0.f, 1.f);
    const auto alpha = static_cast<uint8_t>(std::lround(cover * 255.f));
    if (alpha == 0) return;
    const Color4B c{color_.r, color_.g, color_.b, 255};
    renderer->drawGradient(contentSize_, parentToWorld * getNodeToParentTransform(), c, c, Vec2(0.f, -1.f),
                           alpha, BlendFunc::ALPHA_NON_PREMULTIPLIED);
}

}  // namespace engine
