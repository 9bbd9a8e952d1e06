// The operating-system interface: files, folders, times, the program file,
// the command line, locale collation, terminals and starting programs.
// One implementation per platform (platform_posix.cc, platform_win32.cc);
// nothing outside these files includes an OS header.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "support/calendar_time.h"

namespace scrivane::platform {

// The separator between folder levels: '/' on POSIX, '\\' on Windows.
char PathSeparator();

// Whether a link at the path is followed to what it names, or refused.
enum class Links { Follow, Refuse };

// What a read saw: the last-write time (UTC) of the bytes it read, or the
// system's reason when it failed; `too_large` when that reason is the
// file's size.
struct FileRead {
  TCalendarTime last_write;
  std::string error;
  bool too_large = false;
};

// No bound on the size of a file read.
inline constexpr uint64_t kAnyFileSize = UINT64_MAX;

// Reads a regular file whole. Anything else at the path (a folder, a FIFO, a
// device, with Links::Refuse also a symbolic link) is refused without
// waiting on it, and so is a file of more than `max_bytes` (its size is
// looked at before anything is read, and a file that grows past the bound
// while it is read is refused too). False when the file cannot be read;
// `read` (when given) gets the time of the bytes read, or the reason.
bool ReadRegularFile(const std::string& path, std::string& content, Links links,
                     FileRead* read = nullptr, uint64_t max_bytes = kAnyFileSize);
// ReadRegularFile following links.
inline bool ReadWholeFile(const std::string& path, std::string& content) {
  return ReadRegularFile(path, content, Links::Follow);
}

// What tells one file from another whatever path names it: the device (on
// Windows the volume) and the file's number on it (the inode; on Windows the
// file index). Two names of one file, through links, "." and ".." or hard
// links, have the same identity.
struct FileIdentity {
  uint64_t device = 0;
  uint64_t file = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// Where the file or folder at the path really is: its absolute path with
// every link, "." and ".." resolved (`real_path`), and its identity. False
// when nothing can be reached at the path. A FIFO or a device is located
// without being opened for reading.
bool LocateFile(const std::string& path, std::string& real_path, FileIdentity& identity);

// What a replaced file holds: bytes, or lines each followed by `line_end`
// (a page of many lines is written without being joined into one string
// first).
struct FileContent {
  // A file of these bytes (which outlive the call that writes them).
  FileContent(std::string_view bytes) : bytes(bytes) {}    // NOLINT
  FileContent(const std::string& bytes) : bytes(bytes) {}  // NOLINT
  FileContent(const char* bytes) : bytes(bytes) {}         // NOLINT
  FileContent(const std::vector<std::string>& lines, std::string_view line_end)
      : lines(&lines), line_end(line_end) {}
  std::string_view bytes;
  const std::vector<std::string>* lines = nullptr;
  std::string_view line_end;

