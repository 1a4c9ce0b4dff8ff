#pragma once
// A few worker threads that run jobs in the order they were handed in. A job that has not started
// can be cancelled, or taken over by the caller when it cannot wait for its turn. The destructor
// drops the jobs that have not started and joins the workers once the running ones return.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace engine {

class WorkerPool {
public:
    using Job = std::function<void()>;
    using Ticket = uint64_t; // 0 is never handed out

    // `atThreadExit` runs on each worker as it ends (to free what a library keeps per thread).
    explicit WorkerPool(int threads, std::function<void()> atThreadExit = {});
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    Ticket submit(Job job);
    // True when the job had not started: it never will. False when it ran, runs or is unknown.
    bool cancel(Ticket ticket);
    void cancelAll();
    // Returns once the job is done: runs it on the calling thread when it has not started, waits
    // for the worker running it otherwise. Unknown or finished tickets return at once.
    void finishNow(Ticket ticket);
    // Jobs not yet started.
    size_t queued() const;
    // Workers running; 0 where no thread could be started (jobs then wait for finishNow()).
    size_t threads() const { return threads_.size(); }

private:
    struct Queued {
        Ticket ticket;
        Job job;
    };
    void work();
    // Takes the job out of the queue; empty when it is not there. Caller holds mutex_.
    Job takeLocked(Ticket ticket);

    mutable std::mutex mutex_;
    std::condition_variable wake_;     // a job arrived, or stopping
    std::condition_variable finished_; // a running job ended
    std::deque<Queued> queue_;
    std::set<Ticket> running_;
    Ticket nextTicket_ = 1;
    bool stopping_ = false;
    std::function<void()> atThreadExit_;
    std::vector<std::thread> threads_;
};

} // namespace engine
