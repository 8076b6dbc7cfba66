/*
 * Runs jobs on a fixed number of worker threads fed by one locked queue. spawn appends a job and
 * wakes one worker, and workers take jobs from the front in arrival order. The destructor sets
 * stopping, wakes every worker and joins them once the queue is drained.
 */
#include "core/task_pool.h"

namespace pelmora {

TaskPool::TaskPool(std::size_t workers) {
  threads_.reserve(workers);
  for (std::size_t i = 0; i < workers; ++i) threads_.emplace_back([this] { work(); });
}

TaskPool::~TaskPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (auto& thread : threads_) thread.join();
}

void TaskPool::spawn(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void TaskPool::work() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      // Jobs still queued at shutdown are finished so that every call is answered.
      if (jobs_.empty()) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    // The job runs after the lock is released, so other workers can take jobs and spawn can queue
    // new ones while it runs.
    job();
  }
}

}  // namespace pelmora
