// Loads and parses every .pas unit of the Free Pascal source tree when it is
// installed: every parse must end, stay inside the text and record
// declarations in source order; a few known units must read as they are
// written.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "pascal/source_unit.h"
#include "pascal/unit_parser.h"
#include "reader_dump.h"
#include "support/text.h"

namespace scrivane {
namespace {

namespace fs = std::filesystem;

const char kCorpusRoot[] = "/usr/share/fpcsrc";

std::vector<std::string> CorpusFiles() {
  std::vector<std::string> files;
  std::error_code ec;
  if (!fs::is_directory(kCorpusRoot, ec)) return files;
  for (auto it = fs::recursive_directory_iterator(kCorpusRoot, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    // Generic form: "/" between the levels on every platform.
    if (it->is_regular_file(ec) && it->path().extension() == ".pas")
      files.push_back(it->path().generic_string());
  }
  std::sort(files.begin(), files.end());
  return files;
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
  if (d.IsSimple()) return std::to_string(d.simple->Kind) + " " + d.simple->Name;
  return "T " + d.type->Name + "(" + d.type->Ancestor + ") " +
         std::to_string(d.type->MemberCount());
}

bool Inside(const TSourceUnit& unit, const TSourcePos& p) {
  if (p.Line < 0 || p.Col < 0 || p.Line > unit.Lines.Count()) return false;
  return p.Line == unit.Lines.Count() ? p.Col == 0
                                      : p.Col <= int(unit.Lines.ItemText(p.Line).size());
}

// Positions lie in the text, each extent runs forward, and extents follow
// one another in source order.
void CheckExtents(const TSourceUnit& unit, const std::string& file) {
  TSourcePos last{0, 0};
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
    EXPECT_LE(ComparePos(last, start), 0) << file << ": " << name << " before the previous one";
    last = end;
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

TEST(Corpus, EveryUnitParsesWithinItsText) {
  std::vector<std::string> files = CorpusFiles();
  if (files.empty())
    GTEST_SKIP() << "no .pas files under " << kCorpusRoot << " (package fpc-source)";
  int units = 0, declarations = 0, members = 0;
  for (const std::string& file : files) {
    TSourceUnit unit;
    LoadUnitFile(unit, file);
    ParseUnit(unit);
    if (!unit.Name.empty()) ++units;
    declarations += unit.DeclarationCount();
    for (const TDeclaration& d : unit.Declarations)
      if (!d.IsSimple()) members += d.type->MemberCount();
    CheckExtents(unit, file);
    if (::testing::Test::HasFailure()) break;  // one broken file tells enough
  }
  // Nearly every file of the tree is a unit with an interface.
  EXPECT_GT(units, int(files.size()) * 8 / 10);
  EXPECT_GT(declarations, 50000);
  EXPECT_GT(members, 10000);
  std::printf("%zu files, %d units, %d declarations, %d members\n", files.size(), units,
              declarations, members);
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
    LoadUnitFile(unit, file);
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

}  // namespace
}  // namespace scrivane
