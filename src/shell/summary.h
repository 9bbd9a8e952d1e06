// The line that ends every run, on standard error and as the window's last
// status: what was done, the units read, the pages written and left as they
// were, the warnings, the coverage, the time and where the help is.
#pragma once

#include <optional>
#include <string>

#include "model/coverage.h"

namespace scrivane {

enum class RunEnd : unsigned char { kDone, kNothingChanged, kCancelled, kFailed };

struct RunFigures {
  RunEnd End = RunEnd::kNothingChanged;
  int UnitsRead = 0;
  int PagesWritten = 0;
  int PagesUnchanged = 0;
  int Warnings = 0;
  std::optional<TCoverage> Coverage;  // none when not known
  double Seconds = 0;
  std::string Index;  // the full path of index.htm; empty when there is none
};

// "Done: 3 units read, 12 pages written, 2 unchanged, 1 warning, 40 of 42
// declarations described (95.2%), 0.42 s; the help is /help/index.htm".
std::string SummaryLine(const RunFigures& figures);

// The summary of the program so far: the figures of its run (none when it
// did not run), the time since it started, the warnings told and where its
// index.htm is.
std::string CurrentSummaryLine();

// The share described, in tenths of a percent rounded down ("95.2%"); a
// library that lists nothing is described in full.
std::string CoveragePercentText(const TCoverage& coverage);

}  // namespace scrivane
