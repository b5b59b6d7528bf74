#pragma once
// Scene changes with a fade through a colour. While a transition runs, input dispatch is off; the old scene
// is shown for the first half and leaves at the end, the new one enters at the start and is shown for the
// second half.
#include "engine/Scene.h"

namespace engine {

class Transition : public Scene {
public:
    bool initWithDuration(float seconds, Scene* incoming);
    ~Transition() override;
    bool isTransition() const override { return true; }
    bool isTransitionDone() const override { return done_; }
    Scene* getIncomingScene() const override { return in_.get(); }
    void setOutgoingScene(Scene* scene) override { out_ = scene; }
    Scene* getOutgoingScene() const { return out_.get(); }
    float getDuration() const { return duration_; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;

protected:
    void finish();
    // Advances the clock; the scheduler drives it, so a paused scene manager freezes the transition.
    virtual void tick(float dt);
    // Time run as a share of the duration, 0 to 1.
    float progress() const;
    RefPtr<Scene> in_;
    RefPtr<Scene> out_;
    float duration_ = 0.f;
    float elapsed_ = 0.f;
    bool done_ = false;
    bool started_ = false;
};

class FadeTransition : public Transition {
public:
    static FadeTransition* create(float seconds, Scene* incoming);
    static FadeTransition* create(float seconds, Scene* incoming, const Rgb& color);
    using Transition::init;
    bool init(float seconds, Scene* incoming, const Rgb& color);
    void onEnter() override;
    void visit(Renderer* renderer, const AffineTransform& parentToWorld) override;

protected:
    Rgb color_ = Rgb::Black;
};

// Replaces the running scene through a fade of `seconds`; a null scene changes nothing.
void fadeToScene(float seconds, Scene* scene);

}  // namespace engine
