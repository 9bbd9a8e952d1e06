// The operating-system interface: files, folders, times, the program file,
// the command line, locale collation, terminals and starting programs.
// One implementation per platform (platform_posix.cc, platform_win32.cc);
// nothing outside these files includes an OS header.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/calendar_time.h"

namespace scrivane::platform {

// The separator between folder levels: '/' on POSIX, '\\' on Windows.
char PathSeparator();

// Reads the whole file in one read; false when it cannot be opened.
bool ReadWholeFile(const std::string& path, std::string& content);
// Creates or replaces the file with exactly these bytes; false when it cannot
// be opened for writing.
bool WriteWholeFile(const std::string& path, std::string_view content);

bool IsFile(const std::string& path);      // exists and is not a folder
bool IsFolder(const std::string& path);    // exists and is a folder
void MakeFolder(const std::string& path);  // last component only; silent
// Last-write time in UTC; false when the file cannot be opened for reading.
bool FileLastWriteTime(const std::string& path, TCalendarTime& time);

struct FolderEntry {
  std::string name;
  bool is_folder = false;
  uint64_t size = 0;
  TCalendarTime creation, last_access, last_write;
};
// Every entry except "." and ".." (hidden ones included), in the order the
// file system returns them; false (and no entries) when the folder cannot be
// listed.
bool ListFolder(const std::string& path, std::vector<FolderEntry>& entries);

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

TCalendarTime LocalNow();

bool StdinIsTerminal();
bool StderrIsTerminal();

// Starts a program found on PATH (or named by path) with these arguments,
// without any shell, waits for it and returns true when it exited with 0.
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
