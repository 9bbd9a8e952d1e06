// Include files: the {$I name} and {$INCLUDE name} directives of a unit's
// interface are read in place, as if the included lines stood in the unit,
// recursively. A name is looked for beside the including file, then in the
// source folder; without an extension ".inc", ".pp" and ".pas" are tried
// after the bare name. A missing file is skipped and noted, a file that
// includes itself (directly or not) is not read again (with a warning), and
// nothing after the "implementation" keyword is expanded. A file that is a whole unit (or
// program, library, package) is not read in place.
#pragma once

#include <string>
#include <vector>

#include "pascal/source_unit.h"
#include "support/calendar_time.h"

namespace scrivane {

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
// file is unit.FileName), searching `source_folder` (ending with the path
// separator) after the including file's own folder; the files are read
// through `reader`. When lines of other files are read in, the unit's
// OriginFiles and LineOrigins tell where each line comes from.
TIncludeResult ExpandIncludes(TSourceUnit& unit, const SourceReader& reader,
                              const std::string& source_folder);

}  // namespace scrivane
