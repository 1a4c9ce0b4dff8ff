#pragma once
// Runs the actions of all nodes. Holds each target while it has actions. Each frame every running
// action of every unpaused target is stepped once, in the order the actions were run; finished
// actions are stopped and dropped.
// Actions added during a frame start stepping with the next one. Stopping or removing anything from
// inside an action (a call-back, remove-self) is safe; removal costs O(1) amortised (no per-frame
// allocation, no O(n^2) removal).

#include "engine/base/Ref.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager : public Ref {
public:
    ActionManager();
    ~ActionManager() override;

    // Starts the action on the target (startWithTarget runs now). An action that already runs is
    // not added again (logged). Null arguments are ignored.
    void addAction(const RefPtr<Action>& action, Node* target, bool paused);

    void removeAllActions();
    void removeAllActionsFromTarget(const Node* target);
    void removeAction(const Action* action);
    // The first action of the target with the tag / all of them.
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsByTag(int tag, const Node* target);

    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    // All running actions (for tests and the benchmark).
    size_t getNumberOfRunningActions() const { return liveActions_; }

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

private:
    struct Element;
    Element* find(const Node* target) const;
    void remove(Action* action);
    void compact();

    // One flat array in run order: the per-frame loop walks it front to back.
    std::vector<RefPtr<Action>> running_;  // null = removed (compacted after the frame)
    std::unordered_map<const Node*, std::unique_ptr<Element>> byTarget_;
    std::vector<RefPtr<Ref>> graveyard_;  // released after the frame's update
    size_t liveActions_ = 0;
    size_t holes_ = 0;
    bool updating_ = false;
};

} // namespace engine
