#pragma once
// Runs the actions of every node, keyed by target; safe against removal from inside action call-backs.
#include <unordered_map>
#include <vector>

#include "engine/Ref.h"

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
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;
    // Steps every running action of every unpaused target by dt.
    void update(float dt);

private:
    struct Element {
        RefPtr<Node> target;  // retained while it has actions, so a call-back may remove it safely
        std::vector<RefPtr<Action>> actions;
        bool paused = false;
    };
    Element* find(const Node* target);
    const Element* find(const Node* target) const;
    void eraseIfEmpty(const Node* target);

    std::unordered_map<const Node*, Element> targets_;
    std::vector<const Node*> order_;  // insertion order of targets, so stepping is deterministic
    bool updating_ = false;
};

}  // namespace engine
