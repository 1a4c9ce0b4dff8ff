#pragma once
// Named notifications. Observers are keyed by (target, name); the centre does not hold targets, so
// a target removes its observers when it goes (removeAllObservers(this), e.g. in onExit or its
// destructor). Adding or removing observers from inside a handler is safe: a post calls the
// observers that were registered when it started and are still registered when their turn comes.

#include "engine/base/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class NotificationCenter : public Ref {
public:
    using Handler = std::function<void(Ref* object)>;

    // Replaces the handler when (target, name) is already observed.
    void addObserver(const void* target, const std::string& name, Handler handler);
    void removeObserver(const void* target, const std::string& name);
    // Returns how many were removed.
    int removeAllObservers(const void* target);
    bool hasObserver(const void* target, const std::string& name) const;
    size_t getObserverCount() const;

    void postNotification(const std::string& name, Ref* object = nullptr);

private:
    struct Observer {
        const void* target;
        std::string name;
        Handler handler;
        bool alive = true;
    };
    std::vector<std::shared_ptr<Observer>> observers_;
};

} // namespace engine
