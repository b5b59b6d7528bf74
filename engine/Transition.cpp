#include "engine/Transition.h"

#include <algorithm>
#include <cmath>

#include "engine/Events.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

const std::string kTickKey = "__transition";
// Frame times summed in floats may fall a hair short of the duration.
constexpr float kTimeEpsilon = 1e-4f;

InputDispatcher* dispatcher() {
    return SceneManager::instance()->getInputDispatcher();
}

}  // namespace

bool Transition::initWithDuration(float seconds, Scene* incoming) {
    if (!Scene::init()) return false;
    if (!incoming) {
        log("Transition: no incoming scene; the transition is not made");
        return false;
    }
    duration_ = std::isfinite(seconds) && seconds > 0.f ? seconds : 0.f;
    in_ = incoming;
    return true;
}

Transition::~Transition() = default;

float Transition::progress() const {
    if (done_ || duration_ <= 0.f) return 1.f;
    return std::clamp(elapsed_ / duration_, 0.f, 1.f);
}

void Transition::onEnter() {
    Scene::onEnter();
    started_ = true;
    dispatcher()->setEnabled(false);
    if (out_) out_->onLeaving();
    if (in_ != out_.get()) in_->onEnter();
    schedule([this](float dt) { tick(dt); }, kTickKey);
}

void Transition::tick(float dt) {
    if (done_) return;
    // Game code may switch input on from a call-back of either scene; it stays off until the end.
    dispatcher()->setEnabled(false);
    elapsed_ += dt;
    if (elapsed_ >= duration_ - kTimeEpsilon) finish();
}

void Transition::finish() {
    done_ = true;
    elapsed_ = duration_;
    unschedule(kTickKey);
}

void Transition::onExit() {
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
        in_->onShown();
    } else if (in_ != out.get()) {
        // Torn down before the end (the game ends or the scene manager resets): nobody keeps the new scene.
        in_->onLeaving();
        in_->onExit();
    }
    dispatcher()->setEnabled(true);
}

void Transition::cleanup() {
    Scene::cleanup();
    if (!done_ && in_ && !in_->isRunning()) in_->cleanup();
}

FadeTransition* FadeTransition::create(float seconds, Scene* incoming) {
    return create(seconds, incoming, Rgb::Black);
}

FadeTransition* FadeTransition::create(float seconds, Scene* incoming, const Rgb& color) {
    return make<FadeTransition>(seconds, incoming, color);
}

bool FadeTransition::init(float seconds, Scene* incoming, const Rgb& color) {
    if (!initWithDuration(seconds, incoming)) return false;
    color_ = color;
    return true;
}

void FadeTransition::onEnter() {
    Transition::onEnter();
}

void FadeTransition::visit(Renderer* renderer, const AffineTransform& parentToWorld) {
    if (!renderer) return;
    // The colour covers the old scene over the first half and uncovers the new one over the second.
    const float p = progress();
    const bool firstHalf = p < 0.5f;
    if (Scene* shown = firstHalf ? out_.get() : in_.get()) shown->visit(renderer, parentToWorld);
    const float cover = std::clamp(firstHalf ? p * 2.f : (1.f - p) * 2.f, 0.f, 1.f);
    const auto alpha = static_cast<uint8_t>(std::lround(cover * 255.f));
    if (alpha == 0) return;
    const Rgba c{color_.r, color_.g, color_.b, 255};
    renderer->drawGradient(size_, parentToWorld * toParentTransform(), c, c, Vec2(0.f, -1.f), alpha,
                           Blend::Straight);
}

void fadeToScene(float seconds, Scene* scene) {
    if (scene) SceneManager::instance()->replaceScene(FadeTransition::create(seconds, scene));
}

}  // namespace engine
