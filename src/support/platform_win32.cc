// Win32 implementation of the platform interface. Texts are bytes in the
// system code page, so every call goes to the ANSI ("A") functions.
#ifdef _WIN32

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// After windows.h, which they need.
#include <aclapi.h>
#include <objbase.h>
#include <shellapi.h>

#include <atomic>
#include <climits>
#include <csignal>
#include <cstdlib>

#include "support/argument_line.h"
#include "support/files.h"
#include "support/platform.h"
#include "support/text.h"

namespace scrivane::platform {

namespace {

// The command line rebuilt from an argument list that is not the C
// runtime's own; unused while `rebuilt` is false.
struct ArgumentState {
  bool rebuilt = false;
  std::string line;
};

ArgumentState& Arguments() {
  static ArgumentState state;
  return state;
}

TCalendarTime ToCalendarTime(const SYSTEMTIME& s) {
  TCalendarTime c;
  c.Year = s.wYear;
  c.Month = s.wMonth;
  c.Weekday = s.wDayOfWeek;  // 0 is Sunday
  c.Day = s.wDay;
  c.Hour = s.wHour;
  c.Minute = s.wMinute;
  c.Second = s.wSecond;
  c.Millisecond = s.wMilliseconds;
  return c;
}

// File times are UTC already; they are split into fields, not converted.
TCalendarTime UtcTime(const FILETIME& f) {
  SYSTEMTIME s;
  if (!FileTimeToSystemTime(&f, &s)) return TCalendarTime();
  return ToCalendarTime(s);
}

DWORD Attributes(const std::string& path) {
  return path.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesA(path.c_str());
}

// A handle that closes itself.
struct FileHandle {
  HANDLE h;
  explicit FileHandle(HANDLE handle) : h(handle) {}
  ~FileHandle() {
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  bool Open() const { return h != INVALID_HANDLE_VALUE; }
};

// ReadFile and WriteFile take 32-bit counts; larger files go in pieces.
constexpr size_t kLargestPiece = 1u << 30;

bool IsConsole(DWORD which) {
  HANDLE h = GetStdHandle(which);
  DWORD mode;
  return h != nullptr && h != INVALID_HANDLE_VALUE && GetFileType(h) == FILE_TYPE_CHAR &&
         GetConsoleMode(h, &mode);
}

}  // namespace

char PathSeparator() {
  return '\\';
}

namespace {

// The system's text for an error code, without its closing period and line
// end.
std::string ErrorText(DWORD code) {
  char* buffer = nullptr;
  DWORD n = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<char*>(&buffer), 0, nullptr);
  std::string text = n > 0 && buffer ? std::string(buffer, n) : "error " + std::to_string(code);
  if (buffer) LocalFree(buffer);
  while (!text.empty() &&
         (text.back() == '\r' || text.back() == '\n' || text.back() == '.' || text.back() == ' '))
    text.pop_back();
  return text;
}

// Writes every byte; 0 or the error code. A write that takes nothing is a
// full disk.
DWORD WriteAll(HANDLE h, std::string_view content) {
  size_t done = 0;
  while (done < content.size()) {
    size_t want = content.size() - done;
    DWORD piece = static_cast<DWORD>(want < kLargestPiece ? want : kLargestPiece);
    DWORD n = 0;
    if (!WriteFile(h, content.data() + done, piece, &n, nullptr)) return GetLastError();
    if (n == 0) return ERROR_DISK_FULL;
    done += n;
  }
  return 0;
}

// A scanner or indexer may hold a new file open for a moment; the rename is
// tried again a few times before it counts as failed.
bool MoveOver(const std::string& from, const std::string& to, bool durable) {
  DWORD flags = MOVEFILE_REPLACE_EXISTING | (durable ? MOVEFILE_WRITE_THROUGH : 0);
  for (int attempt = 0;; ++attempt) {
    if (MoveFileExA(from.c_str(), to.c_str(), flags)) return true;
    DWORD error = GetLastError();
    if (attempt >= 5 || (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION))
      return false;
    Sleep(20);
    SetLastError(error);
  }
}

// Opens a file for reading while others may read, write, rename or replace
// it. While another program renames a file over this one, the system refuses
// for a moment; the open is tried again a few times.
HANDLE OpenForReading(const std::string& path, DWORD flags) {
  for (int attempt = 0;; ++attempt) {
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, flags, nullptr);
    if (h != INVALID_HANDLE_VALUE) return h;
    DWORD error = GetLastError();
    if (attempt >= 5 || (error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED))
      return h;
    Sleep(20);
    SetLastError(error);
  }
}

// The attributes a replaced file hands on to the new one.
constexpr DWORD kHandedOnAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                                      FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// What a regular file about to be replaced hands on: its attributes and,
// when it has access rules of its own (a protected list rather than the
// one its folder hands down, which the new file gets anyway), those rules.
// The owner stays the program's: taking another one needs a privilege.
struct ReplacedFile {
  DWORD attributes = INVALID_FILE_ATTRIBUTES;  // none: no regular file there
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  PACL access = nullptr;  // inside `descriptor`; none: the folder's rules

