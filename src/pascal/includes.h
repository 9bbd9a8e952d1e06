// Include files: the {$I name} and {$INCLUDE name} directives of a unit's
// interface are read in place, as if the included lines stood in the unit,
// recursively. A name is looked for beside the including file, then in the
// search folders; without an extension ".inc", ".pp" and ".pas" are tried
// after the bare name. Only files that really lie inside a search folder
// are read: a name that leaves them (an absolute path, "..", a link) is
// refused. Files are known by their identity, so a file that is being read
// is never read again inside itself, however its name is spelt. What the
// includes add to one unit is bounded (kMaxIncludedBytes, kMaxIncludeReads);
// past the bound no further include of the unit is read. Each refusal is a
// warning; nothing after the "implementation" keyword is expanded, and a
// file that is a whole unit (or program, library, package) is not read in
// place.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "pascal/source_unit.h"
#include "support/calendar_time.h"

namespace scrivane {

// The most text (after decoding) that includes add to one unit, all of them
// together, and the most include files read for one unit (each time a file
// is read counts). Real units stay far below both: in the Free Pascal and
// Lazarus sources one unit takes in at most 1.5 MB (through one file), and
// at most 9 files. Twenty files that each include the next twice would
// otherwise add a million copies of the last.
inline constexpr size_t kMaxIncludedBytes = size_t{16} << 20;
inline constexpr int kMaxIncludeReads = 4096;

struct TIncludedFile {
  std::string Path;    // the full path as found
  TCalendarTime Time;  // its last-write time when it was read
};

// Where a line of the expanded text stands in the files: the file (0 the
// unit itself, k the k-th of TIncludeResult::Files) and its 0-based line.
struct TLineOrigin {
  int File = 0;
  int Line = 0;
};

struct TIncludeResult {
  std::vector<TIncludedFile> Files;   // every file read, in reading order, each once
  std::vector<std::string> Warnings;  // one text per include that was not read
  // By line of the expanded text, where it came from; empty when no
  // include was read, so that every line is the unit's own.
  std::vector<TLineOrigin> LineOrigins;
};

// Expands the include directives of the loaded unit in its Lines (whose
// file is unit.FileName), searching `folders` (each ending with the path
// separator; the source folder first) after the including file's own
// folder; an include must lie inside one of `folders`. The files are read
// through `reader`.
TIncludeResult ExpandIncludes(TSourceUnit& unit, const SourceReader& reader,
                              const std::vector<std::string>& folders);
// The same with the source folder as the one search folder.
TIncludeResult ExpandIncludes(TSourceUnit& unit, const SourceReader& reader,
                              const std::string& source_folder);

}  // namespace scrivane
