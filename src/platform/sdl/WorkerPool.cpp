/*
 * Runs posted work on background threads, while a caller needing a result can run a queued job
 * itself. Each job changes state under its own mutex, so its work runs at most once, whoever gets
 * there first. post() and serve() share the queue under the pool's separate mutex.
 */
#include "platform/sdl/WorkerPool.h"

#include <algorithm>

namespace platform {

void WorkerPool::Job::run() {
  std::unique_lock<std::mutex> lock(mutex_);
  if (state_ == State::queued) {
    state_ = State::running;
    std::function<void()> work = std::move(work_);
    work_ = nullptr;
    lock.unlock();
    work();
    // What the work held (pictures, results) is let go before anyone is told.
    work = nullptr;
    lock.lock();
    state_ = State::done;
    finished_.notify_all();
    return;
  }
  finished_.wait(lock, [this] { return state_ == State::done; });
}

bool WorkerPool::Job::done() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return state_ == State::done;
}

void WorkerPool::Job::cancel() {
  // Declared before the lock, so the work's captures are destroyed after the mutex is released.
  std::function<void()> dropped;
  const std::lock_guard<std::mutex> lock(mutex_);
  if (state_ != State::queued) return;
  dropped = std::move(work_);
  work_ = nullptr;
  state_ = State::done;
  finished_.notify_all();
}

WorkerPool::WorkerPool(unsigned threads) : threads_(std::max(1u, threads)) {}

WorkerPool::~WorkerPool() {
  std::deque<std::shared_ptr<Job>> dropped;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    dropped.swap(queue_);
  }
  wake_.notify_all();
  for (auto& job : dropped) job->cancel();
  for (std::thread& t : workers_) t.join();
}

std::shared_ptr<WorkerPool::Job> WorkerPool::post(std::function<void()> work) {
  auto job = std::make_shared<Job>(std::move(work));
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(job);
    while (workers_.size() < threads_) workers_.emplace_back([this] { serve(); });
  }
  wake_.notify_one();
  return job;
}

unsigned WorkerPool::threadsForMachine() {
  const unsigned cores = std::thread::hardware_concurrency();
  // An unknown core count is reported as 0 and gives 1 thread; 4 cores give 3, 16 give 4.
  return std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 4u);
}

void WorkerPool::serve() {
  for (;;) {
    std::shared_ptr<Job> job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    // Runs outside the pool's lock. If a caller already finished the job, this returns at once.
    job->run();
  }
}

}  // namespace platform
