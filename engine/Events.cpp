#include "engine/Events.h"

#include <algorithm>
#include <unordered_map>

#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

namespace engine {

Touch* Touch::create(int id, const Vec2& viewPoint, const Vec2& designPoint) {
    return make<Touch>(id, viewPoint, designPoint);
}

bool Touch::init(int id, const Vec2& viewPoint, const Vec2& designPoint) {
    id_ = id;
    // All three positions start equal, so the touch shows no movement until the first moveTo.
    location_ = previous_ = start_ = designPoint;
    locationInView_ = previousInView_ = startInView_ = viewPoint;
    return true;
}

void Touch::moveTo(const Vec2& viewPoint, const Vec2& designPoint) {
    // The old position must be saved before it is overwritten; the start position stays as init
    // set it.
    previous_ = location_;
    previousInView_ = locationInView_;
    location_ = designPoint;
    locationInView_ = viewPoint;
}

TouchListener* TouchListener::create() {
    return make<TouchListener>();
}

// Claims are held by touch id, not by object, so a later event may carry another Touch with the
// same id.
bool TouchListener::hasClaimed(const Touch* touch) const {
    return std::find(claimed_.begin(), claimed_.end(), touch->getID()) != claimed_.end();
}

KeyListener* KeyListener::create() {
    return make<KeyListener>();
}

InputDispatcher::InputDispatcher() = default;

// Listeners that outlive the dispatcher are marked unregistered here, so they can be added again
// elsewhere.
InputDispatcher::~InputDispatcher() {
    removeAllListeners();
}

void InputDispatcher::addListener(InputListener* listener, Node* node) {
    if (!listener || !node || listener->registered_) return;
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    listener->registered_ = true;
    listener->order_ = nextOrder_++;
    // A listener added before its node runs starts paused and gets nothing until
    // resumeListenersFor is called for that node.
    listener->paused_ = !node->isRunning();
    listeners_.emplace_back(listener);
}

void InputDispatcher::addListener(InputListener* listener, int priority) {
    // Priority 0 is refused: it is the value node listeners carry, and ordered has no band for it.
    if (!listener || listener->registered_ || priority == 0) return;
    listener->node_ = nullptr;
    listener->fixedPriority_ = priority;
    listener->registered_ = true;
    listener->order_ = nextOrder_++;
    listeners_.emplace_back(listener);
}

void InputDispatcher::removeListener(InputListener* listener) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(),
                           [&](const RefPtr<InputListener>& l) { return l.get() == listener; });
    if (it == listeners_.end()) return;
    // Dispatch holds its own references, so erasing here never frees a listener that is being called.
    (*it)->registered_ = false;
    (*it)->node_ = nullptr;
    listeners_.erase(it);
}

void InputDispatcher::removeListenersFor(Node* node) {
    std::vector<RefPtr<InputListener>> kept;
    for (auto& l : listeners_) {
        if (l->node_ == node) {
            l->registered_ = false;
            l->node_ = nullptr;
        } else {
            kept.push_back(l);
        }
    }
    // The dropped references are released with the old list at the end of the method, when
    // listeners_ is already complete again.
    listeners_.swap(kept);
}

void InputDispatcher::removeAllListeners() {
    for (auto& l : listeners_) {
        l->registered_ = false;
        l->node_ = nullptr;
    }
    listeners_.clear();
}

// Pausing has its own flag, apart from enabled_, so a listener that was switched off stays off
// when its node resumes.
void InputDispatcher::pauseListenersFor(Node* node) {
    for (auto& l : listeners_) {
        if (l->node_ == node) l->paused_ = true;
    }
}

void InputDispatcher::resumeListenersFor(Node* node) {
    for (auto& l : listeners_) {
        if (l->node_ == node) l->paused_ = false;
    }
}

bool InputDispatcher::hasListenersFor(const Node* node) const {
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [&](const RefPtr<InputListener>& l) { return l->node_ == node; });
}

size_t InputDispatcher::getListenerCount() const {
    return listeners_.size();
}

bool InputDispatcher::isListenerActive(const InputListener* listener) const {
    if (!listener->registered_ || !listener->enabled_ || listener->paused_) return false;
    return !listener->node_ || listener->node_->isRunning();
}

namespace {

// Draw order of the visible nodes of the running scene: the index grows towards the front.
void collectDrawOrder(Node* node, std::unordered_map<const Node*, size_t>& order, size_t& next) {
    if (!node->isVisible()) return;
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->depth() < 0; ++i) collectDrawOrder(children[i], order, next);
    order[node] = next++;
    for (; i < children.size(); ++i) collectDrawOrder(children[i], order, next);
}

}  // namespace

