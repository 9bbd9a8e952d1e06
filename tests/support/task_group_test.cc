/*
 * Checks how TaskGroup shares out numbered jobs and how OrderedResults hands their results back in
 * index order. Jobs report through atomics wherever worker threads run them. Blocking is forced
 * with a mutex or a full window, so that the expected counts don't depend on how the threads are
 * scheduled.
 */
#include "support/task_group.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "support/ordered_results.h"

namespace scrivane {
namespace {

TEST(TaskGroup, EveryJobRunsOnceWhateverTheThreads) {
  for (int threads : {1, 2, 8, 64}) {
    for (int count : {0, 1, 7, 500}) {
      // The vector gets its final size at once, since atomics cannot be moved when a vector grows.
      std::vector<std::atomic<int>> runs(static_cast<size_t>(count));
      TaskGroup group(threads, count, [&](int i) { ++runs[static_cast<size_t>(i)]; });
      group.Wait();
      for (int i = 0; i < count; ++i)
        EXPECT_EQ(runs[static_cast<size_t>(i)].load(), 1) << threads << " " << count << " " << i;
      EXPECT_EQ(group.Finished(), count);
    }
  }
}

TEST(TaskGroup, OneThreadRunsTheJobsInOrderOnTheWaitingThread) {
  std::vector<int> order;
  std::thread::id caller = std::this_thread::get_id();
  bool same_thread = true;
  // With one thread the jobs run inside the wait calls, so `order` and `same_thread` need no lock.
  TaskGroup group(1, 5, [&](int i) {
    order.push_back(i);
    same_thread = same_thread && std::this_thread::get_id() == caller;
  });
  EXPECT_TRUE(order.empty());  // nothing before the wait
  // A zero wait still runs one job, then returns false because four are left.
  EXPECT_FALSE(group.WaitFor(0));
  EXPECT_EQ(order, std::vector<int>{0});
  group.Wait();
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_TRUE(same_thread);
}

TEST(TaskGroup, CancelLeavesOutTheJobsNotBegun) {
  std::mutex gate;
  // Holding the gate keeps both workers inside their first job, so neither can begin a third.
  gate.lock();
  std::atomic<int> started{0};
  TaskGroup group(2, 100, [&](int) {
    ++started;
    std::lock_guard<std::mutex> wait(gate);
  });
  while (started < 2) std::this_thread::yield();
  EXPECT_FALSE(group.WaitFor(10));
  // Cancel has to come before the unlock; a freed worker could otherwise begin another job and the
  // counts would pass 2.
  group.Cancel();
  gate.unlock();
  group.Wait();
  EXPECT_EQ(group.Finished(), 2);
  EXPECT_EQ(started.load(), 2);
}

TEST(TaskGroup, TheThreadCountComesFromTheEnvironment) {
  struct Case {
    const char* value;
    int threads;  // 0: every hardware thread
  } cases[] = {{"1", 1},   {"8", 8},  {"256", 256}, {"0", 0},
               {"257", 0}, {"-3", 0}, {"4x", 0},    {"", 0}};
  // Only whole numbers from 1 to 256 are taken; 0, 257, "4x" and the rest fall back to the
  // hardware count.
  for (const Case& c : cases) {
#ifdef _WIN32
    _putenv_s("SCRIVANE_THREADS", c.value);
#else
    setenv("SCRIVANE_THREADS", c.value, 1);
#endif
    EXPECT_EQ(ConfiguredThreads(), c.threads ? c.threads : HardwareThreads()) << c.value;
  }
#ifdef _WIN32
  // On Windows an empty value removes the variable.
  _putenv_s("SCRIVANE_THREADS", "");
#else
  unsetenv("SCRIVANE_THREADS");
#endif
  EXPECT_GE(HardwareThreads(), 1);
}

// Results put in any order are taken in index order; the window holds a job
// back until the results before it are taken, and Close lets it go.
TEST(OrderedResults, TakenInOrderWithinTheWindow) {
  // With a window of 2, job i may begin once i is below the number taken plus 2, so job 2 waits
  // until result 0 is taken.
  OrderedResults<int> results(4, 2);
  EXPECT_TRUE(results.AwaitTurn(0));
  EXPECT_TRUE(results.AwaitTurn(1));
  std::atomic<bool> third_began{false};
  std::thread third([&] {
    if (results.AwaitTurn(2)) {
      third_began = true;
      results.Put(2, 20);
    }
  });
  results.Put(1, 10);
  int value = -1;
  EXPECT_FALSE(results.TakeNext(20, value)) << "the first result is not there yet";
  EXPECT_FALSE(third_began.load()) << "the third job waits for the first result";
  results.Put(0, 0);
  EXPECT_TRUE(results.TakeNext(1000, value));
  EXPECT_EQ(value, 0);
  EXPECT_TRUE(results.TakeNext(1000, value));
  EXPECT_EQ(value, 10);
  // Result 2 is put by the other thread only after the window has moved, hence the longer timeout.
  EXPECT_TRUE(results.TakeNext(5000, value));
  EXPECT_EQ(value, 20);
  third.join();
  EXPECT_EQ(results.Taken(), 3);
  std::thread fourth_late([&] { EXPECT_TRUE(results.AwaitTurn(3)); });
  fourth_late.join();
  // Once closed, no job is let in, even one inside the window.
  results.Close();
  EXPECT_FALSE(results.AwaitTurn(3));
}

TEST(OrderedResults, CloseReleasesAJobWaitingForItsTurn) {
  OrderedResults<int> results(10, 1);
  std::atomic<int> answer{-1};
  std::thread waiting([&] { answer = results.AwaitTurn(5) ? 1 : 0; });
  // Gives the thread time to reach its wait. A slow start can't fail the test, as the answer is
  // then still -1.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(answer.load(), -1);
  results.Close();
  waiting.join();
  EXPECT_EQ(answer.load(), 0);
}

}  // namespace
}  // namespace scrivane
