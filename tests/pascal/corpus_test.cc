// Loads and parses every .pas and .pp unit of the Free Pascal source tree
// and of the Lazarus sources when they are installed, with their include
// files and conditional groups: every parse must end, stay inside the text
// and record declarations in source order, nearly every unit must be read
// up to its implementation keyword, and a few known units must read as they
// are written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "pascal/conditionals.h"
#include "pascal/includes.h"
#include "pascal/source_unit.h"
#include "pascal/tokenizer.h"
#include "pascal/unit_parser.h"
#include "reader_dump.h"
#include "support/text.h"

namespace scrivane {
namespace {

namespace fs = std::filesystem;

const char kCorpusRoot[] = "/usr/share/fpcsrc";  // Debian package fpc-source
const char kLazarusRoot[] = "/usr/lib/lazarus";  // Debian package lazarus-src

std::vector<std::string> CorpusFiles(const char* root = kCorpusRoot) {
  std::vector<std::string> files;
  std::error_code ec;
  if (!fs::is_directory(root, ec)) return files;
  for (auto it = fs::recursive_directory_iterator(root, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    // Generic form: "/" between the levels on every platform.
    if (it->is_regular_file(ec) && IsUnitFileExtension(it->path().extension().string()))
      files.push_back(it->path().generic_string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// The tests over every unit read one in SCRIVANE_CORPUS_EVERY (default 1:
// all) of them, in name order: the sanitizer builds, where each parse costs
// several times as much, read a sample; the counts they expect shrink with it.
int CorpusEvery() {
  const char* value = std::getenv("SCRIVANE_CORPUS_EVERY");
  int every = value != nullptr ? std::atoi(value) : 1;
  return every < 1 ? 1 : every;
}

std::vector<std::string> Sampled(std::vector<std::string> files) {
  const size_t every = static_cast<size_t>(CorpusEvery());
  if (every == 1) return files;
  std::vector<std::string> kept;
  for (size_t i = 0; i < files.size(); i += every) kept.push_back(std::move(files[i]));
  return kept;
}

// Loads the unit as the help reads it: with its include files (looked for
// beside it) and its conditional groups.
void ReadWhole(TSourceUnit& unit, const std::string& file) {
  LoadUnitFile(unit, DiskSourceReader(), file);
  ExpandIncludes(unit, DiskSourceReader(), file.substr(0, file.rfind('/') + 1));
  ReadSplitConditionals(unit);
  ParseUnit(unit);
}

// The parse stopped at the unit's "implementation" keyword.
bool ReachedImplementation(TSourceUnit& unit) {
  const TSourcePos& end = unit.ImplementationPos;
  if (end.Line < 0 || end.Line >= unit.Lines.Count()) return false;
  const std::string& clean = CleanLine(unit, end.Line);
  size_t col = static_cast<size_t>(end.Col);
  return col >= 14 && SameTextAscii(clean.substr(col - 14, 14), "implementation");
}

// The text holds an "implementation" keyword as a token.
bool HasImplementation(TSourceUnit& unit) {
  TSourcePos pos;
  for (std::string t = NextToken(unit, pos); !t.empty(); t = NextToken(unit, pos))
    if (SameTextAscii(t, "implementation")) return true;
  return false;
}

// The one file under the corpus whose path ends with the given tail.
std::string CorpusFile(const std::vector<std::string>& files, const std::string& tail) {
  for (const std::string& f : files)
    if (f.size() >= tail.size() && f.compare(f.size() - tail.size(), tail.size(), tail) == 0)
      return f;
  return std::string();
}

std::string UsesText(const TSourceUnit& unit) {
  std::string out;
  for (int i = 0; i < unit.Uses.Count(); ++i) out += (i ? "," : "") + unit.Uses.ItemText(i);
  return out;
}

// "kind Name" of a plain declaration, "T Name(Ancestor) n" of a type with n members.
std::string Summary(const TDeclaration& d) {
  if (d.IsSimple()) return std::to_string(static_cast<int>(d.simple->Kind)) + " " + d.simple->Name;
  return "T " + d.type->Name + "(" + d.type->Ancestor + ") " +
         std::to_string(d.type->MemberCount());
}

bool Inside(const TSourceUnit& unit, const TSourcePos& p) {
  if (p.Line < 0 || p.Col < 0 || p.Line > unit.Lines.Count()) return false;
  return p.Line == unit.Lines.Count() ? p.Col == 0
                                      : p.Col <= int(unit.Lines.ItemText(p.Line).size());
}

// Positions lie in the text, each extent runs forward, and extents follow
// one another in source order, but for nested types (TOuter.TInner), which
// lie inside the type declared before them.
void CheckExtents(const TSourceUnit& unit, const std::string& file) {
  TSourcePos last{0, 0};
  TSourcePos outer_start{0, 0};
  auto check = [&](const TSourcePos& start, const TSourcePos& end, const std::string& name) {
    EXPECT_TRUE(Inside(unit, start) && Inside(unit, end)) << file << ": " << name;
    EXPECT_LE(ComparePos(start, end), 0) << file << ": " << name;
  };
  for (int i = 0; i < unit.DeclarationCount(); ++i) {
    const TDeclaration& d = *unit.DeclarationAt(i);
    const TSourcePos& start = d.IsSimple() ? d.simple->StartPos : d.type->StartPos;
    const TSourcePos& end = d.IsSimple() ? d.simple->EndPos : d.type->EndPos;
    std::string name = d.IsSimple() ? d.simple->Name : d.type->Name;
    check(start, end, name);
    EXPECT_FALSE(name.empty()) << file << ": declaration " << i;
    if (ComparePos(start, last) < 0) {
      EXPECT_LE(ComparePos(outer_start, start), 0) << file << ": " << name << " outside its type";
      EXPECT_LE(ComparePos(end, last), 0) << file << ": " << name << " outside its type";
    } else {
      EXPECT_LE(ComparePos(last, start), 0) << file << ": " << name << " before the previous one";
      outer_start = start;
      last = end;
    }
    if (d.IsSimple()) continue;
    TSourcePos member_last = d.type->StartPos;
    for (int k = 0; k < d.type->MemberCount(); ++k) {
      const TMemberDecl& m = *d.type->MemberAt(k);
      check(m.StartPos, m.EndPos, name + "." + m.Name);
      EXPECT_LE(ComparePos(member_last, m.StartPos), 0) << file << ": " << name << "." << m.Name;
      EXPECT_LE(ComparePos(m.EndPos, end), 0) << file << ": " << name << "." << m.Name;
      EXPECT_EQ(m.Owner, d.type.get());
      member_last = m.StartPos;
    }
  }
  if (unit.ImplementationPos.Line != -1) {
    EXPECT_TRUE(Inside(unit, unit.ImplementationPos)) << file;
  }
}

struct CorpusCounts {
  int units = 0, declarations = 0, members = 0, with_implementation = 0, reached = 0;
};

CorpusCounts ParseEvery(const std::vector<std::string>& files) {
  CorpusCounts n;
  for (const std::string& file : files) {
    TSourceUnit unit;
    ReadWhole(unit, file);
    if (unit.Name.empty()) continue;
    ++n.units;
    n.declarations += unit.DeclarationCount();
    for (const TDeclaration& d : unit.Declarations)
      if (!d.IsSimple()) n.members += d.type->MemberCount();
    CheckExtents(unit, file);
    if (::testing::Test::HasFailure()) break;  // one broken file tells enough
    bool reached = ReachedImplementation(unit);
    TSourceUnit plain;
    LoadUnitFile(plain, DiskSourceReader(), file);
    if (reached || HasImplementation(plain)) {
      ++n.with_implementation;
      if (reached) ++n.reached;
    }
  }
  std::printf("%zu files, %d units, %d declarations, %d members, %d of %d read to the end\n",
              files.size(), n.units, n.declarations, n.members, n.reached, n.with_implementation);
  return n;
}

TEST(Corpus, EveryUnitParsesWithinItsText) {
  std::vector<std::string> files = Sampled(CorpusFiles());
  if (files.empty()) GTEST_SKIP() << "no units under " << kCorpusRoot << " (package fpc-source)";
  CorpusCounts n = ParseEvery(files);
  // Most files of the tree are units with an interface (the .pp files
  // include programs and tests).
  EXPECT_GT(n.units, int(files.size()) * 3 / 4);
  EXPECT_GT(n.declarations, 400000 / CorpusEvery());
  EXPECT_GT(n.members, 200000 / CorpusEvery());
  // Nearly every unit is read up to its implementation keyword; the others
  // hold C headers in comments gone wrong, macros and other text no reader
  // can take for Pascal.
  EXPECT_GT(n.reached, n.with_implementation * 93 / 100);
}

TEST(Corpus, LazarusUnitsParseWithinTheirText) {
  std::vector<std::string> files = Sampled(CorpusFiles(kLazarusRoot));
  if (files.empty()) GTEST_SKIP() << "no units under " << kLazarusRoot << " (package lazarus-src)";
  CorpusCounts n = ParseEvery(files);
  EXPECT_GT(n.units, int(files.size()) * 8 / 10);
  EXPECT_GT(n.reached, n.with_implementation * 95 / 100);
}

struct KnownUnit {
  const char* tail;
  const char* name;
  const char* uses;
  std::vector<std::string> declarations;  // Summary of each, in order
};

TEST(Corpus, KnownUnitsReadAsWritten) {
  std::vector<std::string> files = CorpusFiles();
  if (files.empty())
    GTEST_SKIP() << "no .pas files under " << kCorpusRoot << " (package fpc-source)";
  const KnownUnit known[] = {
      {"/compiler/cstreams.pas",
       "cstreams",
       "cutils",
       {"4 soFromBeginning", "4 soFromCurrent", "4 soFromEnd", "4 fmCreate", "4 fmOpenRead",
        "4 fmOpenWrite", "4 fmOpenReadWrite", "0 CStreamError", "T TCComponent(TObject) 0",
        "T TCStream(TObject) 29", "T TCCustomFileStream(TCStream) 4",
        "T TCFileStream(TCCustomFileStream) 8", "3 TCFileStreamClass", "0 CFileStreamClass",
        "T TCRangeStream(TCStream) 9", "T TCCustomMemoryStream(TCStream) 9",
        "T TCMemoryStream(TCCustomMemoryStream) 10"}},
      {"/packages/fv/src/histlist.pas",
       "HistList",
       "FVCommon,Objects",
       {"1 InitHistory", "1 DoneHistory", "1 HistoryCount", "1 HistoryStr", "1 ClearHistory",
        "1 HistoryAdd", "1 HistoryRemove", "1 LoadHistory", "1 StoreHistory", "4 HistorySize",
        "4 HistoryUsed", "4 HistoryBlock"}},
      {"/packages/winunits-jedi/src/jwaiaccess.pas",
       "JwaIAccess",
       "JwaAccCtrl,JwaWinType",
       {"3 PACTRL_ACCESSW_ALLOCATE_ALL_NODES", "3 PActrlAccessWAllocateAllNodes",
        "3 PACTRL_AUDITW_ALLOCATE_ALL_NODES", "3 PActrlAuditWAllocateAllNodes",
        "4 IID_IAccessControl", "T IAccessControl(IUnknown) 6", "4 IID_IAuditControl",
        "T IAuditControl(IUnknown) 5"}},
  };
  for (const KnownUnit& k : known) {
    std::string file = CorpusFile(files, k.tail);
    if (file.empty()) {
      ADD_FAILURE() << k.tail << " is missing from the corpus";
      continue;
    }
    TSourceUnit unit;
    LoadUnitFile(unit, DiskSourceReader(), file);
    ParseUnit(unit);
    EXPECT_EQ(unit.Name, k.name);
    EXPECT_EQ(UsesText(unit), k.uses) << k.tail;
    std::vector<std::string> got;
    for (const TDeclaration& d : unit.Declarations) got.push_back(Summary(d));
    EXPECT_EQ(got, k.declarations) << k.tail;
    EXPECT_TRUE(
        SameTextAscii(TrimText(unit.Lines.ItemText(unit.ImplementationPos.Line)), "implementation"))
        << k.tail;
  }
}

// Units of newer Pascal that the classic reading lost most of: what each
// must now hold. A unit of an absent package is skipped.
TEST(Corpus, NewerUnitsAreReadWhole) {
  struct Expected {
    const char* path;
    const char* name;
    int min_routines;                                // unit-level routines at least
    std::vector<std::pair<std::string, int>> types;  // type name, members at least
  };
  const Expected expected[] = {
      {"/usr/share/fpcsrc/3.2.2/packages/fcl-stl/src/gvector.pp", "gvector", 0, {{"TVector", 10}}},
      {"/usr/share/fpcsrc/3.2.2/packages/rtl-generics/src/generics.collections.pas",
       "Generics.Collections",
       0,
       {{"TList", 40}, {"TQueue", 5}, {"TStack", 5}}},
      {"/usr/share/fpcsrc/3.2.2/packages/fcl-passrc/src/pparser.pp",
       "PParser",
       0,
       {{"TPasParser", 150}}},
      {"/usr/lib/lazarus/2.2.6/components/lazutils/lazutf8.pas", "LazUTF8", 90, {}},
      {"/usr/lib/lazarus/2.2.6/lcl/extctrls.pp",
       "ExtCtrls",
       0,
       {{"TCustomControlBar", 20}, {"TControlBar", 10}}},
  };
  int read = 0;
  for (const Expected& e : expected) {
    if (!fs::exists(e.path)) continue;
    ++read;
    TSourceUnit unit;
    ReadWhole(unit, e.path);
    EXPECT_EQ(unit.Name, e.name) << e.path;
    EXPECT_TRUE(ReachedImplementation(unit)) << e.path;
    int routines = 0;
    for (const TDeclaration& d : unit.Declarations)
      if (d.IsSimple() && d.simple->Kind == DeclKind::kRoutine) ++routines;
    EXPECT_GE(routines, e.min_routines) << e.path;
    for (const auto& [type, members] : e.types) {
      const TTypeDecl* found = nullptr;
      for (const TDeclaration& d : unit.Declarations)
        if (!d.IsSimple() && d.type->Name == type) found = d.type.get();
      ASSERT_NE(found, nullptr) << e.path << ": " << type;
      EXPECT_GE(found->MemberCount(), members) << e.path << ": " << type;
    }
  }
  if (read == 0) GTEST_SKIP() << "neither fpc-source nor lazarus-src is installed";
}

}  // namespace
}  // namespace scrivane
