/*
 * Jobs wait in one queue under one mutex, and whoever removes a job from it, a worker or
 * finishNow, is the one that runs it, outside the lock. Workers sleep on wake_; finishNow sleeps
 * on finished_ until its ticket leaves running_.
 */
#include "engine/base/WorkerPool.h"

#include <algorithm>
#include <system_error>

namespace engine {

WorkerPool::WorkerPool(int threads, std::function<void()> atThreadExit)
    : atThreadExit_(std::move(atThreadExit)) {
    for (int i = 0; i < std::max(threads, 1); ++i) {
        try {
            threads_.emplace_back([this] {
                work();
                if (atThreadExit_) atThreadExit_();
            });
        } catch (const std::system_error&) {
            break; // a platform without threads, or out of them: fewer workers (see threads())
        }
    }
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so that a worker about to sleep cannot miss the wake-up.
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    for (auto& thread : threads_)
        thread.join();
}

WorkerPool::Ticket WorkerPool::submit(Job job) {
    Ticket ticket = 0;
    {
        std::lock_guard lock(mutex_);
        ticket = nextTicket_++;
        queue_.push_back({ticket, std::move(job)});
    }
    wake_.notify_one();
    return ticket;
}

WorkerPool::Job WorkerPool::takeLocked(Ticket ticket) {
    auto it = std::find_if(queue_.begin(), queue_.end(), [&](const Queued& q) { return q.ticket == ticket; });
    if (it == queue_.end()) return {};
    Job job = std::move(it->job);
    queue_.erase(it);
    return job;
}

bool WorkerPool::cancel(Ticket ticket) {
    Job dropped;
    {
        std::lock_guard lock(mutex_);
        dropped = takeLocked(ticket);
    }
    // Destroyed outside the lock: what the job captured may take time to free.
    return static_cast<bool>(dropped);
}

void WorkerPool::cancelAll() {
    // Declared outside the lock's scope, so the dropped jobs are destroyed after the mutex is
    // released.
    std::deque<Queued> dropped;
    {
        std::lock_guard lock(mutex_);
        dropped.swap(queue_);
    }
}

void WorkerPool::finishNow(Ticket ticket) {
    Job job;
    {
        std::unique_lock lock(mutex_);
        job = takeLocked(ticket);
        if (!job) {
            // Finished and unknown tickets are not in running_, so the wait ends at once. A job
            // must not pass its own ticket, or it waits for itself.
            finished_.wait(lock, [&] { return running_.count(ticket) == 0; });
            return;
        }
    }
    job();
}

size_t WorkerPool::queued() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

void WorkerPool::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        Queued next = std::move(queue_.front());
        queue_.pop_front();
        // Recorded before unlocking, so finishNow finds the ticket either queued or running, with
        // no gap between.
        running_.insert(next.ticket);
        lock.unlock();
        next.job();
        // Frees what the job captured before its ticket counts as finished, and without holding
        // the lock.
        next.job = nullptr;
        lock.lock();
        running_.erase(next.ticket);
        finished_.notify_all();
    }
}

} // namespace engine
