#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

// A few threads that do work handed over by the main thread (pictures
// decoded and scaled ahead of the draw that needs them). Whoever needs a
// job's result calls its run(): it runs the job there and then when no
// thread has taken it yet, and waits for it otherwise, so nothing waits for a
// queue. The threads start with the first job; the pool's end drops the jobs
// not started and waits for the running ones.
class WorkerPool {
 public:
  class Job {
   public:
    explicit Job(std::function<void()> work) : work_(std::move(work)) {}
    // Runs the work unless it ran or is running; returns once it is done.
    // The work must not throw.
    void run();
    bool done() const;

   private:
    friend class WorkerPool;
    void cancel();

    enum class State { queued, running, done };
    std::function<void()> work_;
    mutable std::mutex mutex_;
    std::condition_variable finished_;
    State state_ = State::queued;
  };

  explicit WorkerPool(unsigned threads);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // Queues the work; the job is shared with the caller, who may run or wait
  // for it.
  std::shared_ptr<Job> post(std::function<void()> work);

  // Threads for the machine: one core is the main thread's.
  static unsigned threadsForMachine();

 private:
  void serve();

  unsigned threads_;
  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::shared_ptr<Job>> queue_;
  bool stopping_ = false;
};

}  // namespace platform
