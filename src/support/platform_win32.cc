// Win32 implementation of the platform interface. Texts are bytes in the
// system code page, so every call goes to the ANSI ("A") functions.
#ifdef _WIN32

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <objbase.h>
#include <shellapi.h>
#include <windows.h>

#include <climits>
#include <cstdlib>

#include "support/argument_line.h"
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

bool ReadWholeFile(const std::string& path, std::string& content) {
  if (path.empty()) return false;
  FileHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Open()) return false;  // a folder cannot be opened so either
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file.h, &size) || size.QuadPart < 0) return false;
  content.assign(static_cast<size_t>(size.QuadPart), '\0');
  size_t got = 0;
  while (got < content.size()) {
    size_t want = content.size() - got;
    DWORD piece = static_cast<DWORD>(want < kLargestPiece ? want : kLargestPiece);
    DWORD n = 0;
    if (!ReadFile(file.h, content.data() + got, piece, &n, nullptr) || n == 0) break;
    got += n;
  }
  content.resize(got);
  return true;
}

bool WriteWholeFile(const std::string& path, std::string_view content) {
  if (path.empty()) return false;
  FileHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Open()) return false;
  size_t done = 0;
  while (done < content.size()) {
    size_t want = content.size() - done;
    DWORD piece = static_cast<DWORD>(want < kLargestPiece ? want : kLargestPiece);
    DWORD n = 0;
    if (!WriteFile(file.h, content.data() + done, piece, &n, nullptr) || n == 0) break;
    done += n;
  }
  return true;
}

bool IsFile(const std::string& path) {
  DWORD a = Attributes(path);
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool IsFolder(const std::string& path) {
  DWORD a = Attributes(path);
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

void MakeFolder(const std::string& path) {
  if (!path.empty()) CreateDirectoryA(path.c_str(), nullptr);
}

bool FileLastWriteTime(const std::string& path, TCalendarTime& time) {
  if (path.empty()) return false;
  // Opened for reading while others may read it too; a folder cannot be
  // opened this way.
  FileHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Open()) return false;
  FILETIME written;
  if (!GetFileTime(file.h, nullptr, nullptr, &written)) return false;
  time = UtcTime(written);
  return true;
}

// A folder that is a reparse point (a junction or a link to a folder) is
// listed, but not as a folder: a walk that descends into folders then cannot
// run round a link loop.
bool ListFolder(const std::string& path, std::vector<FolderEntry>& entries) {
  entries.clear();
  if (path.empty()) return false;
  std::string pattern = path;
  if (pattern.back() != '\\' && pattern.back() != '/') pattern += '\\';
  pattern += '*';
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA(pattern.c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) {
    // An empty drive root holds not even "." and "..".
    return GetLastError() == ERROR_FILE_NOT_FOUND && IsFolder(path);
  }
  do {
    std::string name = data.cFileName;
    if (name == "." || name == "..") continue;
    FolderEntry entry;
    entry.name = std::move(name);
    bool folder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    entry.is_folder = folder && (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
    entry.size = folder ? 0 : (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    entry.creation = UtcTime(data.ftCreationTime);
    entry.last_access = UtcTime(data.ftLastAccessTime);
    entry.last_write = UtcTime(data.ftLastWriteTime);
    entries.push_back(std::move(entry));
  } while (FindNextFileA(find, &data));
  FindClose(find);
  return true;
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
  STARTUPINFOA startup;
  ZeroMemory(&startup, sizeof startup);
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process;
  ZeroMemory(&process, sizeof process);
  // No application name: the system looks the program up on the search path
  // (and adds ".exe"), and no command interpreter sees the line.
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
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
