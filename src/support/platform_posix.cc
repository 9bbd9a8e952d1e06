// POSIX implementation of the platform interface.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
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

namespace {

// Writes every byte, retrying after interruptions; 0 or the error number. A
// write that takes nothing is a full disk.
int WriteAll(int fd, std::string_view content) {
  size_t done = 0;
  while (done < content.size()) {
    ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return ENOSPC;
    done += static_cast<size_t>(n);
  }
  return 0;
}

// Flushes the folder's entries (a rename in it) to the disk; a file system
// that cannot do so for a folder keeps the rename in its cache like any
// other change.
void SyncFolder(const std::string& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::string NotRegularReason(const struct stat& st) {
  return S_ISDIR(st.st_mode) ? std::strerror(EISDIR) : "not a regular file";
}

// Gives the new file (open as `fd`) the permissions, owner and group of the
// regular file it is about to replace. The owner and group go first, since
// a change of owner clears the set-user and set-group bits. A change the
// system refuses (another user's file, a group the user is not in) leaves
// the new file as it was made; the replace goes on all the same.
void HandOnOwnership(int fd, const struct stat& old) {
  struct stat mine;
  if (::fstat(fd, &mine) != 0) return;
  if (mine.st_uid != old.st_uid || mine.st_gid != old.st_gid) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0 && mine.st_gid != old.st_gid) {
      [[maybe_unused]] int ignored = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    }
  }
  const mode_t kept = old.st_mode & 07777;
  if ((mine.st_mode & 07777) != kept) ::fchmod(fd, kept);
}

}  // namespace

bool ReadRegularFile(const std::string& path, std::string& content, Links links, FileRead* read,
                     uint64_t max_bytes) {
  auto fail = [&](const std::string& reason) {
    if (read) read->error = reason;
    return false;
  };
  auto too_large = [&] {
    if (read) read->too_large = true;
    return fail(std::strerror(EFBIG));
  };
  if (path.empty()) return fail(std::strerror(ENOENT));
  // Opening without waiting: a FIFO would otherwise block until a writer
  // comes; it is refused below like every other kind of entry.
  int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
  if (links == Links::Refuse) flags |= O_NOFOLLOW;
  int fd = ::open(path.c_str(), flags);
  if (fd < 0) {
    int error = errno;
    return fail(error == ELOOP && links == Links::Refuse ? "a symbolic link"
                                                         : std::strerror(error));
  }
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    int error = errno;
    ::close(fd);
    return fail(std::strerror(error));
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return fail(NotRegularReason(st));
  }
  // The time before the read: a change while reading gives a later time,
  // which the next change detection sees.
  if (read) read->last_write = UtcTime(st.st_mtim);
  // The size is looked at before anything is held: a huge (or sparse) file
  // must not take the memory of the whole run.
  const uint64_t size = static_cast<uint64_t>(st.st_size);
  if (size > max_bytes) {
    ::close(fd);
    return too_large();
  }
  content.clear();
  content.reserve(static_cast<size_t>(size));
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int error = errno;
      ::close(fd);
      return fail(std::strerror(error));
    }
    if (n == 0) break;
    content.append(buffer, static_cast<size_t>(n));
    if (content.size() > max_bytes) {  // it grew while it was read
      ::close(fd);
      content.clear();
      return too_large();
    }
  }
  ::close(fd);
  return true;
}

bool LocateFile(const std::string& path, std::string& real_path, FileIdentity& identity) {
  if (path.empty()) return false;
  char* real = ::realpath(path.c_str(), nullptr);
  if (!real) return false;
  real_path = real;
  std::free(real);
  struct stat st;
  if (::stat(real_path.c_str(), &st) != 0) return false;
  identity.device = static_cast<uint64_t>(st.st_dev);
  identity.file = static_cast<uint64_t>(st.st_ino);
  return true;
}

bool ReplaceWholeFile(const std::string& path, const FileContent& content, bool durable,
                      std::string& reason, bool known_new) {
  if (path.empty()) {
    reason = std::strerror(ENOENT);
    return false;
  }
  size_t cut = path.rfind('/');
  std::string folder = cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
  // A short name of its own, whatever the target's length: a target name
  // too long for the file system then fails at the rename, with that reason.
  static std::atomic<unsigned> serial{0};
  static const std::string pid = std::to_string(::getpid());
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = folder + std::string(kTemporaryPrefix) + pid + "-" + std::to_string(serial++) +
           std::string(kTemporarySuffix);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    reason = std::strerror(errno);
    return false;
  }
  int error = content.InPieces([fd](std::string_view piece) { return WriteAll(fd, piece); });
  // Only a regular file hands on what it had: a link in its place is
  // replaced by a file of the program's own.
  struct stat old;
  if (error == 0 && !known_new && ::lstat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode))
    HandOnOwnership(fd, old);
  if (error == 0 && durable && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temp.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    reason = std::strerror(error);
    return false;
  }
  if (durable) SyncFolder(folder);
  return true;
}

bool RemoveFile(const std::string& path) {
  return !path.empty() && ::unlink(path.c_str()) == 0;
}

