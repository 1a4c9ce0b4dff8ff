// Worker pool: order, cancelling, taking a job over, and shutting down with work queued. A gate job
// holds the one worker, so what is queued behind it stays queued until the test opens the gate.

#include "engine/base/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <thread>
#include <vector>

namespace engine {
namespace {

struct Gate {
    std::promise<void> open;
    std::shared_future<void> opened = open.get_future().share();
    std::promise<void> entered;
    // A job that tells it started, then waits for open().
    WorkerPool::Job job() {
        return [this] {
            entered.set_value();
            opened.wait();
        };
    }
};

TEST(WorkerPool, QueuedJobsCanBeCancelledOrTakenOverAndTheRestRunInOrder) {
    Gate gate; // outlives the pool, whose worker waits on it
    std::vector<int> order;
    std::thread::id ranOn;
    WorkerPool pool(1);
    pool.submit(gate.job());
    gate.entered.get_future().wait();
    const auto first = pool.submit([&] { order.push_back(1); });
    const auto dropped = pool.submit([&] { order.push_back(2); });
    const auto taken = pool.submit([&] { ranOn = std::this_thread::get_id(); });
    const auto last = pool.submit([&] { order.push_back(3); });
    EXPECT_EQ(pool.queued(), 4u);

    EXPECT_TRUE(pool.cancel(dropped));
    EXPECT_FALSE(pool.cancel(dropped));
    pool.finishNow(taken);
    EXPECT_EQ(ranOn, std::this_thread::get_id()) << "a job not started runs on the caller";
    EXPECT_FALSE(pool.cancel(taken));
    EXPECT_EQ(pool.queued(), 2u);

    std::promise<void> drained;
    pool.submit([&] { drained.set_value(); });
    gate.open.set_value();
    drained.get_future().wait(); // the one worker ran the rest, in turn
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
    pool.finishNow(first); // done: returns at once
    pool.finishNow(last);
    pool.finishNow(12345); // unknown: returns at once
}

TEST(WorkerPool, FinishNowWaitsForTheJobAWorkerRuns) {
    Gate gate;
    std::atomic<bool> done{false};
    WorkerPool pool(2);
    const auto ticket = pool.submit([&] {
        gate.entered.set_value();
        gate.opened.wait();
        done = true;
    });
    gate.entered.get_future().wait();
    std::thread opener([&] { gate.open.set_value(); });
    pool.finishNow(ticket);
    EXPECT_TRUE(done);
    opener.join();
}

TEST(WorkerPool, ShuttingDownDropsWhatHasNotStartedAndJoinsWhatRuns) {
    auto held = std::make_shared<int>(0);
    std::atomic<int> ran{0};
    Gate gate;
    std::thread opener;
    {
        WorkerPool pool(1);
        pool.submit(gate.job());
        gate.entered.get_future().wait();
        for (int i = 0; i < 8; ++i)
            pool.submit([held, &ran] { ++ran; });
        pool.cancelAll();
        for (int i = 0; i < 8; ++i)
            pool.submit([held, &ran] { ++ran; });
        EXPECT_EQ(held.use_count(), 9);
        opener = std::thread([&] { gate.open.set_value(); });
    } // joins the gate job; the queued jobs never start or finish what they started
    EXPECT_EQ(held.use_count(), 1) << "every job's captures are freed";
    EXPECT_LE(ran.load(), 8);
    opener.join();
}

} // namespace
} // namespace engine
