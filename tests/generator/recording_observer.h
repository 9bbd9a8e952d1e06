// An observer of the generation run for the tests: it keeps the status and
// the progress the run shows, records "status @progress" at every check
// point, what the run warns of and the units it read, and plays a user who presses Cancel at
// one check point; as with the window's button, the cancel stays for every
// later check point.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "support/run_observer.h"

namespace scrivane::test_support {

class RecordingObserver final : public RunObserver {
 public:
  void Progress(int position) override { position_ = position; }
  void Status(const std::string& text) override { status_ = text; }
  bool CheckPoint() override {
    checks.push_back(status_ + " @" + std::to_string(position_));
    if (at_check) at_check();
    if (static_cast<int>(checks.size()) == cancel_at) cancelled_ = true;
    return !cancelled_;
  }
  void Warning(const std::string& text) override { warnings.push_back(text); }
  void UnitRead(const std::string& path, bool documented) override {
    reads.push_back(path + (documented ? "" : " (no documented unit)"));
  }

  // The check point (1-based) where Cancel is pressed; 0 for none.
  int cancel_at = 0;
  // Called at every check point, before the cancel is looked at.
  std::function<void()> at_check;
  std::vector<std::string> checks;
  std::vector<std::string> warnings;
  std::vector<std::string> reads;  // each unit read, in order

 private:
  int position_ = 0;
  std::string status_;
  bool cancelled_ = false;
};

}  // namespace scrivane::test_support
