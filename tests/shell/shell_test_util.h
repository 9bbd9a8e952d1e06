// Helpers of the shell tests: files with chosen times, the command line the
// program would see, and the program-wide state reset between cases.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "shell/program_state.h"
#include "support/platform.h"

namespace scrivane::test_support {

// Days since 1970-01-01 of a civil date (proleptic Gregorian calendar).
inline long long DaysFromCivil(long long y, unsigned m, unsigned d) {
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

// Sets the file's last-write time to the given UTC calendar time.
inline void SetFileTime(const std::string& path, int year, int month, int day, int hour, int minute,
                        int second) {
  using namespace std::chrono;
  long long s = DaysFromCivil(year, unsigned(month), unsigned(day)) * 86400 + hour * 3600 +
                minute * 60 + second;
  sys_seconds t{seconds(s)};
  std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::from_sys(t));
}

// The program's command line as argv would give it.
inline void SetCommandLine(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  platform::SetArguments(static_cast<int>(argv.size()), argv.data());
}

inline void ResetAll() {
  ResetProgram();
}

}  // namespace scrivane::test_support
