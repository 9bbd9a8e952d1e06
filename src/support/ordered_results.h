// Results that jobs on worker threads give in any order and one thread takes
// in index order: a slot per index, a wait with a time limit for the next
// one, and an optional window that holds a job back until the results before
// it have been taken (so that a fast worker cannot buffer the whole run).
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <vector>

namespace scrivane {

template <class T>
class OrderedResults {
 public:
  // `window`: how far past the next result to be taken a job may run (at
  // least 1; `count` or more: no limit).
  OrderedResults(int count, int window)
      : slots_(static_cast<size_t>(count < 0 ? 0 : count)), window_(window < 1 ? 1 : window) {}

  // Worker side: waits until the job at `index` is inside the window; false
  // when the results are no longer wanted (Close).
  bool AwaitTurn(int index) {
    std::unique_lock<std::mutex> lock(mutex_);
    room_.wait(lock, [&] { return closed_ || index < taken_ + window_; });
    return !closed_;
  }

  // Worker side: the result of the job at `index`.
  void Put(int index, T value) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      slots_[static_cast<size_t>(index)] = std::move(value);
    }
    ready_.notify_all();
  }

  // Taking side: waits at most `milliseconds` for the result at the next
  // index; true with it moved into `out` (and the window moved on).
  bool TakeNext(int milliseconds, T& out) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      if (taken_ >= static_cast<int>(slots_.size())) return false;
      auto& slot = slots_[static_cast<size_t>(taken_)];
      if (!ready_.wait_for(lock, std::chrono::milliseconds(milliseconds),
                           [&] { return slot.has_value(); }))
        return false;
      out = std::move(*slot);
      slot.reset();
      ++taken_;
    }
    room_.notify_all();
    return true;
  }

  // Results taken so far.
  int Taken() {
    std::lock_guard<std::mutex> lock(mutex_);
    return taken_;
  }

  // No more results are wanted: every waiting job is let go.
  void Close() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      closed_ = true;
    }
    room_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable ready_;
  std::condition_variable room_;
  std::vector<std::optional<T>> slots_;
  const int window_;
  int taken_ = 0;
  bool closed_ = false;
};

}  // namespace scrivane
