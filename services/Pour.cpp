/*
 * Turns one row of pouring data into action sequences that run on their own after the call
 * returns. The container's sequence drives the stream, sound, pictures and hooks, while the fill
 * and the content run separate sequences that start at the same moment. Nothing synchronises the
 * three afterwards, so their delays have to be matched in the data.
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
    // The callbacks run later, so they capture a copy of the row. Only the pointers to the names
    // are copied; the texts and the captured nodes must outlive the pour.
    const PourStep row = step;
    // With leave (100, 0), a container at x 300 ends at x 100 if leaveTo is set and at x 400 if
    // not.
    TimedAction* leave = motion.leaveTo
                             ? static_cast<TimedAction*>(MoveTo::create(motion.leaveTime, motion.leave))
                             : MoveBy::create(motion.leaveTime, motion.leave);
    container->runAction(Sequence::create(
        Delay::create(motion.lead), RotateTo::create(motion.tiltTime, motion.tiltAngle),
        CallBack::create([container, stream, row, started = hooks.started] {
            if (started) started();
            if (stream) stream->resetSystem();
            if (row.pouringPicture) container->setTexture(row.pouringPicture);
            if (row.sound) Audio::instance()->playEffect(row.sound);
        }),
        Delay::create(motion.hold), CallBack::create([container, stream, row, stopped = hooks.stopped] {
            if (stream) stream->stopSystem();
            if (row.restPicture) container->setTexture(row.restPicture);
            if (stopped) stopped();
        }),
        RotateTo::create(motion.tiltBackTime, 0.f), leave, CallBack::create([gone = hooks.gone] {
            if (gone) gone();
        })));
    if (parts.fill && step.fillDelay >= 0.f) {
        parts.fill->runAction(
            Sequence::create(Delay::create(step.fillDelay), ScaleTo::create(step.fillTime, 1.f)));
    }
    if (parts.content && step.emptyDelay >= 0.f) {
        parts.content->runAction(Sequence::create(
            Delay::create(step.emptyDelay), Spawn::create(ScaleTo::create(step.emptyTime, 0.f),
                                                          MoveBy::create(step.emptyTime, step.emptyBy))));
    }
}

// Must add up the same steps as the container's sequence: 0.5 + 0.3 + 1 + 0.3 + 0.5 gives 2.6 s.
// The fill and the content are not counted and may finish later.
float pourDuration(const PourMotion& motion) {
    return motion.lead + motion.tiltTime + motion.hold + motion.tiltBackTime + motion.leaveTime;
}
