// What the generation run tells while it works, and where it lets the user
// stop it: the shell connects these to the progress window (the bar, the
// status label, the waiting messages and Cancel) and prints the warnings
// and, when asked, each unit read.
// Every call comes from the thread that called the run.
#pragma once

#include <string>

namespace scrivane {

class RunObserver {
 public:
  virtual ~RunObserver() = default;
  // The progress, 0 to 100.
  virtual void Progress(int /*position*/) {}
  virtual void Status(const std::string& /*text*/) {}
  // A check point: the waiting messages are handled (a press of Cancel
  // among them); false when the run is to stop here.
  virtual bool CheckPoint() { return true; }
  // A line for the user about something the run leaves out.
  virtual void Warning(const std::string& /*text*/) {}
  // A file of the list was read (path relative to the source folder), in
  // the order of the list; `documented`: it is a documented unit.
  virtual void UnitRead(const std::string& /*path*/, bool /*documented*/) {}
};

}  // namespace scrivane
