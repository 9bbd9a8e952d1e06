// The summary line the program ends a run with, split off what it wrote on
// standard error before it, so that a test compares the two apart.
#pragma once

#include <string>

namespace scrivane::test_support {

// Takes the summary line off the end of `err` (its line end included) and
// returns it without its line end; the empty text, `err` unchanged, when the
// last line is no summary ("Done: ", "Nothing changed: ", "Cancelled: ",
// "Failed: ").
std::string TakeSummaryLine(std::string& err);

// The summary without its time ("0.42 s" becomes "T s"), for comparisons.
std::string WithoutTime(const std::string& summary);

}  // namespace scrivane::test_support