std::vector<RefPtr<InputListener>> InputDispatcher::ordered(InputListener::Type type) const {
    std::unordered_map<const Node*, size_t> drawOrder;
    size_t next = 0;
    if (Scene* scene = SceneManager::instance()->runningScene()) collectDrawOrder(scene, drawOrder, next);

    struct Entry {
        RefPtr<InputListener> listener;
        int band;       // 0: negative fixed, 1: scene graph, 2: positive fixed
        long long key;  // ascending within a band
    };
    std::vector<Entry> entries;
    for (const auto& l : listeners_) {
        if (l->getType() != type || !isListenerActive(l.get())) continue;
        if (l->node_) {
            auto it = drawOrder.find(l->node_);
            if (it == drawOrder.end())
                continue;  // hidden, under a hidden parent, or not in the running scene
            // Front first; among listeners of one node, the earlier registered first.
            entries.push_back({l, 1, -static_cast<long long>(it->second) * 65536 + (l->order_ & 0xffff)});
        } else {
            const int band = l->fixedPriority_ < 0 ? 0 : 2;
            entries.push_back({l, band, static_cast<long long>(l->fixedPriority_) * (1LL << 32) + l->order_});
        }
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.band != b.band) return a.band < b.band;
        return a.key < b.key;
    });
    std::vector<RefPtr<InputListener>> result;
    result.reserve(entries.size());
    for (auto& e : entries) result.push_back(std::move(e.listener));
    return result;
}

void InputDispatcher::dispatchTouch(TouchEvent::Phase code, Touch* touch) {
    if (!enabled_ || !touch) return;
    RefPtr<Touch> keepTouch(touch);
    const int id = touch->getID();
    if (code == TouchEvent::Phase::Began) {
        // A new touch with a reused id ends any claim that was never closed (input was off at its end).
        for (auto& l : listeners_) {
            if (l->getType() != InputListener::Type::TOUCH) continue;
            auto* t = static_cast<TouchListener*>(l.get());
            t->claimed_.erase(std::remove(t->claimed_.begin(), t->claimed_.end(), id), t->claimed_.end());
        }
    }
    TouchEvent event(code);
    for (const RefPtr<InputListener>& l : ordered(InputListener::Type::TOUCH)) {
        auto* listener = static_cast<TouchListener*>(l.get());
        // Earlier call-backs may have removed or disabled this listener, or switched input off.
        if (!enabled_ || !listener->registered_ || !listener->enabled_) continue;
        RefPtr<Node> keepNode(listener->node_);
        event.setCurrentTarget(listener->node_);
        if (code == TouchEvent::Phase::Began) {
            if (!isListenerActive(listener)) continue;
            const auto began = listener->onTouchBegan;
            const bool claimed = began && began(touch, &event);
            if (claimed) {
                // A claimer removed by its own call-back still keeps the touch it took.
                if (listener->registered_) listener->claimed_.push_back(id);
                if (listener->keeps_) break;
            }
        } else {
            if (!listener->hasClaimed(touch)) continue;
            if (code != TouchEvent::Phase::Moved) {
                listener->claimed_.erase(
                    std::remove(listener->claimed_.begin(), listener->claimed_.end(), id),
                    listener->claimed_.end());
            }
            switch (code) {
                case TouchEvent::Phase::Moved:
                    if (auto f = listener->onTouchMoved) f(touch, &event);
                    break;
                case TouchEvent::Phase::Ended:
                    if (auto f = listener->onTouchEnded) f(touch, &event);
                    break;
                case TouchEvent::Phase::Cancelled:
                    if (auto f = listener->onTouchCancelled) f(touch, &event);
                    break;
                case TouchEvent::Phase::Began:
                    break;
            }
            if (listener->keeps_) break;
        }
        if (event.isStopped()) break;
    }
}

// Every active keyboard listener gets the key, in the same order as for touches, until one stops
// the event. A release is sent without regard to who saw the press.
void InputDispatcher::dispatchKey(KeyEvent::KeyCode code, bool pressed) {
    if (!enabled_) return;
    KeyEvent event(code, pressed);
    for (const RefPtr<InputListener>& l : ordered(InputListener::Type::KEYBOARD)) {
        auto* listener = static_cast<KeyListener*>(l.get());
        // The snapshot may be out of date after earlier call-backs, so each listener is tested
        // again just before its turn.
        if (!enabled_ || !isListenerActive(listener)) continue;
        RefPtr<Node> keepNode(listener->node_);
        event.setCurrentTarget(listener->node_);
        const auto handler = pressed ? listener->onKeyPressed : listener->onKeyReleased;
        if (handler) handler(code, &event);
        if (event.isStopped()) break;
    }
}

}  // namespace engine
