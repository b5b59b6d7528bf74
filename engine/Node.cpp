/*
 * Keeps a tree of reference-counted nodes, turns their placement into transforms and draws them in
 * depth order. A parent holds one reference on each child, and the child points back without
 * holding one. Entering and leaving a running tree passes down through the lifecycle call-backs,
 * which also resume and pause whatever is registered for the node. Actions, schedules and input
 * listeners live in the scene manager's services under the node's address, so they must be
 * cancelled before the node goes away. Child order is sorted lazily, when it is read through
 * getChildren or drawn.
 */
#include "engine/Node.h"

#include <algorithm>

#include "engine/ActionManager.h"
#include "engine/Actions.h"
#include "engine/Events.h"
#include "engine/Log.h"
#include "engine/ProcessState.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Scheduler.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// Arrival order is global so that siblings added in one order keep it after re-parenting.
unsigned nextArrival() {
    return ++processState().nodeArrivals;
}

const std::string kUpdateKey = "__update";

}  // namespace

Node::Node() = default;

Node::~Node() {
    for (Node* child : children_) {
        // A child may outlive its parent through other references, so its back pointer is cleared
        // before the release.
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    // A node released without cleanup must not leave call-backs pointing at it.
    if (SceneManager* manager = SceneManager::instanceIfAlive()) {
        // Skipped when no manager is left, as for a node destroyed after it.
        manager->scheduler()->cancelAllOf(this);
        manager->getInputDispatcher()->removeListenersFor(this);
    }
}

Node* Node::create() {
    return make<Node>();
}

bool Node::init() {
    return true;
}

// The placement setters only store: transforms are computed afresh on each request, so there is no
// cache to invalidate.
void Node::setPosition(const Vec2& position) {
    position_ = position;
}
void Node::setAnchor(const Vec2& anchor) {
    anchor_ = anchor;
}
void Node::setSize(const Size& size) {
    size_ = size;
}
void Node::setScaleX(float s) {
    scaleX_ = s;
}
void Node::setScaleY(float s) {
    scaleY_ = s;
}
void Node::setRotation(float degrees) {
    rotation_ = degrees;
}
void Node::setPlacedByCorner(bool byCorner) {
    placedByCorner_ = byCorner;
}

bool Node::isVisibleInHierarchy() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (!n->visible_) return false;
    }
    return true;
}

// Multiplies in the opacity of each ancestor for as long as the chain has fadesChildren_ set; the
// first one without it ends the walk, whatever lies above. Division rounds down at each step: 128
// under a parent of 128 shows as 128 * 128 / 255 = 64.
uint8_t Node::shownOpacity() const {
    unsigned opacity = opacity_;
    for (const Node* p = parent_; p && p->fadesChildren_; p = p->parent_)
        opacity = opacity * p->opacity_ / 255;
    return static_cast<uint8_t>(opacity);
}

bool Node::isDrawn() const {
    // Tests the combined value, so a faint node whose product rounds down to 0 counts as not
    // drawn.
    if (shownOpacity() == 0) return false;
    for (const Node* n = this; n; n = n->parent_) {
        // A zero scale on either axis, here or in an ancestor, flattens the node to nothing.
        if (!n->visible_ || n->scaleX_ == 0.f || n->scaleY_ == 0.f) return false;
    }
    return true;
}

void Node::addChild(Node* child) {
    // The null test is needed here because the depth is read before the other overload can reject
    // a null child.
    addChild(child, child ? child->depth_ : 0);
}

void Node::addChild(Node* child, int localZOrder) {
    if (!child) {
        log("Node::addChild: null child ignored");
        return;
    }
    // A node has one parent and that parent's one reference; to move it, remove it from the old
    // parent first.
    if (child->parent_) {
        log("Node::addChild: child already has a parent; ignored");
        return;
    }
    // A node that was its own parent would make every walk up parent_ endless.
    if (child == this) return;
    insertChild(child, localZOrder);
    // Runs after linking, so the call-backs can already reach the parent and the scene. The
    // child's subtree gets onEnter before any of it gets onShown.
    if (running_) {
        child->onEnter();
        child->onShown();
    }
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    // Set before the add, so the child's onEnter can already see it.
    if (child) child->setTag(tag);
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child) child->setName(name);
    addChild(child, localZOrder);
}

void Node::insertChild(Node* child, int localZOrder) {
    // Balanced by the release in detachChild or in the destructor.
    child->retain();
    child->parent_ = this;
    child->depth_ = localZOrder;
    child->orderOfArrival_ = nextArrival();
    children_.push_back(child);
    childrenDirty_ = true;
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    detachChild(child, static_cast<size_t>(it - children_.begin()), cleanup);
}

