#include "platform/sdl/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <thread>
#include <vector>

using namespace platform;

// Whoever needs a job's result runs it: each job runs exactly once, by a
// worker or by its waiter, and is done when run() returns.
TEST(WorkerPool, EachJobRunsOnceByAWorkerOrItsWaiter) {
  WorkerPool pool(3);
  std::vector<std::atomic<int>> runs(200);
  std::vector<std::shared_ptr<WorkerPool::Job>> jobs;
  for (auto& r : runs) jobs.push_back(pool.post([&r] { ++r; }));
  for (auto& job : jobs) {
    job->run();
    EXPECT_TRUE(job->done());
  }
  for (const auto& r : runs) EXPECT_EQ(r.load(), 1);
}

// A job a worker is running is waited for, not run a second time.
TEST(WorkerPool, AJobAWorkerRunsIsWaitedFor) {
  WorkerPool pool(1);
  std::promise<void> started;
  std::atomic<bool> release{false};
  bool finished = false;
  const auto job = pool.post([&] {
    started.set_value();
    while (!release) std::this_thread::yield();
    finished = true;
  });
  started.get_future().wait();
  EXPECT_FALSE(job->done());
  std::thread releaser([&] { release = true; });
  job->run();
  EXPECT_TRUE(finished);
  releaser.join();
}

// A pool that ends with jobs queued ends: the running job finishes, those not
// started are dropped and count as done, so no waiter is left hanging.
TEST(WorkerPool, EndingDropsJobsNotStarted) {
  std::atomic<int> ran{0};
  std::vector<std::shared_ptr<WorkerPool::Job>> jobs;
  {
    WorkerPool pool(1);
    std::promise<void> started;
    std::atomic<bool> release{false};
    jobs.push_back(pool.post([&] {
      started.set_value();
      while (!release) std::this_thread::yield();
      ++ran;
    }));
    started.get_future().wait();
    for (int i = 0; i < 20; ++i) jobs.push_back(pool.post([&] { ++ran; }));
    release = true;
  }
  for (auto& job : jobs) {
    EXPECT_TRUE(job->done());
    job->run();
  }
  EXPECT_GE(ran.load(), 1);
  EXPECT_LE(ran.load(), 21);
}