  explicit ReplacedFile(const std::string& path) {
    DWORD a = GetFileAttributesA(path.c_str());
    if (a == INVALID_FILE_ATTRIBUTES ||
        (a & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE)))
      return;
    attributes = a;
    PACL list = nullptr;
    if (GetNamedSecurityInfoA(path.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                              nullptr, &list, nullptr, &descriptor) != ERROR_SUCCESS) {
      descriptor = nullptr;
      return;
    }
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    if (list && GetSecurityDescriptorControl(descriptor, &control, &revision) &&
        (control & SE_DACL_PROTECTED) != 0)
      access = list;
  }
  ~ReplacedFile() {
    if (descriptor) LocalFree(descriptor);
  }
  ReplacedFile(const ReplacedFile&) = delete;
  ReplacedFile& operator=(const ReplacedFile&) = delete;
  bool Regular() const { return attributes != INVALID_FILE_ATTRIBUTES; }
};

}  // namespace

bool ReadRegularFile(const std::string& path, std::string& content, Links links, FileRead* read,
                     uint64_t max_bytes) {
  auto fail = [&](const std::string& reason) {
    if (read) read->error = reason;
    return false;
  };
  auto too_large = [&] {
    if (read) read->too_large = true;
    return fail(ErrorText(ERROR_FILE_TOO_LARGE));
  };
  if (path.empty()) return fail(ErrorText(ERROR_FILE_NOT_FOUND));
  DWORD flags = FILE_ATTRIBUTE_NORMAL | (links == Links::Refuse ? FILE_FLAG_OPEN_REPARSE_POINT : 0);
  FileHandle file(OpenForReading(path, flags));
  if (!file.Open()) return fail(ErrorText(GetLastError()));  // a folder cannot be opened so
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(file.h, &info)) return fail(ErrorText(GetLastError()));
  if (GetFileType(file.h) != FILE_TYPE_DISK ||
      (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0)
    return fail("not a regular file");
  if (links == Links::Refuse && (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
    return fail("a symbolic link");
  if (read) read->last_write = UtcTime(info.ftLastWriteTime);
  // The size is looked at before anything is held: a huge (or sparse) file
  // must not take the memory of the whole run.
  const uint64_t size = (static_cast<uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  if (size > max_bytes) return too_large();
  content.clear();
  content.reserve(static_cast<size_t>(size));
  char buffer[65536];
  for (;;) {
    DWORD n = 0;
    if (!ReadFile(file.h, buffer, sizeof buffer, &n, nullptr))
      return fail(ErrorText(GetLastError()));
    if (n == 0) break;
    content.append(buffer, n);
    if (content.size() > max_bytes) {  // it grew while it was read
      content.clear();
      return too_large();
    }
  }
  return true;
}

bool LocateFile(const std::string& path, std::string& real_path, FileIdentity& identity) {
  if (path.empty()) return false;
  // No access asked for, only the file's attributes: a folder opens so too
  // (with the backup flag), and a link leads to what it names.
  FileHandle file(CreateFileA(path.c_str(), FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!file.Open()) return false;
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(file.h, &info)) return false;
  identity.device = info.dwVolumeSerialNumber;
  identity.file = (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  std::string name(MAX_PATH, '\0');
  for (;;) {
    DWORD n = GetFinalPathNameByHandleA(file.h, name.data(), static_cast<DWORD>(name.size()),
                                        FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (n == 0) return false;
    if (n < name.size()) {
      name.resize(n);
      break;
    }
    name.resize(n + 1);  // the size it needs, its terminating zero included
  }
  // The system's name starts with "\\?\" (and "\\?\UNC\" for a share):
  // the name the rest of the program spells is without it.
  if (name.rfind("\\\\?\\UNC\\", 0) == 0)
    name = "\\" + name.substr(7);
  else if (name.rfind("\\\\?\\", 0) == 0)
    name = name.substr(4);
  real_path = std::move(name);
  return true;
}

bool ReplaceWholeFile(const std::string& path, const FileContent& content, bool durable,
                      std::string& reason, bool /*known_new*/) {
  if (path.empty()) {
    reason = ErrorText(ERROR_FILE_NOT_FOUND);
    return false;
  }
  size_t cut = path.find_last_of("\\/:");
  std::string folder = cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
  // A short name of its own, whatever the target's length: a target name
  // too long for the file system then fails at the rename, with that reason.
  static std::atomic<unsigned> serial{0};
  const ReplacedFile old(path);
  std::string temp;
  HANDLE h = INVALID_HANDLE_VALUE;
  for (int attempt = 0; attempt < 100 && h == INVALID_HANDLE_VALUE; ++attempt) {
    temp = folder + std::string(kTemporaryPrefix) + std::to_string(GetCurrentProcessId()) + "-" +
           std::to_string(serial++) + std::string(kTemporarySuffix);
    h = CreateFileA(temp.c_str(), GENERIC_WRITE | WRITE_DAC, 0, nullptr, CREATE_NEW,
                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) break;
  }
  if (h == INVALID_HANDLE_VALUE) {
    reason = ErrorText(GetLastError());
    return false;
  }
  DWORD error = static_cast<DWORD>(content.InPieces(
      [h](std::string_view piece) { return static_cast<int>(WriteAll(h, piece)); }));
  // Rules the system refuses to copy leave the new file with its folder's.
  if (error == 0 && old.access)
    SetSecurityInfo(h, SE_FILE_OBJECT,
                    DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION, nullptr,
                    nullptr, old.access, nullptr);
  if (error == 0 && durable && !FlushFileBuffers(h)) error = GetLastError();
  if (!CloseHandle(h) && error == 0) error = GetLastError();
  // The new file takes the old one's attributes before it takes its place;
  // a read-only file is made writable for the moment of the move (which
  // refuses to replace it otherwise), and made read-only again should the
  // move fail.
  const DWORD handed_on = old.Regular() ? old.attributes & kHandedOnAttributes : 0;
  if (error == 0 && handed_on != 0 && !SetFileAttributesA(temp.c_str(), handed_on))
    error = GetLastError();
  const bool read_only = (handed_on & FILE_ATTRIBUTE_READONLY) != 0;
  const DWORD writable = old.attributes & ~FILE_ATTRIBUTE_READONLY;
  if (error == 0 && read_only &&
      !SetFileAttributesA(path.c_str(), writable != 0 ? writable : FILE_ATTRIBUTE_NORMAL))
    error = GetLastError();
  if (error == 0 && !MoveOver(temp, path, durable)) {
    error = GetLastError();
    if (read_only) SetFileAttributesA(path.c_str(), old.attributes);
  }
  if (error != 0) {
    // A read-only temporary file cannot be deleted.
    if (handed_on != 0) SetFileAttributesA(temp.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(temp.c_str());
    reason = ErrorText(error);
    return false;
  }
  return true;
}

bool RemoveFile(const std::string& path) {
  return !path.empty() && DeleteFileA(path.c_str());
}

bool IsFile(const std::string& path) {
  DWORD a = Attributes(path);
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool IsFolder(const std::string& path) {
  DWORD a = Attributes(path);
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool IsRegularFile(const std::string& path, Links links) {
  DWORD a = Attributes(path);
  if (a == INVALID_FILE_ATTRIBUTES || (a & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)))
    return false;
  if ((a & FILE_ATTRIBUTE_REPARSE_POINT) == 0) return true;
  if (links == Links::Refuse) return false;
  // A link: what it names decides.
  FileHandle file(CreateFileA(path.c_str(), 0,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  BY_HANDLE_FILE_INFORMATION info;
  return file.Open() && GetFileInformationByHandle(file.h, &info) &&
         (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool MakeFolder(const std::string& path, std::string& reason) {
  if (path.empty()) {
    reason = ErrorText(ERROR_PATH_NOT_FOUND);
    return false;
  }
  if (CreateDirectoryA(path.c_str(), nullptr) || IsFolder(path)) return true;
  DWORD error = GetLastError();
  reason = ErrorText(error == ERROR_ALREADY_EXISTS ? ERROR_DIRECTORY : error);
  return false;
}

bool IsDeviceFileName(std::string_view name) {
  std::string stem = LowerText(name.substr(0, name.find('.')));
  while (!stem.empty() && stem.back() == ' ') stem.pop_back();
  for (const char* device : {"con", "prn", "aux", "nul", "conin$", "conout$"})
    if (stem == device) return true;
  // COM and LPT with a digit, also the superscript digits of the ANSI page.
  if (stem.size() == 4 && (stem.rfind("com", 0) == 0 || stem.rfind("lpt", 0) == 0)) {
    unsigned char d = static_cast<unsigned char>(stem[3]);
    return (d >= '0' && d <= '9') || d == 0xB9 || d == 0xB2 || d == 0xB3;
  }
  return false;
}

bool FileLastWriteTime(const std::string& path, TCalendarTime& time) {
  if (path.empty()) return false;
  // Opened for reading while others may read it too; a folder cannot be
  // opened this way.
  FileHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Open()) return false;
  FILETIME written;
  if (!GetFileTime(file.h, nullptr, nullptr, &written)) return false;
  time = UtcTime(written);
  return true;
}

// A folder that is a reparse point (a junction or a link to a folder) is
// listed, but not as a folder: a walk that descends into folders then cannot
// run round a link loop.
bool ListFolder(const std::string& path, std::vector<FolderEntry>& entries, std::string* reason,
                const std::function<bool(const std::string&)>& keep_file) {
  entries.clear();
  if (path.empty()) {
    if (reason) *reason = ErrorText(ERROR_PATH_NOT_FOUND);
    return false;
  }
  std::string pattern = path;
  if (pattern.back() != '\\' && pattern.back() != '/') pattern += '\\';
  pattern += '*';
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA(pattern.c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) {
    // An empty drive root holds not even "." and "..".
    DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND && IsFolder(path)) return true;
    if (reason) *reason = ErrorText(error);
    return false;
  }
  do {
    std::string name = data.cFileName;
    if (name == "." || name == "..") continue;
    FolderEntry entry;
    entry.name = std::move(name);
    bool folder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    bool plain = !folder && (data.dwFileAttributes &
                             (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE)) == 0;
    if (keep_file && plain && !keep_file(entry.name)) continue;
    entry.is_folder = folder && (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
    entry.is_regular = !folder && (data.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) == 0;
    entry.size = folder ? 0 : (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    entry.creation = UtcTime(data.ftCreationTime);
    entry.last_access = UtcTime(data.ftLastAccessTime);
    entry.last_write = UtcTime(data.ftLastWriteTime);
    entries.push_back(std::move(entry));
  } while (FindNextFileA(find, &data));
  FindClose(find);
  return true;
}

LockState AcquireFileLock(const std::string& path, bool wait, intptr_t& handle,
                          std::string& reason) {
  const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  // Never through a link: a planted one could make the lock create or hold
  // a file elsewhere.
  const DWORD flags = FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT;
  HANDLE h = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, share, nullptr, OPEN_ALWAYS,
                         flags, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    DWORD create_error = GetLastError();
    if (create_error == ERROR_ACCESS_DENIED || create_error == ERROR_WRITE_PROTECT) {
      // A lock file that is there can be locked for reading too.
      h = CreateFileA(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, flags, nullptr);
      if (h == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_NOT_FOUND) {
        reason = ErrorText(create_error);
        return LockState::ReadOnly;
      }
    }
    if (h == INVALID_HANDLE_VALUE) {
      reason = ErrorText(GetLastError());
      return LockState::Failed;
    }
  }
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(h, &info) ||
      (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) {
    CloseHandle(h);
    reason = "not a regular file";
    return LockState::Failed;
  }
  // A wait is a try every 50 ms: a stop request, which comes on a thread of
  // its own, cannot break into a waiting LockFileEx.
  for (;;) {
    OVERLAPPED at;
    ZeroMemory(&at, sizeof at);
    if (LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) break;
    DWORD error = GetLastError();
    bool busy = error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING;
    if (busy && wait && StopSignal() == 0) {
      Sleep(50);
      continue;
    }
    CloseHandle(h);
    if (busy && !wait) return LockState::Busy;
    reason = busy ? "stopped while waiting for it" : ErrorText(error);
    return LockState::Failed;
  }
  handle = reinterpret_cast<intptr_t>(h);
  return LockState::Held;
}

void ReleaseFileLock(intptr_t handle) {
  HANDLE h = reinterpret_cast<HANDLE>(handle);
  if (h == INVALID_HANDLE_VALUE || h == nullptr) return;
  OVERLAPPED at;
  ZeroMemory(&at, sizeof at);
  UnlockFileEx(h, 0, 1, 0, &at);
  CloseHandle(h);
}

int CompareNamesNoCase(const std::string& a, const std::string& b) {
  if (a.size() < INT_MAX && b.size() < INT_MAX) {
    int r = CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.data(),
                           static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()));
    if (r != 0) return r - CSTR_EQUAL;  // CSTR_LESS_THAN, CSTR_EQUAL, CSTR_GREATER_THAN
  }
  // The system refused: the bytes decide, A to Z folded.
  int r = LowerText(a).compare(LowerText(b));
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

std::string ProgramFilePath() {
  std::string buffer(MAX_PATH, '\0');
  for (;;) {
    DWORD n = GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return std::string();
    if (n < buffer.size()) {
      buffer.resize(n);
      return buffer;
    }
    if (buffer.size() >= 32768) return std::string();  // the longest path Windows has
    buffer.resize(buffer.size() * 2);
  }
}

// The C runtime's own argument list comes from the system's command line,
// which is kept as it is: the quotes the user typed matter to ParamText and
// OpenHelp. Any other list stands in for a command line of its own.
void SetArguments(int argc, char** argv) {
  ArgumentState& state = Arguments();
  state.rebuilt = argv != __argv;
  std::vector<std::string> args;
  for (int i = 0; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
  state.line = state.rebuilt ? JoinArguments(args) : std::string();
}

std::string CommandLine() {
  const ArgumentState& state = Arguments();
  if (state.rebuilt) return state.line;
  const char* line = GetCommandLineA();
  return line ? std::string(line) : std::string();
}

namespace {

// Set from the console's control handler (a thread of its own) and from the
// C runtime's signal handlers.
std::atomic<int> first_stop_signal{0};
std::atomic<bool> stop_pending{false};

void NoteStop(int number) {
  int none = 0;
  first_stop_signal.compare_exchange_strong(none, number);
  stop_pending = true;
}

BOOL WINAPI OnControl(DWORD type) {
  if (type != CTRL_C_EVENT && type != CTRL_BREAK_EVENT) return FALSE;
  NoteStop(SIGINT);
  return TRUE;
}

// The C runtime puts the default action back before each call, so the
// handler re-arms itself.
void OnSignal(int number) {
  std::signal(number, OnSignal);
  NoteStop(number);
}

}  // namespace

void InstallStopHandlers() {
  SetConsoleCtrlHandler(OnControl, TRUE);
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
}

void RemoveStopHandlers() {
  SetConsoleCtrlHandler(OnControl, FALSE);
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
  first_stop_signal = 0;
  stop_pending = false;
}

int StopSignal() {
  return first_stop_signal.load();
}

bool TakeStopRequest() {
  return stop_pending.exchange(false);
}

std::vector<std::string> Parameters() {
  const std::string line = CommandLine();
  std::vector<std::string> params;
  for (int i = 1;; ++i) {
    std::string param = CommandLineParam(line, i);
    if (param.empty()) return params;
    params.push_back(std::move(param));
  }
}

TCalendarTime LocalNow() {
  SYSTEMTIME s;
  GetLocalTime(&s);
  return ToCalendarTime(s);
}

bool StdinIsTerminal() {
  return IsConsole(STD_INPUT_HANDLE);
}
bool StderrIsTerminal() {
  return IsConsole(STD_ERROR_HANDLE);
}

bool RunProgram(const std::string& program, const std::vector<std::string>& args) {
  if (program.empty()) return false;
  std::string line = QuoteArgumentForRuntime(program);
  for (const std::string& arg : args) line += ' ' + QuoteArgumentForRuntime(arg);
  // The program reads and writes the null device: its output is not the
  // user's to read.
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  FileHandle null_in(CreateFileA("NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  FileHandle null_out(CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  &inherit, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!null_in.Open() || !null_out.Open()) return false;
  STARTUPINFOA startup;
  ZeroMemory(&startup, sizeof startup);
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = null_in.h;
  startup.hStdOutput = null_out.h;
  startup.hStdError = null_out.h;
  PROCESS_INFORMATION process;
  ZeroMemory(&process, sizeof process);
  // No application name: the system looks the program up on the search path
  // (and adds ".exe"), and no command interpreter sees the line.
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                      &process))
    return false;
  CloseHandle(process.hThread);
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 1;
  bool ok = GetExitCodeProcess(process.hProcess, &code) && code == 0;
  CloseHandle(process.hProcess);
  return ok;
}

bool ShellOpen(const std::string& verb, const std::string& target, const std::string& parameter,
               bool hidden) {
  if (target.empty()) return false;
  // Shell extensions reached through the request may need COM on this
  // thread; a thread that has it already keeps its own setting.
  static const bool com_ready =
      SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
  (void)com_ready;
  HINSTANCE result = ShellExecuteA(nullptr, verb.empty() ? nullptr : verb.c_str(), target.c_str(),
                                   parameter.empty() ? nullptr : parameter.c_str(), nullptr,
                                   hidden ? SW_HIDE : SW_SHOWNORMAL);
  return reinterpret_cast<INT_PTR>(result) > 32;
}

}  // namespace scrivane::platform

#endif  // _WIN32