// Removes in a fixed order: exit call-backs, cleanup, unlinking, release. The child is still
// linked during the call-backs, so they can reach its parent and scene. `index` is only a hint,
// checked again afterwards.
void Node::detachChild(Node* child, size_t index, bool cleanup) {
    // Keep the child alive through its exit call-backs, which may release other references to it.
    RefPtr<Node> keep(child);
    if (running_) {
        child->onLeaving();
        child->onExit();
    }
    // Without cleanup, actions and schedules stay registered; onExit has paused them if the node
    // was running, and they resume when it is added to a running tree again.
    if (cleanup) child->cleanup();
    // The exit call-backs may have changed the list.
    if (index >= children_.size() || children_[index] != child) {
        auto it = std::find(children_.begin(), children_.end(), child);
        // A call-back already removed the child, and its reference went with it; going on would
        // release it twice.
        if (it == children_.end()) return;
        index = static_cast<size_t>(it - children_.begin());
    }
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    while (!children_.empty()) detachChild(children_.back(), children_.size() - 1, cleanup);
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

// Returns the first match in the list as it stands, without sorting, or null. With duplicate tags
// the winner can therefore change once the children are sorted.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_) {
        if (child->name_ == name) return child;
    }
    return nullptr;
}

// Returns the live list, not a copy: adding or removing children while looping over it invalidates
// the iterators.
const std::vector<Node*>& Node::getChildren() const {
    sortChildren();
    return children_;
}

void Node::setDepth(int z) {
    // An unchanged depth keeps the node's place among its siblings.
    if (z == depth_) return;
    depth_ = z;
    // A reordered node goes behind nothing of its new z-order: it arrives anew.
    orderOfArrival_ = nextArrival();
    if (parent_) parent_->childrenDirty_ = true;
}

// Orders by depth, then by arrival: (depth 0, arrival 5), (-1, 7), (0, 3) becomes (-1, 7), (0, 3),
// (0, 5). It can run in const methods because it changes only the order, not the set of children.
void Node::sortChildren() const {
    if (!childrenDirty_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->depth_ != b->depth_) return a->depth_ < b->depth_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    childrenDirty_ = false;
}

