// Synthetic Pascal libraries for the benchmarks: N documented units with
// classes, members, constants and descriptions that refer to other units,
// classes and members, written as real .pas files into a folder.
#pragma once

#include <string>
#include <vector>

namespace scrivane::bench {

struct CorpusShape {
  int Units = 100;
  int ClassesPerUnit = 2;
  int MembersPerClass = 4;  // methods, properties and an event, in turn
  int ConstsPerUnit = 2;
  // Class i of unit u descends from class i of unit u-1, except at every
  // ChainLength-th unit, so ancestor chains (and the class tree's depth)
  // stay bounded however many units there are.
  int ChainLength = 8;
  // Members of every class share their names (Run0, Size1, OnChange2, ...),
  // as Create or Items recur in real libraries; false makes each name
  // unique to its class.
  bool SharedMemberNames = true;
};

std::string UnitName(int unit);
std::string ClassName(int unit, int cls);

// The source text of unit `unit` of the library.
std::string SyntheticUnitText(int unit, const CorpusShape& shape);

// Writes every unit into the folder (created when missing) and returns the
// file names in unit order.
std::vector<std::string> WriteSyntheticLibrary(const std::string& folder, const CorpusShape& shape);

// A fresh, empty folder below the system's temporary folder, ending with the
// path separator; RemoveFolder deletes it with its contents.
std::string MakeTempFolder(const std::string& stem);
void RemoveFolder(const std::string& folder);
// Deletes the folder's files whose names end with the suffix.
void RemoveFilesEndingWith(const std::string& folder, const std::string& suffix);

}  // namespace scrivane::bench
