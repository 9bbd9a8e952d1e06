// POSIX implementation of the platform interface.
#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>

#include "support/argument_line.h"
#include "support/platform.h"
#include "support/text.h"

extern char** environ;

namespace scrivane::platform {

namespace {

std::vector<std::string>& Arguments() {
  static std::vector<std::string> args;
  return args;
}

TCalendarTime ToCalendarTime(const struct tm& t, long nanoseconds) {
  TCalendarTime c;
  c.Year = static_cast<uint16_t>(t.tm_year + 1900);
  c.Month = static_cast<uint16_t>(t.tm_mon + 1);
  c.Weekday = static_cast<uint16_t>(t.tm_wday);  // 0 is Sunday
  c.Day = static_cast<uint16_t>(t.tm_mday);
  c.Hour = static_cast<uint16_t>(t.tm_hour);
  c.Minute = static_cast<uint16_t>(t.tm_min);
  c.Second = static_cast<uint16_t>(t.tm_sec);
  c.Millisecond = static_cast<uint16_t>(nanoseconds / 1000000);
  return c;
}

TCalendarTime UtcTime(const struct timespec& ts) {
  struct tm t {};
  time_t seconds = ts.tv_sec;
  if (!gmtime_r(&seconds, &t)) return TCalendarTime();
  return ToCalendarTime(t, ts.tv_nsec);
}

}  // namespace

char PathSeparator() {
  return '/';
}

bool ReadWholeFile(const std::string& path, std::string& content) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return false;
  }
  content.assign(static_cast<size_t>(st.st_size), '\0');
  size_t got = 0;
  while (got < content.size()) {
    ssize_t n = ::read(fd, content.data() + got, content.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  content.resize(got);
  ::close(fd);
  return true;
}

bool WriteWholeFile(const std::string& path, std::string_view content) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < content.size()) {
    ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  return true;
}

bool IsFile(const std::string& path) {
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool IsFolder(const std::string& path) {
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void MakeFolder(const std::string& path) {
  if (!path.empty()) ::mkdir(path.c_str(), 0777);
}

bool FileLastWriteTime(const std::string& path, TCalendarTime& time) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  bool ok = ::fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode);
  ::close(fd);
  if (ok) time = UtcTime(st.st_mtim);
  return ok;
}

// Symbolic links are followed for size and times, but a link to a folder is
// not listed as a folder: a walk that descends into folders then cannot run
// round a link loop. A dangling link is listed with its own data.
bool ListFolder(const std::string& path, std::vector<FolderEntry>& entries) {
  entries.clear();
  DIR* dir = path.empty() ? nullptr : ::opendir(path.c_str());
  if (!dir) return false;
  std::string prefix = path;
  if (prefix.back() != '/') prefix += '/';
  while (struct dirent* d = ::readdir(dir)) {
    if (std::strcmp(d->d_name, ".") == 0 || std::strcmp(d->d_name, "..") == 0) continue;
    FolderEntry entry;
    entry.name = d->d_name;
    std::string full = prefix + entry.name;
    struct stat st;
    if (::lstat(full.c_str(), &st) != 0) continue;  // vanished meanwhile
    bool link = S_ISLNK(st.st_mode);
    if (link) {
      struct stat target;
      if (::stat(full.c_str(), &target) == 0) st = target;
    }
    entry.is_folder = S_ISDIR(st.st_mode) && !link;
    entry.size = S_ISDIR(st.st_mode) ? 0 : static_cast<uint64_t>(st.st_size);
    // POSIX records no creation time; the status-change time stands in.
    entry.creation = UtcTime(st.st_ctim);
    entry.last_access = UtcTime(st.st_atim);
    entry.last_write = UtcTime(st.st_mtim);
    entries.push_back(std::move(entry));
  }
  ::closedir(dir);
  return true;
}

int CompareNamesNoCase(const std::string& a, const std::string& b) {
  static std::once_flag locale_once;
  std::call_once(locale_once, [] { std::setlocale(LC_COLLATE, ""); });
  int r = std::strcoll(LowerText(a).c_str(), LowerText(b).c_str());
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

std::string ProgramFilePath() {
  char buffer[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer);
  if (n > 0 && static_cast<size_t>(n) < sizeof buffer)
    return std::string(buffer, static_cast<size_t>(n));
  const std::vector<std::string>& args = Arguments();
  if (args.empty()) return std::string();
  if (char* real = ::realpath(args[0].c_str(), nullptr)) {
    std::string path = real;
    std::free(real);
    return path;
  }
  return args[0];
}

void SetArguments(int argc, char** argv) {
  std::vector<std::string>& args = Arguments();
  args.clear();
  for (int i = 0; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
}

std::string CommandLine() {
  return JoinArguments(Arguments());
}

TCalendarTime LocalNow() {
  struct timespec ts;
  ::clock_gettime(CLOCK_REALTIME, &ts);
  struct tm t {};
  time_t seconds = ts.tv_sec;
  if (!localtime_r(&seconds, &t)) return TCalendarTime();
  return ToCalendarTime(t, ts.tv_nsec);
}

bool StdinIsTerminal() {
  return ::isatty(STDIN_FILENO) == 1;
}
bool StderrIsTerminal() {
  return ::isatty(STDERR_FILENO) == 1;
}

bool RunProgram(const std::string& program, const std::vector<std::string>& args) {
  if (program.empty()) return false;
  std::vector<std::string> owned;
  owned.reserve(args.size() + 1);
  owned.push_back(program);
  owned.insert(owned.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& s : owned) argv.push_back(s.data());
  argv.push_back(nullptr);
  pid_t pid;
  if (::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
    return false;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The show mode has no meaning for the programs started here, and the verb
// none: the desktop's opener picks the default action.
bool ShellOpen(const std::string&, const std::string& target, const std::string& parameter, bool) {
#if defined(__APPLE__)
  const char* opener = "open";
#else
  const char* opener = "xdg-open";
#endif
  if (!parameter.empty()) return RunProgram(target, {parameter});
  return RunProgram(opener, {target});
}

}  // namespace scrivane::platform
