// The command line: GNU-style options (-o DIR, --output=DIR, ...) and the
// classic forms (SOURCE_FOLDER, -io, -IndexOnly, PAGE[#ANCHOR], the no-open
// words), read into one value before anything is read or written. A wrong
// command line is one line saying what is wrong, never a fallback.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "support/settings.h"

namespace scrivane {

// How much the program tells on standard error: only errors and the
// summary, the warnings too (the default), or also each unit read.
enum class Verbosity : unsigned char { kQuiet, kNormal, kVerbose };

struct CommandLineOptions {
  // The folders as given (relative ones against the current folder); empty
  // when not given. The source folder exists; the output folder is made
  // when missing; each include folder exists.
  std::string SourceFolder;
  std::string OutputFolder;
  std::vector<std::string> IncludeFolders;
  // PAGE[#ANCHOR] to open instead of index.htm; empty: index.htm.
  std::string Page;
  bool NoOpen = false;
  bool IndexOnly = false;
  int Threads = 0;  // 1 to 256; 0: not given
  std::optional<PageTheme> Theme;
  bool ReadComments = false;
  bool DocumentAll = false;
  int FailUnder = -1;  // 0 to 100; -1: not given
  bool Undocumented = false;
  Verbosity Verbose = Verbosity::kNormal;
  bool Help = false;
  bool Version = false;
};

// Reads the parameters after the program's name; false with the line that
// names what is wrong in `error` (an unknown option, an option without its
// value or with a value it does not take, a source folder that does not
// exist or is no folder, a second source folder or page).
bool ParseCommandLine(const std::vector<std::string>& params, CommandLineOptions& options,
                      std::string& error);

// With these options the library is read and written whatever changed:
// those that change what the pages say (-I, --theme, --read-comments,
// --document-all), and --undocumented, whose list comes from reading.
bool NeedsARun(const CommandLineOptions& options);

// The usage line (the first line of the help), and the whole help: the
// options, how a declaration is documented, and the settings file.
const char* UsageLine();
const char* HelpText();

}  // namespace scrivane
