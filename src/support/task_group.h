// Work on several threads: a group of worker threads that runs one job per
// index (0 to count - 1, each once, taken in order by whichever worker is
// free), and the thread count the program uses. The group joins its
// threads when it goes; with one thread it starts none and the jobs run on
// the thread that waits for them, in index order.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace scrivane {

// The threads the machine runs at once (at least 1).
int HardwareThreads();
// The threads the program uses: SCRIVANE_THREADS when it holds a number
// from 1 to 256, else every hardware thread.
int ConfiguredThreads();

class TaskGroup {
 public:
  // Starts `threads` workers (at most `count`) over the jobs; with one
  // thread nothing starts until Wait or WaitFor.
  TaskGroup(int threads, int count, std::function<void(int)> job);
  ~TaskGroup();
  TaskGroup(const TaskGroup&) = delete;
  TaskGroup& operator=(const TaskGroup&) = delete;

  // Jobs not begun yet are not begun; those running end as they do.
  void Cancel();
  // Waits until every job has ended (or was left out after Cancel).
  void Wait();
  // Waits at most the given time; true when every job has ended. Without
  // workers it runs the next job itself.
  bool WaitFor(int milliseconds);
  // Jobs ended so far.
  int Finished() const { return finished_.load(); }

 private:
  void Work();
  bool RunNext();

  const int count_;
  const std::function<void(int)> job_;
  std::atomic<int> next_{0};
  std::atomic<int> finished_{0};
  std::atomic<bool> cancelled_{false};
  std::mutex mutex_;
  std::condition_variable done_;
  int ended_ = 0;  // jobs ended or left out, under mutex_
  std::vector<std::thread> workers_;
};

}  // namespace scrivane
