/*
 * Workers draw job indices from one shared atomic counter until it passes the count; without
 * workers the waiting thread draws them itself. Ended jobs are counted under the mutex, and the
 * last one wakes the waiter. The destructor cancels and then waits, so no worker outlives the
 * group it refers to.
 */
#include "support/task_group.h"

#include <chrono>
#include <cstdlib>
#include <string>

namespace scrivane {

int HardwareThreads() {
  unsigned n = std::thread::hardware_concurrency();
  return n == 0 ? 1 : static_cast<int>(n);
}

int ConfiguredThreads() {
  if (const char* value = std::getenv("SCRIVANE_THREADS"); value != nullptr && *value != '\0') {
    char* end = nullptr;
    long n = std::strtol(value, &end, 10);
    if (end != value && *end == '\0' && n >= 1 && n <= 256) return static_cast<int>(n);
  }
  return HardwareThreads();
}

TaskGroup::TaskGroup(int threads, int count, std::function<void(int)> job)
    : count_(count < 0 ? 0 : count), job_(std::move(job)) {
  if (threads <= 1 || count_ == 0) return;
  int workers = threads < count_ ? threads : count_;
  workers_.reserve(static_cast<size_t>(workers));
  for (int i = 0; i < workers; ++i) workers_.emplace_back([this] { Work(); });
}

TaskGroup::~TaskGroup() {
  Cancel();
  Wait();
}

void TaskGroup::Cancel() {
  cancelled_ = true;
}

// Takes the next job and runs it; false when none is left to take.
bool TaskGroup::RunNext() {
  // Each worker's last draw fails but still raises the counter: 3 jobs on 2 workers leave it at 5.
  int index = next_.fetch_add(1);
  if (index >= count_) return false;
  // A job left out after Cancel is still counted in ended_ below; otherwise Wait would never see
  // the full count.
  if (!cancelled_) {
    job_(index);
    ++finished_;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  if (++ended_ == count_) done_.notify_all();
  return true;
}

void TaskGroup::Work() {
  while (RunNext()) {
  }
}

void TaskGroup::Wait() {
  if (workers_.empty()) {
    while (RunNext()) {
    }
    return;
  }
  {
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return ended_ == count_; });
  }
  for (std::thread& t : workers_) t.join();
  workers_.clear();
}

bool TaskGroup::WaitFor(int milliseconds) {
  // Without workers the time limit is ignored and at most one job runs per call.
  if (workers_.empty()) {
    RunNext();
    std::lock_guard<std::mutex> lock(mutex_);
    return ended_ == count_;
  }
  std::unique_lock<std::mutex> lock(mutex_);
  return done_.wait_for(lock, std::chrono::milliseconds(milliseconds),
                        [this] { return ended_ == count_; });
}

}  // namespace scrivane
