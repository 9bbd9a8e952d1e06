#include "summary_line.h"

#include <regex>

namespace scrivane::test_support {

std::string TakeSummaryLine(std::string& err) {
  if (err.empty() || err.back() != '\n') return std::string();
  size_t start = err.rfind('\n', err.size() - 2);
  start = start == std::string::npos ? 0 : start + 1;
  std::string line = err.substr(start, err.size() - 1 - start);
  for (const char* opening : {"Done: ", "Nothing changed: ", "Cancelled: ", "Failed: "}) {
    if (line.rfind(opening, 0) == 0) {
      err.erase(start);
      return line;
    }
  }
  return std::string();
}

std::string WithoutTime(const std::string& summary) {
  return std::regex_replace(summary, std::regex("[0-9]+\\.[0-9][0-9] s"), "T s");
}

}  // namespace scrivane::test_support
