/*
 * Keeps reference counts for heap objects; the shared pool holds references until its next clear.
 */
#include "engine/Ref.h"

#include <algorithm>

namespace engine {

Ref::~Ref() = default;

void Ref::release() {
    if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::instance().addObject(this);
    return this;
}

AutoreleasePool& AutoreleasePool::instance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::clear() {
    std::vector<Ref*> pending;
    // A destructor that autoreleases something adds to the emptied list, not the one being walked.
    pending.swap(objects_);
    for (Ref* object : pending) object->release();
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace engine