  // Hands the content to `write` in pieces of some tens of kilobytes; the
  // first error code `write` gives (0: none) ends it.
  template <class Write>
  int InPieces(Write write) const {
    if (lines == nullptr) return write(bytes);
    std::string piece;
    piece.reserve(kPieceBytes);
    for (const std::string& line : *lines) {
      piece += line;
      piece += line_end;
      if (piece.size() < kPieceBytes) continue;
      if (int error = write(std::string_view(piece))) return error;
      piece.clear();
    }
    return piece.empty() ? 0 : write(std::string_view(piece));
  }
  static constexpr size_t kPieceBytes = 64 * 1024;
};

// Replaces the file at the path with exactly these bytes in one step: they
// go into a new temporary file in the same folder (named kTemporaryPrefix ...
// kTemporarySuffix), which is then renamed over the path. Whoever looks at
// the path, whenever the program is stopped, sees the old file or the new
// one, never a part; a link at the path is replaced, never followed. A
// regular file that is replaced hands on its permissions and, as far as
// the system lets the program, its owner and group (on Windows its
// attributes, the read-only one included, and a protected access list). With
// `durable` the bytes reach the disk before the rename. With `known_new`
// the caller knows that nothing stands at the path (a listing said so):
// there is nothing to hand on, and the question is not asked. False with the
// system's reason when a step fails (a short write included); the old file
// then stays and the temporary file is removed.
bool ReplaceWholeFile(const std::string& path, const FileContent& content, bool durable,
                      std::string& reason, bool known_new = false);
inline constexpr std::string_view kTemporaryPrefix = ".scrivane-";
inline constexpr std::string_view kTemporarySuffix = ".tmp";
// Removes the file (or the link itself); false when it cannot.
bool RemoveFile(const std::string& path);

bool IsFile(const std::string& path);    // exists and is not a folder
bool IsFolder(const std::string& path);  // exists and is a folder
// A regular file, or with Links::Follow also a link to one.
bool IsRegularFile(const std::string& path, Links links);
// Creates the folder's last component; true when the path names a folder
// afterwards, else false with the reason.
bool MakeFolder(const std::string& path, std::string& reason);
// Names that the file system keeps for devices, whatever the extension (on
// Windows CON, PRN, AUX, NUL, COM0 to COM9 and LPT0 to LPT9, without letter
// case); none elsewhere.
bool IsDeviceFileName(std::string_view name);
// Last-write time in UTC; false when the file cannot be opened for reading.
bool FileLastWriteTime(const std::string& path, TCalendarTime& time);

struct FolderEntry {
  std::string name;
  bool is_folder = false;
  bool is_regular = false;  // a regular file, or a link to one
  uint64_t size = 0;
  TCalendarTime creation, last_access, last_write;
};
// Every entry except "." and ".." (hidden ones included), in the order the
// file system returns them; false (and no entries) when the folder cannot be
// listed (`reason`, when given, then says why). With `keep_file`, an entry
// the listing itself shows to be a plain file (no link, no folder) is left
// out unless its name passes; it is then never looked at, which saves a
// status query per file in a large folder.
bool ListFolder(const std::string& path, std::vector<FolderEntry>& entries,
                std::string* reason = nullptr,
                const std::function<bool(const std::string&)>& keep_file = {});

// An exclusive lock on a lock file, held until ReleaseFileLock or the end of the
// process (a crash or a kill included: the system drops it then). The file is
// created when missing; a link at its path is refused. Without `wait` a lock
// held elsewhere gives Busy at once; with it the call waits for the lock.
// ReadOnly: the file is missing and its folder cannot be written to;
// Unsupported: the file system keeps no locks.
enum class LockState { Held, Busy, ReadOnly, Unsupported, Failed };
LockState AcquireFileLock(const std::string& path, bool wait, intptr_t& handle,
                          std::string& reason);
void ReleaseFileLock(intptr_t handle);

// Names compared without letter case through the user's locale collation.
int CompareNamesNoCase(const std::string& a, const std::string& b);

// Full path of the running executable.
std::string ProgramFilePath();
// The command line as one Windows-style text: on POSIX rebuilt from argv
// (an argument that is empty or holds a blank is put in double quotes). On
// Windows it is the system's own command line, unchanged, unless
// SetArguments was handed an argument list other than the C runtime's own
// (tests do that), which is then rebuilt as on POSIX.
void SetArguments(int argc, char** argv);
std::string CommandLine();
// The parameters after the program's name, empty ones left out: on POSIX
// the arguments as they came; on Windows the command line split as
// ParamText splits it.
std::vector<std::string> Parameters();

TCalendarTime LocalNow();

// Stop requests. Once InstallStopHandlers has run, SIGINT (Ctrl-C; on
// Windows also Ctrl-Break) and SIGTERM no longer end the program at once:
// each only notes a request, which the window and the run take at their
// next look, so that the program stops as Cancel stops it. A wait for the
// lock of a result folder gives up at a request. RemoveStopHandlers puts
// the system's handling back and forgets the requests (for tests).
void InstallStopHandlers();
void RemoveStopHandlers();
// The signal of the first request (SIGINT 2, SIGTERM 15); 0 while none came.
int StopSignal();
// True once for each request that came since the last call.
bool TakeStopRequest();

bool StdinIsTerminal();
bool StderrIsTerminal();

// Starts a program found on PATH (or named by path) with these arguments,
// without any shell, waits for it and returns true when it exited with 0.
// Its standard input, output and error are the null device.
bool RunProgram(const std::string& program, const std::vector<std::string>& args);

// A shell open request: the verb ("open", or empty for the target's default
// action), the target (a path, a URL or a program name), the parameter text
// (empty: none), shown normally or hidden. True when the request was
// accepted. On Windows it goes to the shell (ShellExecute, accepted above
// 32); elsewhere a target with a parameter is a program started with that
// one argument, and any other target goes to the desktop's opener (xdg-open,
// open on macOS), accepted when the program exits with status 0.
bool ShellOpen(const std::string& verb, const std::string& target, const std::string& parameter,
               bool hidden);

}  // namespace scrivane::platform
