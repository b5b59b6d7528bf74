#pragma once
// Runs the actions of every node, keyed by target; safe against removal from inside action call-backs.
#include <unordered_map>
#include <vector>

#include "engine/RefCounted.h"

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    Action* taggedAction(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;
    // Steps every running action of every unpaused target by dt. Actions run from inside the update (by a
    // call-back) start stepping in the next update; actions removed inside it are stopped at once.
    void update(float dt);

private:
    struct Entry {
        RefPtr<Action> action;
        bool removed = false;  // stopped during an update; erased when the update ends
        bool pending = false;  // added during an update; first stepped in the next one
    };
    struct Element {
        RefPtr<Node> target;  // retained while it has actions, so a call-back may remove it safely
        std::vector<Entry> actions;
        bool paused = false;
    };
    Element* find(const Node* target);
    const Element* find(const Node* target) const;
    // Stops the entry's action and drops it now, or marks it when an update is stepping the lists.
    void removeEntry(Element& element, size_t index);
    void eraseIfEmpty(const Node* target);
    void compact();

    std::unordered_map<const Node*, Element> targets_;
    std::vector<const Node*> order_;  // insertion order of targets, so stepping is deterministic
    bool updating_ = false;
    bool dirty_ = false;  // entries were marked or added during the update
};

}  // namespace engine
