#include "engine/director/ActionManager.h"

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

struct ActionManager::Element {
    RefPtr<Node> target;
    std::vector<Action*> actions; // in run order; owned by running_
    bool paused = false;
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second.get();
}

void ActionManager::addAction(const RefPtr<Action>& action, Node* target, bool paused) {
    if (!action || !target) {
        log("ActionManager::addAction: null %s ignored", action ? "target" : "action");
        return;
    }
    if (action->managed_) {
        log("ActionManager::addAction: the action is already running; ignored");
        return;
    }
    Element* e = find(target);
    if (!e) {
        auto owned = std::make_unique<Element>();
        e = owned.get();
        e->target = target;
        e->paused = paused;
        byTarget_.emplace(target, std::move(owned));
    }
    action->managed_ = true;
    action->pausedByManager_ = e->paused;
    action->managerIndex_ = static_cast<uint32_t>(running_.size());
    e->actions.push_back(action.get());
    running_.push_back(action); // appended: an action added during a frame waits for the next
    ++liveActions_;
    action->startWithTarget(target);
}

void ActionManager::remove(Action* action) {
    if (!action || !action->managed_) return;
    size_t index = action->managerIndex_;
    if (index >= running_.size() || running_[index].get() != action) return;
    RefPtr<Action> keep = std::move(running_[index]);
    running_[index] = nullptr;
    ++holes_;
    --liveActions_;
    action->managed_ = false;
    RefPtr<Node> target; // released last: the node may be destroyed with it
    auto it = byTarget_.find(action->getOriginalTarget());
    if (it != byTarget_.end()) {
        Element* e = it->second.get();
        auto pos = std::find(e->actions.begin(), e->actions.end(), action);
        if (pos != e->actions.end()) e->actions.erase(pos);
        if (e->actions.empty()) {
            target = std::move(e->target);
            byTarget_.erase(it);
        }
    }
    action->stop();
    if (updating_) {
        graveyard_.push_back(std::move(keep));
        if (target) graveyard_.push_back(std::move(target));
        return;
    }
    // Lazy: closing every hole at once would make mass removal quadratic.
    if (holes_ > 64 && holes_ * 2 > running_.size()) compact();
}

void ActionManager::compact() {
    if (updating_ || holes_ == 0) return;
    size_t w = 0;
    for (size_t r = 0; r < running_.size(); ++r) {
        if (!running_[r]) continue;
        if (w != r) running_[w] = std::move(running_[r]);
        running_[w]->managerIndex_ = static_cast<uint32_t>(w);
        ++w;
    }
    running_.resize(w);
    holes_ = 0;
}

void ActionManager::removeAllActions() {
    for (size_t i = 0; i < running_.size(); ++i)
        if (running_[i]) remove(running_[i].get());
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    Element* e = find(target);
    if (!e) return;
    RefPtr<Node> keep = e->target;
    std::vector<Action*> list = e->actions; // the element goes with the last one
    for (Action* a : list)
        remove(a);
}

void ActionManager::removeAction(const Action* action) {
    remove(const_cast<Action*>(action));
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    Element* e = find(target);
    if (!e) return;
    for (Action* a : e->actions) {
        if (a->getTag() == tag) {
            remove(a);
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
    Element* e = find(target);
    if (!e) return;
    RefPtr<Node> keep = e->target;
    std::vector<Action*> list = e->actions;
    for (Action* a : list)
        if (a->getTag() == tag) remove(a);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Element* e = find(target);
    if (!e) return nullptr;
    for (Action* a : e->actions)
        if (a->getTag() == tag) return a;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* e = find(target);
    return e ? e->actions.size() : 0;
}

void ActionManager::pauseTarget(const Node* target) {
    if (Element* e = find(target)) {
        e->paused = true;
        for (Action* a : e->actions)
            a->pausedByManager_ = true;
    }
}

void ActionManager::resumeTarget(const Node* target) {
    if (Element* e = find(target)) {
        e->paused = false;
        for (Action* a : e->actions)
            a->pausedByManager_ = false;
    }
}

bool ActionManager::isTargetPaused(const Node* target) const {
    Element* e = find(target);
    return e && e->paused;
}

void ActionManager::update(float dt) {
    if (updating_) return; // no re-entry
    updating_ = true;
    const size_t count = running_.size(); // actions added during the frame wait for the next
    // Two stages, so that large numbers of actions do not wait on memory one pointer at a time:
    // the action object far ahead, then (its fields now cached) what its step will read.
    constexpr size_t kAhead = 8;
    for (size_t i = 0; i < count; ++i) {
        if (i + 2 * kAhead < count) {
            if (const Action* far = running_[i + 2 * kAhead].get()) prefetchObject(far);
        }
        if (i + kAhead < count) {
            const Action* near = running_[i + kAhead].get();
            if (near && !near->pausedByManager_) near->prefetchStep();
        }
        Action* a = running_[i].get();
        if (!a || a->pausedByManager_) continue;
        a->step(dt);
        // The step may have stopped it (or everything); the slot tells.
        if (running_[i].get() == a && a->isDone()) remove(a);
    }
    updating_ = false;
    compact();
    // One by one: a destructor may come back here (capacity is kept, so no per-frame allocation).
    while (!graveyard_.empty()) {
        RefPtr<Ref> last = std::move(graveyard_.back());
        graveyard_.pop_back();
    }
}

} // namespace engine
