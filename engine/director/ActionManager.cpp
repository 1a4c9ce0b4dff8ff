#include "engine/director/ActionManager.h"

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

struct ActionManager::Element {
    RefPtr<Node> target;
    std::vector<RefPtr<Action>> actions;  // null slots are removed actions (compacted later)
    size_t live = 0;
    bool paused = false;
    bool hasHoles = false;
    bool dead = false;
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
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
        elements_.push_back(std::move(owned));
        byTarget_[target] = e;
    }
    action->managed_ = true;
    e->actions.push_back(action);
    ++e->live;
    ++liveActions_;
    action->startWithTarget(target);
}

void ActionManager::removeAt(Element* e, size_t index) {
    RefPtr<Action>& slot = e->actions[index];
    if (!slot) return;
    RefPtr<Action> action = std::move(slot);
    slot = nullptr;
    action->managed_ = false;
    e->hasHoles = true;
    --e->live;
    --liveActions_;
    action->stop();
    if (updating_) graveyard_.push_back(std::move(action));
    maybeRetire(e);
}

void ActionManager::maybeRetire(Element* e) {
    if (e->live > 0 || e->dead) return;
    e->dead = true;
    ++deadElements_;
    byTarget_.erase(e->target.get());
    if (updating_) {
        graveyard_.push_back(std::move(e->target));
    } else {
        RefPtr<Node> keep = std::move(e->target);
        e->actions.clear();
        // Lazy: erasing from the middle each time would make mass removal quadratic.
        if (deadElements_ > 16 && deadElements_ * 2 > elements_.size()) compact();
        // `keep` goes last: the node may be destroyed here.
    }
}

void ActionManager::compact() {
    if (updating_) return;
    if (deadElements_ > 0) {
        std::erase_if(elements_, [](const std::unique_ptr<Element>& e) { return e->dead; });
        deadElements_ = 0;
    }
}

void ActionManager::removeAllActions() {
    for (size_t i = 0; i < elements_.size(); ++i) {
        Element* e = elements_[i].get();
        if (e->dead) continue;
        RefPtr<Node> keep = e->target;
        for (size_t j = 0; j < e->actions.size() && !e->dead; ++j) removeAt(e, j);
    }
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    Element* e = find(target);
    if (!e) return;
    RefPtr<Node> keep = e->target;
    for (size_t j = 0; j < e->actions.size() && !e->dead; ++j) removeAt(e, j);
}

void ActionManager::removeAction(const Action* action) {
    if (!action || !action->managed_) return;
    Element* e = find(action->getOriginalTarget());
    if (!e) return;
    RefPtr<Node> keep = e->target;
    for (size_t j = 0; j < e->actions.size(); ++j) {
        if (e->actions[j].get() == action) {
            removeAt(e, j);
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    Element* e = find(target);
    if (!e) return;
    RefPtr<Node> keep = e->target;
    for (size_t j = 0; j < e->actions.size(); ++j) {
        if (e->actions[j] && e->actions[j]->getTag() == tag) {
            removeAt(e, j);
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
    Element* e = find(target);
    if (!e) return;
    RefPtr<Node> keep = e->target;
    for (size_t j = 0; j < e->actions.size() && !e->dead; ++j)
        if (e->actions[j] && e->actions[j]->getTag() == tag) removeAt(e, j);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Element* e = find(target);
    if (!e) return nullptr;
    for (auto& a : e->actions)
        if (a && a->getTag() == tag) return a.get();
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* e = find(target);
    return e ? e->live : 0;
}

void ActionManager::pauseTarget(const Node* target) {
    if (Element* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
    if (Element* e = find(target)) e->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    Element* e = find(target);
    return e && e->paused;
}

void ActionManager::update(float dt) {
    if (updating_) return;  // no re-entry
    updating_ = true;
    const size_t count = elements_.size();  // elements added during the frame wait for the next
    for (size_t i = 0; i < count; ++i) {
        Element* e = elements_[i].get();
        if (e->dead || e->paused) continue;
        const size_t n = e->actions.size();
        for (size_t j = 0; j < n && !e->dead; ++j) {
            Action* a = e->actions[j].get();
            if (!a) continue;
            a->step(dt);
            // The step may have stopped it (or everything); the slot tells.
            if (e->actions[j].get() == a && a->isDone()) removeAt(e, j);
            if (e->paused) break;
        }
    }
    updating_ = false;
    // Drop holes, retired elements and everything released during the frame.
    for (auto& ep : elements_) {
        Element* e = ep.get();
        if (e->hasHoles && !e->dead) {
            std::erase_if(e->actions, [](const RefPtr<Action>& a) { return !a; });
            e->hasHoles = false;
        }
    }
    compact();
    // One by one: a destructor may come back here (capacity is kept, so no per-frame allocation).
    while (!graveyard_.empty()) {
        RefPtr<Ref> last = std::move(graveyard_.back());
        graveyard_.pop_back();
    }
}

} // namespace engine
