/*
 * Keeps a list of running actions per node and steps them in the order in which the nodes were
 * first given one. While update() walks the lists nothing is erased: a removal only marks its
 * entry, an addition waits as pending, and compact() settles both afterwards. Outside an update
 * the entries leave the lists first, and only then are actions stopped and nodes let go, since
 * either may call back into the manager. targets_ and order_ must name the same nodes, so a change
 * to one is paired with a change to the other.
 */
#include "engine/ActionManager.h"

#include <algorithm>
#include <utility>

#include "engine/Actions.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {
namespace {

// Hands our reference to the target over to the frame's pool: the caller may be a method of that very node,
// which must not be destroyed under it.
void releaseLater(RefPtr<Node>& target) {
    // If ours is the last reference, the count goes from 1 to 2 with retain(), back to 1 with
    // reset(), and to 0 only when the pool lets go.
    if (!target) return;
    target->retain();
    target->autorelease();
    target.reset();
}

}  // namespace

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    // Drop everything from locals, so a node destroyed here finds the manager already empty.
    auto targets = std::move(targets_);
    // A moved-from map is valid but its contents are unspecified, so it is cleared explicitly.
    targets_.clear();
    order_.clear();
}

// The pointer is used only as a key and is not followed, so null simply finds nothing. The
// returned element stays valid until it is erased, even if the map grows.
ActionManager::Element* ActionManager::find(const Node* target) {
    const auto it = targets_.find(target);
    return it == targets_.end() ? nullptr : &it->second;
}

const ActionManager::Element* ActionManager::find(const Node* target) const {
    const auto it = targets_.find(target);
    return it == targets_.end() ? nullptr : &it->second;
}

// The paused flag counts only when the target has no list yet; a node that already has actions
// keeps the state it is in.
void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        log("ActionManager: an action needs an action and a target");
        return;
    }
    // One action instance keeps one state, so it cannot run twice at the same time.
    if (const Element* owner = find(action->getTarget())) {
        // An entry marked as removed in this update does not count as running, so an action
        // stopped by a call-back can be started again in the same frame.
        for (const Entry& entry : owner->actions) {
            if (!entry.removed && entry.action == action) {
                log("ActionManager: the action is already running");
                return;
            }
        }
    }
    auto [it, inserted] = targets_.try_emplace(target);
    Element& element = it->second;
    if (inserted) {
        element.target = target;
        element.paused = paused;
        order_.push_back(target);
    }
    // An entry added from a call-back is pending, because the loop in update() reads the list's
    // size afresh and would otherwise step it in this same frame.
    element.actions.push_back(Entry{action, false, updating_});
    if (updating_) dirty_ = true;
    // Starting comes last, when the list already holds its reference to the action.
    action->start(target);
}

void ActionManager::removeEntry(Element& element, size_t index) {
    Entry& entry = element.actions[index];
    if (entry.removed) return;
    if (updating_) {
        // The update loop walks these lists by index: mark now, erase when it is done.
        entry.removed = true;
        dirty_ = true;
        // The action is stopped at once, but the marked entry keeps its reference until compact(),
        // so an action removed from within its own step() is not destroyed while that step is
        // still on the stack.
        entry.action->stop();
        return;
    }
    // Taking the reference out first keeps the action alive past the erase, until stop() has
    // returned.
    RefPtr<Action> action = std::move(entry.action);
    element.actions.erase(element.actions.begin() + static_cast<std::ptrdiff_t>(index));
    // This may destroy the element, so nothing after it may use that reference.
    eraseIfEmpty(element.target.get());
    action->stop();
}

// Called only outside an update; while one runs, compact() does this work instead.
void ActionManager::eraseIfEmpty(const Node* target) {
    const auto it = targets_.find(target);
    if (it == targets_.end() || !it->second.actions.empty()) return;
    // The node's reference is saved before the element goes, so that the node is released through
    // the pool and not by the erase.
    RefPtr<Node> keep = std::move(it->second.target);
    targets_.erase(it);
    order_.erase(std::find(order_.begin(), order_.end(), target));
    releaseLater(keep);
}

void ActionManager::removeAllActions() {
    if (updating_) {
        // Both sizes are read on each pass, so whatever is added meanwhile is reached too.
        for (size_t t = 0; t < order_.size(); ++t) {
            Element& element = targets_.at(order_[t]);
            for (size_t i = 0; i < element.actions.size(); ++i) removeEntry(element, i);
        }
        return;
    }
    auto targets = std::move(targets_);
    targets_.clear();
    order_.clear();
    for (auto& [key, element] : targets) {
        for (Entry& entry : element.actions) entry.action->stop();
        releaseLater(element.target);
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* element = find(target);
    if (!element) return;
    if (updating_) {
        // Indexes stay valid: during an update the lists only grow.
        for (size_t i = 0; i < element->actions.size(); ++i) removeEntry(*element, i);
        return;
    }
    std::vector<Entry> entries = std::move(element->actions);
    element->actions.clear();
    eraseIfEmpty(target);
    for (Entry& entry : entries) entry.action->stop();
}

// The list is found through the action's own target, which stop() clears, so an action that is not
// running is ignored. A child of a Chain has a target but no entry here, so it is not found
// either.
void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Element* element = find(action->getTarget());
    if (!element) return;
    for (size_t i = 0; i < element->actions.size(); ++i) {
        const Entry& entry = element->actions[i];
        if (!entry.removed && entry.action == action) {
            removeEntry(*element, i);
            return;
        }
    }
}

