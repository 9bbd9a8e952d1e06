/*
 * Feeds fixed run figures to SummaryLine and compares the whole sentence, which pins down plurals,
 * rounding and the parts that are left out.
 */
#include "shell/summary.h"

#include <gtest/gtest.h>

namespace scrivane {
namespace {

TEST(SummaryLine, SaysWhatTheRunDidInOneLine) {
  // Wraps two counts as an optional; cases that pass nullopt instead lose the whole "declarations
  // described" part.
  auto coverage = [](int described, int listed) {
    TCoverage c;
    c.Described = described;
    c.Listed = listed;
    return std::optional<TCoverage>(c);
  };
  // The share is cut to one decimal while seconds are rounded: 2 of 3 is 66.66...% and gives
  // 66.6%, but 0.005 s gives 0.01 s. With 0 of 0 the share is 100.0%, so nothing is divided by
  // zero. The cases with an empty path end in "no help written".
  struct Case {
    RunFigures figures;
    const char* line;
  } cases[] = {
      {{RunEnd::kDone, 3, 12, 2, 1, coverage(40, 42), 0.424, "/help/index.htm"},
       "Done: 3 units read, 12 pages written, 2 unchanged, 1 warning, 40 of 42 declarations "
       "described (95.2%), 0.42 s; the help is /help/index.htm"},
      {{RunEnd::kNothingChanged, 0, 0, 35, 0, coverage(2, 3), 0.005, "/h/index.htm"},
       "Nothing changed: 0 units read, 0 pages written, 35 unchanged, 0 warnings, 2 of 3 "
       "declarations described (66.6%), 0.01 s; the help is /h/index.htm"},
      {{RunEnd::kCancelled, 1, 1, 0, 2, std::nullopt, 1.5, ""},
       "Cancelled: 1 unit read, 1 page written, 0 unchanged, 2 warnings, 1.50 s; no help "
       "written"},
      {{RunEnd::kFailed, 0, 0, 0, 0, std::nullopt, 0, ""},
       "Failed: 0 units read, 0 pages written, 0 unchanged, 0 warnings, 0.00 s; no help written"},
      // Nearly all is not all: the share is rounded down.
      {{RunEnd::kDone, 1, 1, 0, 0, coverage(999, 1000), 0, "/i.htm"},
       "Done: 1 unit read, 1 page written, 0 unchanged, 0 warnings, 999 of 1000 declarations "
       "described (99.9%), 0.00 s; the help is /i.htm"},
      {{RunEnd::kDone, 0, 1, 0, 0, coverage(0, 0), 0, "/i.htm"},
       "Done: 0 units read, 1 page written, 0 unchanged, 0 warnings, 0 of 0 declarations "
       "described (100.0%), 0.00 s; the help is /i.htm"},
  };
  for (const Case& c : cases) EXPECT_EQ(SummaryLine(c.figures), c.line);
}

}  // namespace
}  // namespace scrivane
