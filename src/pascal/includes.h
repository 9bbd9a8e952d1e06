// Include files: the {$I name} and {$INCLUDE name} directives of a unit's
// interface are read in place, as if the included lines stood in the unit,
// recursively. A name is looked for beside the including file, then in the
// search folders; without an extension ".inc", ".pp" and ".pas" are tried
// after the bare name. Only files that really lie inside a search folder
// are read: a name that leaves them (an absolute path, "..", a link) is
// refused. Files are known by their identity, so a file that is being read
// is never read again inside itself, however its name is spelt. What the
// includes add to one unit is bounded (kMaxIncludedBytes, kMaxIncludeReads);
// past the bound no further include of the unit is read. A missing file is
// skipped and noted; each other refusal is a warning. Nothing after the
// "implementation" keyword is expanded, and a file that is a whole unit (or
// program, library, package) is not read in place.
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

// An include directive whose file was not found: the name as written and
// the file that holds the directive.
struct TMissingInclude {
  std::string Name;
  std::string Including;
};

struct TIncludeResult {
  std::vector<TIncludedFile> Files;   // every file read, in reading order, each once
  std::vector<std::string> Warnings;  // one text per include found but not read
  // Every include whose file was not found, in reading order: a library
  // may miss one file in hundreds of places, which the run tells once.
  std::vector<TMissingInclude> Missing;
};

// Expands the include directives of the loaded unit in its Lines (whose
// file is unit.FileName), searching `folders` (each ending with the path
// separator; the source folder first) after the including file's own
// folder; an include must lie inside one of `folders`. The files are read
// through `reader`. When lines of other files are read in, the unit's
// OriginFiles and LineOrigins tell where each line comes from.
TIncludeResult ExpandIncludes(TSourceUnit& unit, const SourceReader& reader,
                              const std::vector<std::string>& folders);
// The same with the source folder as the one search folder.
TIncludeResult ExpandIncludes(TSourceUnit& unit, const SourceReader& reader,
                              const std::string& source_folder);

}  // namespace scrivane
