// The file list of a run: one record per unit file found below the source
// folder, in the order the scan found them, with its relative path, the
// last-write time the scan saw and whether it changed since the last
// completed run.
#pragma once

#include <string>
#include <vector>

#include "support/calendar_time.h"

namespace scrivane {

struct TSourceFile {
  std::string Path;  // relative to the source folder
  TCalendarTime Time;
  bool Changed = false;
};

using TFileList = std::vector<TSourceFile>;

}  // namespace scrivane
