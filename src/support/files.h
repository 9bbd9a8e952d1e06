// Files and folders: the command line and the program's location, existence
// tests, name parts, folder creation and file times. Whole-file text input
// and output belongs to TTextList; the OS is reached through platform.h.
#pragma once

#include <string>
#include <string_view>

#include "support/calendar_time.h"

namespace scrivane {

// Parameter 0 is the full path of the program file; parameter n (n >= 1) is
// the n-th parameter of the command line (split as CommandLineParam does);
// an index beyond the last parameter, or below 0, gives the empty text.
std::string ParamText(int index);

// Parameter `index` of a command line, counting the program's name as 0:
// before each parameter, blanks and pairs of double quotes are skipped; a
// parameter runs to the next blank outside double quotes; a parameter of at
// least two characters that begins and ends with a double quote loses them.
std::string CommandLineParam(std::string_view command_line, int index);

// The program file's folder, up to and including its last separator.
std::string ProgramFolder();

bool IsExistingFile(const std::string& path);    // exists and is not a folder
bool IsExistingFolder(const std::string& path);  // exists and is a folder

// The text after the last separator (and after the last ":" on Windows).
std::string FileNamePart(std::string_view path);
// From the last "." to the end, the dot included; empty without a ".".
std::string FileExtPart(std::string_view name);
// The path names the folder itself or something below it: it starts with
// the folder's path followed by a separator (with or without one at the
// folder's end). Both are compared as written, so both should be real
// paths (platform::LocateFile); where the separator is a backslash, A to Z
// count without letter case, as the file system takes them. An empty
// folder holds nothing.
bool PathIsInside(std::string_view path, std::string_view folder);
// The text with `c` appended unless it already ends with `c`.
std::string EnsureTrailingChar(std::string_view text, char c);

// Creates the folder's last component; true when the path names a folder
// afterwards, else false with the system's reason in `reason` (when given).
bool CreateFolder(const std::string& path, std::string* reason = nullptr);
// The folder as an absolute path: a relative one is taken against the
// current folder. An absolute path is returned as it is, byte for byte.
std::string AbsoluteFolder(const std::string& folder);
// A folder named in a file: a relative one is taken against `base` (an
// absolute folder), an absolute one is returned as it is.
std::string FolderRelativeTo(const std::string& folder, const std::string& base);
// Removes the temporary files that a replacing write leaves in the folder
// when the program is killed in the middle of it (platform::ReplaceWholeFile).
// Only for a folder that no other run writes at the moment.
void RemoveStaleTemporaryFiles(const std::string& folder);
// The file's last-write time in UTC; false when it cannot be opened for
// reading (a folder cannot).
bool LastWriteTime(const std::string& path, TCalendarTime& time);

}  // namespace scrivane