Scene* Node::getScene() const {
    const Node* root = this;
    while (root->parent_) root = root->parent_;
    // Null when the topmost node is not a Scene, as in a tree that has not been attached yet.
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

// Scales, then turns, about the anchor point, and then moves that point to the node's position.
AffineTransform Node::toParentTransform() const {
    const Vec2 ap = anchorInUnits();
    float x = position_.x;
    float y = position_.y;
    if (placedByCorner_) {
        // Moves the pivot from the corner to the anchor, so an unscaled, unturned node has its
        // corner exactly at position_.
        x += ap.x;
        y += ap.y;
    }
    // Clockwise-positive degrees in a y-up space turn by the negative angle.
    const float radians = -rotation_ * kDegToRad;
    // At 90 degrees cs is 0 and sn is -1, so the x axis (1, 0) maps to (0, -1): a clockwise
    // quarter turn.
    const float cs = std::cos(radians);
    const float sn = std::sin(radians);
    AffineTransform t;
    t.a = cs * scaleX_;
    t.b = sn * scaleX_;
    t.c = -sn * scaleY_;
    t.d = cs * scaleY_;
    // Chosen so that the anchor lands on (x, y). With ap (50, 25), target (200, 100), scale 2 and
    // no turn, tx = 200 - 100 = 100 and ty = 100 - 50 = 50; ap then maps to (200, 100).
    t.tx = x - (t.a * ap.x + t.c * ap.y);
    t.ty = y - (t.b * ap.x + t.d * ap.y);
    return t;
}

AffineTransform Node::toWorldTransform() const {
    AffineTransform t = toParentTransform();
    // Each parent goes on the left, since the product applies its right side first: own space,
    // parent, grandparent, up to the root.
    for (const Node* p = parent_; p; p = p->parent_) t = p->toParentTransform() * t;
    return t;
}

Vec2 Node::toLocal(const Vec2& worldPoint) const {
    return fromWorldTransform().apply(worldPoint);
}

Vec2 Node::toWorld(const Vec2& nodePoint) const {
    return toWorldTransform().apply(nodePoint);
}

Vec2 Node::toLocalFromAnchor(const Vec2& worldPoint) const {
    return toLocal(worldPoint) - anchorInUnits();
}

Vec2 Node::toWorldFromAnchor(const Vec2& nodePoint) const {
    // The anchor is added before the transform, so the offset is scaled and turned with the node.
    return toWorld(nodePoint + anchorInUnits());
}

Vec2 Node::touchToLocal(const Touch* touch) const {
    return toLocal(touch->getLocation());
}

Vec2 Node::viewToLocal(const Vec2& viewPoint) const {
    return toLocal(SceneManager::instance()->viewToDesign(viewPoint));
}

// The upright box in the parent's space around the node's own size, after scale and turn. Children
// that stick out are not counted.
Rect Node::bounds() const {
    return toParentTransform().applyToRect(Rect(0.f, 0.f, size_.width, size_.height));
}

// Actions.

Action* Node::run(Action* action) {
    if (!action) return nullptr;
    // The last argument asks for a paused start while the node is outside a running tree; onEnter
    // resumes it. The other registrations below pass the same flag.
    SceneManager::instance()->getActionManager()->addAction(action, this, !running_);
    return action;
}

void Node::stopActions() {
    SceneManager::instance()->getActionManager()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    SceneManager::instance()->getActionManager()->removeAction(action);
}

void Node::stopTagged(int tag) {
    SceneManager::instance()->getActionManager()->removeActionByTag(tag, this);
}

void Node::stopAllTagged(int tag) {
    SceneManager::instance()->getActionManager()->removeAllActionsByTag(tag, this);
}

Action* Node::taggedAction(int tag) const {
    return SceneManager::instance()->getActionManager()->taggedAction(tag, this);
}

size_t Node::runningActionCount() const {
    return SceneManager::instance()->getActionManager()->getNumberOfRunningActionsInTarget(this);
}

// Schedules.

void Node::startUpdates() {
    // The lambda holds a bare pointer, so the entry must not outlive the node; the destructor and
    // cleanup both cancel it.
    SceneManager::instance()->scheduler()->startUpdates([this](float dt) { update(dt); }, this, !running_);
}

void Node::stopUpdates() {
    SceneManager::instance()->scheduler()->stopUpdates(this);
}

void Node::update(float) {}

void Node::schedule(const std::function<void(float)>& callback, const std::string& key) {
    schedule(callback, 0.f, kRepeatEndlessly, 0.f, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, const std::string& key) {
    schedule(callback, interval, kRepeatEndlessly, 0.f, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    SceneManager::instance()->scheduler()->schedule(callback, this, interval, repeat, delay, !running_, key);
}

void Node::after(float delay, const std::function<void(float)>& callback, const std::string& key) {
    // A repeat count of 0 with no interval leaves the delay as the only timing.
    schedule(callback, 0.f, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    SceneManager::instance()->scheduler()->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return SceneManager::instance()->scheduler()->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    SceneManager::instance()->scheduler()->cancelAllOf(this);
}

// Covers this node alone; the tree is handled by onExit, which calls it on each level.
void Node::pause() {
    SceneManager* manager = SceneManager::instance();
    manager->scheduler()->pauseTarget(this);
    manager->getActionManager()->pauseTarget(this);
    manager->getInputDispatcher()->pauseListenersFor(this);
}

void Node::resume() {
    SceneManager* manager = SceneManager::instance();
    manager->scheduler()->resumeTarget(this);
    manager->getActionManager()->resumeTarget(this);
    manager->getInputDispatcher()->resumeListenersFor(this);
}

// Lifecycle. Children are visited through a copy: a call-back may add or remove siblings.

void Node::onEnter() {
    // Set before resuming and before the children enter, so anything they register on this node
    // starts unpaused.
    running_ = true;
    resume();
    const std::vector<RefPtr<Node>> children(children_.begin(), children_.end());
    for (const RefPtr<Node>& child : children) {
        // The copy keeps each child alive, and this test skips one that an earlier call-back
        // removed or moved to another parent.
        if (child->parent_ == this) child->onEnter();
    }
}

void Node::onShown() {
    const std::vector<RefPtr<Node>> children(children_.begin(), children_.end());
    for (const RefPtr<Node>& child : children) {
        if (child->parent_ == this) child->onShown();
    }
}

void Node::onLeaving() {
    // Nothing is paused yet and running_ is still true, so this is the last call-back in which the
    // subtree is fully active.
    const std::vector<RefPtr<Node>> children(children_.begin(), children_.end());
    for (const RefPtr<Node>& child : children) {
        if (child->parent_ == this) child->onLeaving();
    }
}

void Node::onExit() {
    pause();
    // Cleared before the children exit, so work their call-backs add to this node starts paused.
    running_ = false;
    const std::vector<RefPtr<Node>> children(children_.begin(), children_.end());
    for (const RefPtr<Node>& child : children) {
        if (child->parent_ == this) child->onExit();
    }
}

// Drops everything registered for the whole subtree but leaves the tree linked and running_ as it
// was.
void Node::cleanup() {
    SceneManager* manager = SceneManager::instance();
    manager->getActionManager()->removeAllActionsFromTarget(this);
    manager->scheduler()->cancelAllOf(this);
    manager->getInputDispatcher()->removeListenersFor(this);
    const std::vector<RefPtr<Node>> children(children_.begin(), children_.end());
    for (const RefPtr<Node>& child : children) child->cleanup();
}

// Drawing.

void Node::visit(Renderer* renderer, const AffineTransform& parentToWorld) {
    // A hidden node ends the walk here, so its children are not drawn either.
    if (!visible_ || !renderer) return;
    const AffineTransform transform = parentToWorld * toParentTransform();
    // The split below needs the negative depths to come first.
    sortChildren();
    size_t i = 0;
    // Negative depths are drawn behind the node and the rest in front: depths -2, -1, 0, 3 draw
    // two children, the node itself, then the other two.
    for (; i < children_.size() && children_[i]->depth_ < 0; ++i) children_[i]->visit(renderer, transform);
    draw(renderer, transform);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, transform);
}

void Node::visit() {
    Renderer* renderer = SceneManager::instance()->getRenderer();
    // Starts from the renderer's current target root, not from this node's parents, so ancestors'
    // placement is not applied.
    if (renderer) visit(renderer, renderer->getTargetRootTransform());
}

// A plain node shows nothing itself; it only places and groups its children.
void Node::draw(Renderer*, const AffineTransform&) {}

}  // namespace engine
