#pragma once
// Reference counting with auto-release at the end of each frame.
#include <cstddef>
#include <new>
#include <utility>
#include <vector>

namespace engine {

class RefCounted {
public:
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;
    virtual ~RefCounted();

    void retain() { ++refCount_; }
    // Drops one reference; the object is deleted when the count reaches zero.
    void release();
    // Hands one reference to the current auto-release pool, which drops it at the end of the frame.
    RefCounted* autorelease();
    unsigned referenceCount() const { return refCount_; }

protected:
    RefCounted() = default;

private:
    unsigned refCount_ = 1;
};

// The pool drained by the scene manager at the end of every frame (and by tests when they like).
class ReleasePool {
public:
    static ReleasePool& instance();
    void addObject(RefCounted* object) { objects_.push_back(object); }
    // Releases every pooled reference; objects added while clearing are kept for the next clear.
    void clear();
    bool contains(const RefCounted* object) const;
    size_t size() const { return objects_.size(); }

private:
    std::vector<RefCounted*> objects_;
};

// Owning handle for engine internals: retains on copy, releases on destruction.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) {
        if (p_) p_->retain();
    }  // NOLINT(google-explicit-constructor)
    RefPtr(const RefPtr& o) : p_(o.p_) {
        if (p_) p_->retain();
    }
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    ~RefPtr() {
        if (p_) p_->release();
    }
    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const T* o) const { return p_ == o; }
    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& o) noexcept { std::swap(p_, o.p_); }

private:
    T* p_ = nullptr;
};

// Makes an initialised, auto-released object, or null when init() fails.
template <class T, class... Args>
T* make(Args&&... args) {
    T* p = new (std::nothrow) T();
    if (p && p->init(std::forward<Args>(args)...)) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

}  // namespace engine
