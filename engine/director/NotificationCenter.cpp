/*
 * Keeps observer records in registration order and calls the matching handlers when a name is
 * posted. A post walks a snapshot of shared pointers, so removal both marks the record dead, which
 * a running post sees, and drops it from the list, which later posts and lookups use. Targets are
 * only compared by address, not dereferenced.
 */
#include "engine/director/NotificationCenter.h"

#include <algorithm>

namespace engine {

void NotificationCenter::addObserver(const void* target, const std::string& name, Handler handler) {
    for (auto& o : observers_) {
        if (o->alive && o->target == target && o->name == name) {
            // Replacing in place keeps the observer's turn in the calling order. A running post
            // that has not reached it yet calls the new handler, since its snapshot shares the
            // record.
            o->handler = std::move(handler);
            return;
        }
    }
    observers_.push_back(std::make_shared<Observer>(Observer{target, name, std::move(handler), true}));
}

void NotificationCenter::removeObserver(const void* target, const std::string& name) {
    auto it = std::find_if(observers_.begin(), observers_.end(), [&](const std::shared_ptr<Observer>& o) {
        return o->alive && o->target == target && o->name == name;
    });
    if (it == observers_.end()) return;
    (*it)->alive = false;  // a post in progress holds its own copy of the list
    observers_.erase(it);
}

int NotificationCenter::removeAllObservers(const void* target) {
    int n = 0;
    for (auto& o : observers_) {
        if (o->target == target && o->alive) {
            o->alive = false;
            ++n;
        }
    }
    // Erased in one pass afterwards, so the loop above does not shift the list it walks.
    std::erase_if(observers_, [](const std::shared_ptr<Observer>& o) { return !o->alive; });
    return n;
}

bool NotificationCenter::hasObserver(const void* target, const std::string& name) const {
    for (auto& o : observers_)
        if (o->alive && o->target == target && o->name == name) return true;
    return false;
}

size_t NotificationCenter::getObserverCount() const { return observers_.size(); }

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    std::vector<std::shared_ptr<Observer>> snapshot;
    for (auto& o : observers_)
        if (o->name == name) snapshot.push_back(o);
    for (auto& o : snapshot) {
        if (!o->alive || !o->handler) continue;
        Handler h = o->handler;  // the handler may replace or remove itself
        h(object);
    }
}

} // namespace engine
