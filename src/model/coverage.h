// The coverage of a library: how many of the declarations on its pages are
// described, and where the others stand. Listed are the items the pages
// show: every unit, every declaration of a unit, every member of a class
// (a record's fields are its member table, not items of their own).
// Described is an item whose description has a line that is not blank.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/library.h"

namespace scrivane {

// A listed declaration without a description: its file and line (none and
// 0 when not known) and its name, a member's with its class's
// ("TShape.Draw").
struct TUndescribed {
  std::shared_ptr<const std::string> File;
  int Line = 0;
  std::string Name;
};

struct TCoverage {
  int Listed = 0;
  int Described = 0;
  std::vector<TUndescribed> Undescribed;  // in the order of the library
};

bool IsDescribed(const TDocItem& item);
TCoverage LibraryCoverage(const Library& library);

// The share described is below `percent` (0 to 100). A library that lists
// nothing is described in full.
bool CoverageBelow(const TCoverage& coverage, int percent);

}  // namespace scrivane
