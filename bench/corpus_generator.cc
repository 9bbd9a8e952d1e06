/*
 * Builds Pascal unit texts from nothing but a unit number and a shape, so the same shape gives the
 * same library on every run. Names are computed from numbers wherever they are needed, which lets
 * a unit refer to classes and members of another without any shared table. The writer puts one
 * text into one file and returns the bare file names. The folder helpers give callers a scratch
 * place and clear it afterwards.
 */
#include "corpus_generator.h"

#include <filesystem>
#include <fstream>
#include <random>

namespace scrivane::bench {

namespace fs = std::filesystem;

std::string UnitName(int unit) {
  return "Lib" + std::to_string(unit);
}

std::string ClassName(int unit, int cls) {
  return "TLib" + std::to_string(unit) + "Item" + std::to_string(cls);
}

namespace {

// The member's name; `owner` (the class's own name) makes it unique.
std::string MemberName(int member, const std::string& owner = "") {
  // The owner goes last: member 4 is Size4 when names are shared and Size4Lib7Item1 for class 1 of
  // unit 7 when they are not.
  std::string n = std::to_string(member) + owner;
  switch (member % 3) {
    case 0:
      return "Run" + n;
    case 1:
      return "Size" + n;
    default:
      return "OnChange" + n;
  }
}

// Must split members by the same remainder as MemberName, so that a Run name is declared as a
// procedure and an OnChange name as an event property.
std::string MemberDecl(int member, const std::string& owner) {
  std::string name = MemberName(member, owner);
  switch (member % 3) {
    case 0:
      return "    procedure " + name + "(const AName: string; ACount: Integer);";
    case 1:
      return "    property " + name + ": Integer read F" + name + " write F" + name + ";";
    default:
      return "    property " + name + ": TNotifyEvent read F" + name + " write F" + name + ";";
  }
}

}  // namespace

// The text names class 0, Limit0 and member 0 whatever the shape, so these exist only if the shape
// asks for at least one of each. ChainLength must not be 0, as it is used as a divisor.
std::string SyntheticUnitText(int unit, const CorpusShape& shape) {
  const std::string name = UnitName(unit);
  const int earlier = unit / 2;  // a unit that comes before, for references
  std::string t;
  t += "unit " + name + ";\n";
  t += "{* Unit " + std::to_string(unit) + " of the synthetic library. It builds on " +
       UnitName(earlier) + " and uses " + ClassName(earlier, 0) + " for its work.\n";
  t += "   See also " + ClassName(unit, 0) + " below.}\n\n";
  t += "interface\n\n";
  if (unit > 0) {
    t += "uses\n  SysUtils, " + UnitName(unit - 1);
    // Units 1 and 2 have the same unit as predecessor and as half, and it must not be listed
    // twice. Unit 3 uses both Lib2 and Lib1.
    if (earlier != unit - 1) t += ", " + UnitName(earlier);
    t += ";\n\n";
  }
  t += "const\n";
  for (int c = 0; c < shape.ConstsPerUnit; ++c) {
    t += "  " + name + "Limit" + std::to_string(c) + " = " + std::to_string(c * 10 + 1) + ";\n";
    t += "  {* A limit of " + name + "; " + ClassName(unit, 0) + " keeps within it.}\n";
  }
  t += "\ntype\n";
  for (int k = 0; k < shape.ClassesPerUnit; ++k) {
    // Dropping the leading T turns TLib7Item1 into Lib7Item1, the ending that makes member names
    // unique.
    std::string owner = shape.SharedMemberNames ? "" : ClassName(unit, k).substr(1);
    bool chained = unit % shape.ChainLength != 0;
    std::string ancestor = chained ? ClassName(unit - 1, k) : "TObject";
    t += "  " + ClassName(unit, k) + " = class(" + ancestor + ")\n";
    t += "  {* Class " + std::to_string(k) + " of " + name + ", derived from " + ancestor +
         ". It calls " + MemberName(0, owner) + " and reads " + name + "Limit0.\n";
    // The sample code is still inside the comment opened with the class description; the brace
    // after its last line closes it, so no closing brace may appear earlier.
    t += "  ! var\n  !   X: " + ClassName(unit, k) + ";\n  ! begin\n";
    t += "  !   X := " + ClassName(unit, k) + ".Create;\n  !   X." + MemberName(0, owner) +
         "('a', 1);\n  ! end;\n  }\n";
    t += "  private\n    FSize1: Integer;\n  public\n";
    for (int m = 0; m < shape.MembersPerClass; ++m) {
      t += MemberDecl(m, owner) + "\n";
      t += "    {* Member " + std::to_string(m) + " of " + ClassName(unit, k) + "; compare " +
           ClassName(earlier, k) + " and " + MemberName(m, owner) + ".}\n";
    }
    t += "  end;\n\n";
  }
  t += "procedure Use" + name + "(AItem: " + ClassName(unit, 0) + ");\n";
  t += "{* Uses an item of " + ClassName(unit, 0) + ".}\n\n";
  t += "implementation\n\nprocedure Use" + name + "(AItem: " + ClassName(unit, 0) +
       ");\nbegin\nend;\n\nend.\n";
  return t;
}

std::vector<std::string> WriteSyntheticLibrary(const std::string& folder,
                                               const CorpusShape& shape) {
  fs::create_directories(folder);
  std::vector<std::string> names;
  for (int u = 0; u < shape.Units; ++u) {
    std::string file = UnitName(u) + ".pas";
    // Binary mode keeps the line ends as plain \n on every platform, so the files have the same
    // bytes everywhere.
    std::ofstream out(fs::path(folder) / file, std::ios::binary | std::ios::trunc);
    out << SyntheticUnitText(u, shape);
    names.push_back(file);
  }
  return names;
}

std::string MakeTempFolder(const std::string& stem) {
  // The salt is drawn once per process and tells processes apart; the serial number tells apart
  // the folders of one process, even for an equal stem.
  static const unsigned salt = std::random_device{}();
  static int serial = 0;
  fs::path path = fs::temp_directory_path() /
                  (stem + "-" + std::to_string(salt) + "-" + std::to_string(serial++));
  fs::remove_all(path);
  fs::create_directories(path);
  // The separator at the end lets callers append a file name directly.
  return path.string() + static_cast<char>(fs::path::preferred_separator);
}

void RemoveFolder(const std::string& folder) {
  // With an error code the removal does not throw on file system errors, which matters because
  // destructors of static objects call this at process end.
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

void RemoveFilesEndingWith(const std::string& folder, const std::string& suffix) {
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::string name = entry.path().filename().string();
    // The length check must come first: for a name shorter than the suffix the unsigned
    // subtraction would wrap round and compare would throw.
    if (name.size() >= suffix.size() &&
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
      fs::remove(entry.path());
  }
}

}  // namespace scrivane::bench