// Removes only the first match, in the order the actions were added.
void ActionManager::removeActionByTag(int tag, Node* target) {
    if (tag == Action::INVALID_TAG) {
        log("ActionManager: removeActionByTag needs a tag");
        return;
    }
    Element* element = find(target);
    if (!element) return;
    for (size_t i = 0; i < element->actions.size(); ++i) {
        const Entry& entry = element->actions[i];
        if (!entry.removed && entry.action->getTag() == tag) {
            removeEntry(*element, i);
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    if (tag == Action::INVALID_TAG) {
        log("ActionManager: removeAllActionsByTag needs a tag");
        return;
    }
    Element* element = find(target);
    if (!element) return;
    if (updating_) {
        for (size_t i = 0; i < element->actions.size(); ++i) {
            // Entries already marked may match as well; removeEntry() ignores them.
            if (element->actions[i].action->getTag() == tag) removeEntry(*element, i);
        }
        return;
    }
    // Matches are collected here and stopped after the walk, so a stop() that reaches the manager
    // does not change the list under the iterator.
    std::vector<RefPtr<Action>> stopped;
    auto& actions = element->actions;
    for (auto it = actions.begin(); it != actions.end();) {
        if (it->action->getTag() == tag) {
            stopped.push_back(std::move(it->action));
            it = actions.erase(it);
        } else {
            ++it;
        }
    }
    eraseIfEmpty(target);
    for (const RefPtr<Action>& action : stopped) action->stop();
}

Action* ActionManager::taggedAction(int tag, const Node* target) const {
    const Element* element = find(target);
    if (!element || tag == Action::INVALID_TAG) return nullptr;
    for (const Entry& entry : element->actions) {
        if (!entry.removed && entry.action->getTag() == tag) return entry.action.get();
    }
    return nullptr;
}

// Pending entries count as running; marked ones do not.
size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Element* element = find(target);
    if (!element) return 0;
    return static_cast<size_t>(std::count_if(element->actions.begin(), element->actions.end(),
                                             [](const Entry& entry) { return !entry.removed; }));
}

// Does nothing for a node without actions, and the pause is not remembered for actions it gets
// later.
void ActionManager::pauseTarget(Node* target) {
    if (Element* element = find(target)) element->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* element = find(target)) element->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const Element* element = find(target);
    return element && element->paused;
}

// A call from within an action's call-back returns at once, so time is not counted twice in one
// frame.
void ActionManager::update(float dt) {
    if (updating_) return;
    updating_ = true;
    // Elements are neither erased nor moved while updating_ holds (map references survive a rehash), and
    // their lists only grow, so indexes stay valid whatever the call-backs do.
    for (size_t t = 0; t < order_.size(); ++t) {
        Element* element = find(order_[t]);
        if (!element) continue;
        // The pause is tested before each entry, so a call-back that pauses its own node holds
        // back the rest of that node's list in this same frame.
        for (size_t i = 0; i < element->actions.size() && !element->paused; ++i) {
            if (element->actions[i].removed || element->actions[i].pending) continue;
            // Only the action's pointer is kept across step(): a call-back may add an action and
            // move the entries in memory, so the entry is looked up by index again afterwards.
            Action* action = element->actions[i].action.get();
            action->step(dt);
            if (!element->actions[i].removed && action->isDone()) removeEntry(*element, i);
        }
    }
    updating_ = false;
    compact();
}

void ActionManager::compact() {
    if (!dirty_) return;
    dirty_ = false;
    // Released after the lists are consistent again, in case a destructor reaches back into the manager.
    std::vector<RefPtr<Action>> dropped;
    std::vector<RefPtr<Node>> emptied;
    // order_ is left alone while it is being walked; the nodes whose elements were erased are
    // filtered out of it below.
    for (const Node* target : order_) {
        Element& element = targets_.at(target);
        auto& actions = element.actions;
        for (auto it = actions.begin(); it != actions.end();) {
            if (it->removed) {
                dropped.push_back(std::move(it->action));
                it = actions.erase(it);
            } else {
                it->pending = false;
                ++it;
            }
        }
        if (actions.empty()) {
            emptied.push_back(std::move(element.target));
            targets_.erase(target);
        }
    }
    if (!emptied.empty()) {
        order_.erase(std::remove_if(order_.begin(), order_.end(),
                                    [this](const Node* target) { return targets_.count(target) == 0; }),
                     order_.end());
    }
    // By now both containers agree again. The dropped actions are released when the function
    // returns.
    for (RefPtr<Node>& target : emptied) releaseLater(target);
}

}  // namespace engine
