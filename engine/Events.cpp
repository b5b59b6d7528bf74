#include "engine/Events.h"

#include <algorithm>
#include <unordered_map>

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace engine {

Touch* Touch::create(int id, const Vec2& viewPoint, const Vec2& glPoint) {
    return createAutoreleased<Touch>(id, viewPoint, glPoint);
}

bool Touch::init(int id, const Vec2& viewPoint, const Vec2& glPoint) {
    id_ = id;
    location_ = previous_ = start_ = glPoint;
    locationInView_ = previousInView_ = startInView_ = viewPoint;
    return true;
}

void Touch::moveTo(const Vec2& viewPoint, const Vec2& glPoint) {
    previous_ = location_;
    previousInView_ = locationInView_;
    location_ = glPoint;
    locationInView_ = viewPoint;
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return createAutoreleased<EventListenerTouchOneByOne>();
}

bool EventListenerTouchOneByOne::hasClaimed(const Touch* touch) const {
    return std::find(claimed_.begin(), claimed_.end(), touch->getID()) != claimed_.end();
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    return createAutoreleased<EventListenerKeyboard>();
}

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node || listener->registered_) return;
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    listener->registered_ = true;
    listener->order_ = nextOrder_++;
    listener->paused_ = !node->isRunning();
    listeners_.emplace_back(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!listener || listener->registered_ || priority == 0) return;
    listener->node_ = nullptr;
    listener->fixedPriority_ = priority;
    listener->registered_ = true;
    listener->order_ = nextOrder_++;
    listeners_.emplace_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(),
                           [&](const RefPtr<EventListener>& l) { return l.get() == listener; });
    if (it == listeners_.end()) return;
    // Dispatch holds its own references, so erasing here never frees a listener that is being called.
    (*it)->registered_ = false;
    (*it)->node_ = nullptr;
    listeners_.erase(it);
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
    std::vector<RefPtr<EventListener>> kept;
    for (auto& l : listeners_) {
        if (l->node_ == node) {
            l->registered_ = false;
            l->node_ = nullptr;
        } else {
            kept.push_back(l);
        }
    }
    listeners_.swap(kept);
}

void EventDispatcher::removeAllEventListeners() {
    for (auto& l : listeners_) {
        l->registered_ = false;
        l->node_ = nullptr;
    }
    listeners_.clear();
}

void EventDispatcher::pauseEventListenersForTarget(Node* node) {
    for (auto& l : listeners_) {
        if (l->node_ == node) l->paused_ = true;
    }
}

void EventDispatcher::resumeEventListenersForTarget(Node* node) {
    for (auto& l : listeners_) {
        if (l->node_ == node) l->paused_ = false;
    }
}

bool EventDispatcher::hasListenersForTarget(const Node* node) const {
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [&](const RefPtr<EventListener>& l) { return l->node_ == node; });
}

size_t EventDispatcher::getListenerCount() const {
    return listeners_.size();
}

bool EventDispatcher::isListenerActive(const EventListener* listener) const {
    if (!listener->registered_ || !listener->enabled_ || listener->paused_) return false;
    return !listener->node_ || listener->node_->isRunning();
}

namespace {

// Draw order of the visible nodes of the running scene: the index grows towards the front.
void collectDrawOrder(Node* node, std::unordered_map<const Node*, size_t>& order, size_t& next) {
    if (!node->isVisible()) return;
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        collectDrawOrder(children[i], order, next);
    order[node] = next++;
    for (; i < children.size(); ++i) collectDrawOrder(children[i], order, next);
}

}  // namespace

std::vector<RefPtr<EventListener>> EventDispatcher::ordered(EventListener::Type type) const {
    std::unordered_map<const Node*, size_t> drawOrder;
    size_t next = 0;
    if (Scene* scene = Director::getInstance()->getRunningScene()) collectDrawOrder(scene, drawOrder, next);

    struct Entry {
        RefPtr<EventListener> listener;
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
    std::vector<RefPtr<EventListener>> result;
    result.reserve(entries.size());
    for (auto& e : entries) result.push_back(std::move(e.listener));
    return result;
}

void EventDispatcher::dispatchTouch(EventTouch::EventCode code, Touch* touch) {
    if (!enabled_ || !touch) return;
    RefPtr<Touch> keepTouch(touch);
    const int id = touch->getID();
    if (code == EventTouch::EventCode::BEGAN) {
        // A new touch with a reused id ends any claim that was never closed (input was off at its end).
        for (auto& l : listeners_) {
            if (l->getType() != EventListener::Type::TOUCH_ONE_BY_ONE) continue;
            auto* t = static_cast<EventListenerTouchOneByOne*>(l.get());
            t->claimed_.erase(std::remove(t->claimed_.begin(), t->claimed_.end(), id), t->claimed_.end());
        }
    }
    EventTouch event(code);
    for (const RefPtr<EventListener>& l : ordered(EventListener::Type::TOUCH_ONE_BY_ONE)) {
        auto* listener = static_cast<EventListenerTouchOneByOne*>(l.get());
        // Earlier call-backs may have removed or disabled this listener, or switched input off.
        if (!enabled_ || !listener->registered_ || !listener->enabled_) continue;
        RefPtr<Node> keepNode(listener->node_);
        event.setCurrentTarget(listener->node_);
        if (code == EventTouch::EventCode::BEGAN) {
            if (!isListenerActive(listener)) continue;
            const auto began = listener->onTouchBegan;
            const bool claimed = began && began(touch, &event);
            if (claimed) {
                // A claimer removed by its own call-back still swallows the touch it took.
                if (listener->registered_) listener->claimed_.push_back(id);
                if (listener->swallow_) break;
            }
        } else {
            if (!listener->hasClaimed(touch)) continue;
            if (code != EventTouch::EventCode::MOVED) {
                listener->claimed_.erase(
                    std::remove(listener->claimed_.begin(), listener->claimed_.end(), id),
                    listener->claimed_.end());
            }
            switch (code) {
                case EventTouch::EventCode::MOVED:
                    if (auto f = listener->onTouchMoved) f(touch, &event);
                    break;
                case EventTouch::EventCode::ENDED:
                    if (auto f = listener->onTouchEnded) f(touch, &event);
                    break;
                case EventTouch::EventCode::CANCELLED:
                    if (auto f = listener->onTouchCancelled) f(touch, &event);
                    break;
                case EventTouch::EventCode::BEGAN:
                    break;
            }
            if (listener->swallow_) break;
        }
        if (event.isStopped()) break;
    }
}

void EventDispatcher::dispatchKey(EventKeyboard::KeyCode code, bool pressed) {
    if (!enabled_) return;
    EventKeyboard event(code, pressed);
    for (const RefPtr<EventListener>& l : ordered(EventListener::Type::KEYBOARD)) {
        auto* listener = static_cast<EventListenerKeyboard*>(l.get());
        if (!enabled_ || !isListenerActive(listener)) continue;
        RefPtr<Node> keepNode(listener->node_);
        event.setCurrentTarget(listener->node_);
        const auto handler = pressed ? listener->onKeyPressed : listener->onKeyReleased;
        if (handler) handler(code, &event);
        if (event.isStopped()) break;
    }
}

}  // namespace engine
