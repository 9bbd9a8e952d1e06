// Helpers of the shell tests: a temporary folder per test, files with chosen
// contents and times, and the command line the program would see.
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "model/run_state.h"
#include "support/platform.h"
#include "support/program_state.h"

namespace scrivane::test_support {

// A fresh folder below the system's temporary folder, removed afterwards.
struct TempFolder {
  std::filesystem::path path;
  TempFolder() {
    static int counter = 0;
    auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    path = std::filesystem::temp_directory_path() /
           ("scrivane_shell_" + std::to_string(stamp) + "_" + std::to_string(++counter));
    std::filesystem::create_directories(path);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  // The folder with a trailing separator, as the program holds folders.
  std::string Folder() const {
    return path.string() + static_cast<char>(std::filesystem::path::preferred_separator);
  }
  std::string File(const std::string& relative) const { return (path / relative).string(); }
};

inline void WriteFile(const std::string& path, const std::string& content) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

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

// Splits at CR LF (the program writes every line with it).
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// The program's command line as argv would give it.
inline void SetCommandLine(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  platform::SetArguments(static_cast<int>(argv.size()), argv.data());
}

inline void ResetAll() {
  ResetProgram();
  ResetRun();
}

}  // namespace scrivane::test_support