bool IsFile(const std::string& path) {
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool IsFolder(const std::string& path) {
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsRegularFile(const std::string& path, Links links) {
  struct stat st;
  if (path.empty()) return false;
  int r = links == Links::Follow ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st);
  return r == 0 && S_ISREG(st.st_mode);
}

bool MakeFolder(const std::string& path, std::string& reason) {
  if (path.empty()) {
    reason = std::strerror(ENOENT);
    return false;
  }
  if (::mkdir(path.c_str(), 0777) == 0 || IsFolder(path)) return true;
  reason = std::strerror(errno == EEXIST ? ENOTDIR : errno);
  return false;
}

bool IsDeviceFileName(std::string_view) {
  return false;
}

bool FileLastWriteTime(const std::string& path, TCalendarTime& time) {
  // Without waiting: a FIFO must not hold the program up.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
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
bool ListFolder(const std::string& path, std::vector<FolderEntry>& entries, std::string* reason,
                const std::function<bool(const std::string&)>& keep_file) {
  entries.clear();
  DIR* dir = path.empty() ? nullptr : ::opendir(path.c_str());
  if (!dir) {
    if (reason) *reason = std::strerror(path.empty() ? ENOENT : errno);
    return false;
  }
  std::string prefix = path;
  if (prefix.back() != '/') prefix += '/';
  while (struct dirent* d = ::readdir(dir)) {
    if (std::strcmp(d->d_name, ".") == 0 || std::strcmp(d->d_name, "..") == 0) continue;
    FolderEntry entry;
    entry.name = d->d_name;
    if (keep_file && d->d_type == DT_REG && !keep_file(entry.name)) continue;
    std::string full = prefix + entry.name;
    struct stat st;
    if (::lstat(full.c_str(), &st) != 0) continue;  // vanished meanwhile
    bool link = S_ISLNK(st.st_mode);
    if (link) {
      struct stat target;
      if (::stat(full.c_str(), &target) == 0) st = target;
    }
    entry.is_folder = S_ISDIR(st.st_mode) && !link;
    entry.is_regular = S_ISREG(st.st_mode);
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

LockState AcquireFileLock(const std::string& path, bool wait, intptr_t& handle,
                          std::string& reason) {
  // Never through a link: a planted one could make the lock create or hold
  // a file elsewhere.
  const int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | flags, 0666);
  if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
    int create_error = errno;
    // A lock file that is there can be locked for reading too.
    fd = ::open(path.c_str(), O_RDONLY | flags);
    if (fd < 0 && errno == ENOENT) {
      reason = std::strerror(create_error);
      return LockState::ReadOnly;
    }
  }
  if (fd < 0) {
    reason = errno == ELOOP ? "a symbolic link is in its place" : std::strerror(errno);
    return LockState::Failed;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    reason = "not a regular file";
    return LockState::Failed;
  }
  // flock, not fcntl: an fcntl lock would go with the first close of any
  // descriptor of the file in this process.
  while (::flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB)) != 0) {
    // A stop request ends the wait: the handler takes no restart, so the
    // signal breaks into the wait.
    if (errno == EINTR && StopSignal() == 0) continue;
    int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) return LockState::Busy;
    reason = std::strerror(error);
    return error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS ? LockState::Unsupported
                                                                     : LockState::Failed;
  }
  handle = fd;
  return LockState::Held;
}

void ReleaseFileLock(intptr_t handle) {
  if (handle >= 0) ::close(static_cast<int>(handle));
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

std::vector<std::string> Parameters() {
  const std::vector<std::string>& args = Arguments();
  std::vector<std::string> params;
  for (size_t i = 1; i < args.size(); ++i)
    if (!args[i].empty()) params.push_back(args[i]);
  return params;
}

namespace {

// Set from the signal handler, read by the program's threads: lock-free
// atomics are safe in both places.
std::atomic<int> first_stop_signal{0};
std::atomic<bool> stop_pending{false};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

constexpr int kStopSignals[] = {SIGINT, SIGTERM};

void OnStopSignal(int number) {
  int none = 0;
  first_stop_signal.compare_exchange_strong(none, number);
  stop_pending = true;
}

}  // namespace

void InstallStopHandlers() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a wait in poll() or flock() ends at once
  for (int number : kStopSignals) ::sigaction(number, &action, nullptr);
}

void RemoveStopHandlers() {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  for (int number : kStopSignals) ::sigaction(number, &action, nullptr);
  first_stop_signal = 0;
  stop_pending = false;
}

int StopSignal() {
  return first_stop_signal.load();
}

bool TakeStopRequest() {
  return stop_pending.exchange(false);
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
  // The program's own output (an opener's complaints about every browser it
  // tried) is not the user's business: it goes to the null device, as its
  // input comes from it.
  posix_spawn_file_actions_t actions;
  if (::posix_spawn_file_actions_init(&actions) != 0) return false;
  for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
    ::posix_spawn_file_actions_addopen(&actions, fd, "/dev/null",
                                       fd == STDIN_FILENO ? O_RDONLY : O_WRONLY, 0);
  pid_t pid;
  int spawned = ::posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  ::posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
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
