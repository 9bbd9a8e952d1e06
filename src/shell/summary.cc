/*
 * Turns the figures of a run into its closing line. CurrentSummaryLine copies the program-wide
 * figures, fills in what is settled only at the moment of the call (time, warnings, index path)
 * and passes the copy to SummaryLine, which only formats.
 */
#include "shell/summary.h"

#include <cstdint>
#include <cstdio>

#include "shell/program_state.h"
#include "support/files.h"
#include "support/platform.h"
#include "support/text.h"
#include "support/warnings.h"

namespace scrivane {

namespace {

std::string Counted(int n, const char* one, const char* many) {
  return IntToText(n) + " " + (n == 1 ? one : many);
}

const char* EndText(RunEnd end) {
  switch (end) {
    case RunEnd::kDone:
      return "Done";
    case RunEnd::kNothingChanged:
      return "Nothing changed";
    case RunEnd::kCancelled:
      return "Cancelled";
    case RunEnd::kFailed:
      return "Failed";
  }
  return "";
}

}  // namespace

std::string CoveragePercentText(const TCoverage& coverage) {
  // Integer division rounds down: 40 of 42 gives 40000 / 42 = 952, so "95.2%", and 1999 of 2000
  // stays at "99.9%". The 64-bit product cannot overflow as an int one could.
  int64_t tenths =
      coverage.Listed == 0 ? 1000 : int64_t{coverage.Described} * 1000 / int64_t{coverage.Listed};
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "%";
}

std::string SummaryLine(const RunFigures& f) {
  std::string line = std::string(EndText(f.End)) + ": " +
                     Counted(f.UnitsRead, "unit read", "units read") + ", " +
                     Counted(f.PagesWritten, "page written", "pages written") + ", " +
                     IntToText(f.PagesUnchanged) + " unchanged, " +
                     Counted(f.Warnings, "warning", "warnings") + ", ";
  // Unknown coverage is left out rather than shown as zero; a known one with nothing listed reads
  // "0 of 0" and "100.0%".
  if (f.Coverage)
    line += IntToText(f.Coverage->Described) + " of " + IntToText(f.Coverage->Listed) +
            " declarations described (" + CoveragePercentText(*f.Coverage) + "), ";
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.2f s", f.Seconds);
  line += seconds;
  line += f.Index.empty() ? "; no help written" : "; the help is " + f.Index;
  return line;
}

std::string CurrentSummaryLine() {
  ProgramState& p = Program();
  // A copy, so the shared figures stay as the run left them.
  RunFigures figures = p.Figures;
  figures.Seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - p.Started).count();
  figures.Warnings = WarningCount();
  std::string index = p.settings.ResultPath.empty()
                          ? std::string()
                          : AbsoluteFolder(p.settings.ResultPath) + "index.htm";
  // Looked up on disk, so a help written by an earlier run is still named after a cancelled or
  // failed one.
  figures.Index =
      !index.empty() && platform::IsRegularFile(index, platform::Links::Refuse) ? index : "";
  return SummaryLine(figures);
}

}  // namespace scrivane
