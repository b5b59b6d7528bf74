/*
 * Sets up a pour as separate action chains on the container, the fill layer and the content, then
 * returns at once. The container's chain also drives the stream, the sound, the pictures and the
 * three hooks. The fill and the content follow no event of that chain: they keep step with it only
 * through their own delays, counted from the same start.
 */
#include "services/Pour.h"

#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"

void runPour(const PourMotion& motion, const PourStep& step, const PourParts& parts, const PourHooks& hooks) {
    using namespace engine;
    if (!parts.container) return;
    Sprite* container = parts.container;
    ParticleSystem* stream = parts.stream;
    // The calls below run after this function has returned, so they hold a copy of the row and not
    // the caller's reference. Its sound and picture names are still plain pointers and must stay
    // valid until the pour ends, as must the stream.
    const PourStep row = step;
    TimedAction* leave = motion.leaveTo
                             ? static_cast<TimedAction*>(act::moveTo(motion.leaveTime, motion.leave))
                             : act::moveBy(motion.leaveTime, motion.leave);
    container->run(act::sequence(act::wait(motion.lead), act::turnTo(motion.tiltTime, motion.tiltAngle),
                                 act::call([container, stream, row, started = hooks.started] {
                                     if (started) started();
                                     if (stream) stream->resetSystem();
                                     if (row.pouringPicture) container->setTexture(row.pouringPicture);
                                     if (row.sound) Audio::instance()->playEffect(row.sound);
                                 }),
                                 act::wait(motion.hold),
                                 act::call([container, stream, row, stopped = hooks.stopped] {
                                     if (stream) stream->stopSystem();
                                     if (row.restPicture) container->setTexture(row.restPicture);
                                     if (stopped) stopped();
                                 }),
                                 act::turnTo(motion.tiltBackTime, 0.f), leave, act::call([gone = hooks.gone] {
                                     if (gone) gone();
                                 })));
    // With fillDelay 0.5 and fillTime 1, the layer reaches full scale 1.5 s after the call,
    // wherever the container is by then.
    if (parts.fill && step.fillDelay >= 0.f) {
        parts.fill->run(act::sequence(act::wait(step.fillDelay), act::scaleTo(step.fillTime, 1.f)));
    }
    if (parts.content && step.emptyDelay >= 0.f) {
        parts.content->run(act::sequence(
            act::wait(step.emptyDelay),
            act::together(act::scaleTo(step.emptyTime, 0.f), act::moveBy(step.emptyTime, step.emptyBy))));
    }
}

// The fill and the content are not counted, so either may outlast this. A lead of 0.2, tilt 0.3,
// hold 1, tilt back 0.3 and leave 0.5 give 2.3 s.
float pourDuration(const PourMotion& motion) {
    return motion.lead + motion.tiltTime + motion.hold + motion.tiltBackTime + motion.leaveTime;
}
