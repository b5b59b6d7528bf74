/*
 * Counts references for heap objects and parks auto-released ones in the pool kept in the process
 * state.
 */
#include "engine/RefCounted.h"

#include <algorithm>

#include "engine/ProcessState.h"

namespace engine {

RefCounted::~RefCounted() = default;

void RefCounted::release() {
    if (--refCount_ == 0) delete this;
}

RefCounted* RefCounted::autorelease() {
    ReleasePool::instance().addObject(this);
    return this;
}

ReleasePool& ReleasePool::instance() {
    return processState().releasePool;
}

void ReleasePool::clear() {
    std::vector<RefCounted*> pending;
    pending.swap(objects_);
    // An object pooled twice is released twice, so each autorelease() must stand for one owned
    // reference.
    for (RefCounted* object : pending) object->release();
}

bool ReleasePool::contains(const RefCounted* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace engine
