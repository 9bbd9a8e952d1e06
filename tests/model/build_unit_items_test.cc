#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../common/file_io.h"
#include "../common/temp_folder.h"
#include "model/assembly.h"
#include "model/run_state.h"
#include "support/platform.h"
#include "support/program_state.h"

namespace scrivane {
namespace {

std::string JoinedLines(const TTextList& list) {
  std::string out;
  for (int i = 0; i < list.Count(); ++i) out += (i > 0 ? "|" : "") + list.ItemText(i);
  return out;
}

// One line per item, indented by depth:
// "kind name = decl | description [!]" plus "tasks:", "uses:", "ancestor:"
// and "members:" lines where those are set.
void DumpItem(const TDocItem& item, int depth, std::string& out) {
  std::string indent(static_cast<size_t>(depth) * 2, ' ');
  out += indent + std::to_string(static_cast<int>(item.Kind)) + " " + item.Name + " = " +
         item.DeclText + " | " + (item.Description ? JoinedLines(*item.Description) : "-") +
         (item.Bang ? " !" : "") + "\n";
  if (item.Uses.Count() > 0) out += indent + "  uses: " + JoinedLines(item.Uses) + "\n";
  if (!item.Ancestor.empty()) out += indent + "  ancestor: " + item.Ancestor + "\n";
  if (item.Tasks.Count() > 0) out += indent + "  tasks: " + JoinedLines(item.Tasks) + "\n";
  if (item.MemberLines.Count() > 0 || item.MemberCode.Count() > 0) {
    out += indent + "  lines: " + JoinedLines(item.MemberLines) + "\n";
    out += indent + "  code: " + JoinedLines(item.MemberCode) + "\n";
  }
  for (const auto& child : item.Children) DumpItem(*child, depth + 1, out);
}

class BuildUnitItemsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProgram();
    ResetRun();
    Program().SourcePath = folder_.Path();
    Program().FileList.clear();
  }
  void TearDown() override {
    ResetRun();
    ResetProgram();
  }

  // Writes the file, lists it and builds its items; the dump of every unit
  // item made so far.
  std::string Build(const std::string& relative_path, const std::string& source) {
    test_support::WriteFile(folder_.File(relative_path), source);
    Program().FileList.push_back(TSourceFile{relative_path, {}, false});
    BuildUnitItems(static_cast<int>(Program().FileList.size()) - 1, DiskSourceReader());
    std::string out;
    for (const auto& unit : scrivane::Run().UnitItems) DumpItem(*unit, 0, out);
    return out;
  }

  test_support::TempFolder folder_;
};

TEST_F(BuildUnitItemsTest, AUnitWithEveryKindOfDeclaration) {
  const char* source =
      "unit Widgets;\n"
      "{*! The widgets unit.\n"
      "    Second line. }\n"
      "interface\n"
      "\n"
      "uses Classes, Shapes;\n"
      "\n"
      "const\n"
      "  MaxCount = 10;\n"
      "  {* Upper limit. }\n"
      "  Hidden = 2;\n"
      "\n"
      "type\n"
      "  TKind = (kOne, kTwo);\n"
      "  {* Kinds. }\n"
      "\n"
      "  TShape = class(TPersistent)\n"
      "  {*! A shape. }\n"
      "  private\n"
      "    FArea: Integer;\n"
      "  public\n"
      "    procedure Draw;\n"
      "    {* draws }\n"
      "    property Area: Integer read FArea;\n"
      "    {* area }\n"
      "  end;\n"
      "  {* Shape tasks. }\n"
      "\n"
      "  TPoint = packed record { plain }\n"
      "  {* A point. }\n"
      "    X, Y: Integer;\n"
      "    {* coordinate }\n"
      "  end;\n"
      "  {* Point tasks. }\n"
      "\n"
      "  TClassInfo = record\n"
      "  {*! Info about a class. }\n"
      "    Name: string;\n"
      "  end;\n"
      "\n"
      "var\n"
      "  Count: Integer;\n"
      "  {* Count. }\n"
      "\n"
      "threadvar\n"
      "  Local: Integer;\n"
      "  {* Per thread. }\n"
      "\n"
      "procedure Reset(A: Integer);\n"
      "{* Resets. }\n"
      "procedure Blank(A: Integer);\n"
      "\n"
      "{* not for Blank }\n"
      "procedure NoParams;\n"
      "function Other: Integer;\n"
      "{* For Other. }\n"
      "\n"
      "implementation\n"
      "end.\n";
  EXPECT_EQ(Build("Widgets.pas", source),
            "0 Widgets = unit Widgets |  The widgets unit.|Second line. !\n"
            "  uses: Classes|Shapes\n"
            "  4 MaxCount = MaxCount = 10; | Upper limit.\n"
            "  3 TKind = TKind =( kOne, kTwo ); | Kinds.\n"
            "  2 TPoint = TPoint = packed record | A point.\n"
            "    tasks: Point tasks.\n"
            "    lines:     X, Y: Integer;|    {* coordinate }\n"
            "    code:     X, Y: Integer;|\n"
            "    6 X = X, Y: Integer; | coordinate\n"
            "    6 Y = Y: Integer; | coordinate\n"
            "  2 TClassInfo = TClassInfo = record | Info about a class.\n"
            "    lines:     Name: string;\n"
            "    code:     Name: string;\n"
            "  6 Count = Count: Integer; | Count.\n"
            "  8 Local = Local: Integer; | Per thread.\n"
            "  5 Reset = procedure Reset( A: Integer ); | Resets.\n"
            "  5 NoParams = procedure NoParams; | \n"
            "  5 Other = function Other: Integer; | For Other.\n"
            "  1 TShape = TShape = class( TPersistent ) | A shape. !\n"
            "    ancestor: TPersistent\n"
            "    tasks: Shape tasks.\n"
            "    5 Draw = procedure Draw; | draws\n"
            "    7 Area = property Area: Integer; | area\n"
            "  1 TClassInfo = TClassInfo = record | Info about a class. !\n");
}

struct SkipCase {
  const char* path;
  const char* source;
  bool documented;
};

TEST_F(BuildUnitItemsTest, WhichFilesAreDocumented) {
  const SkipCase cases[] = {
      {"Widgets.pas", "unit Widgets;\n{* Doc }\ninterface\nimplementation\nend.", true},
      // The file name is compared without letter case.
      {"WIDGETS.PAS", "unit Widgets;\n{* Doc }\ninterface\nimplementation\nend.", true},
      {"Other.pas", "unit Widgets;\n{* Doc }\ninterface\nimplementation\nend.", false},
      // A .pp file is a unit file too; an include file is not.
      {"Widgets.pp", "unit Widgets;\n{* Doc }\ninterface\nimplementation\nend.", true},
      {"widgets.PP", "unit Widgets;\n{* Doc }\ninterface\nimplementation\nend.", true},
      {"Widgets.inc", "unit Widgets;\n{* Doc }\ninterface\nimplementation\nend.", false},
      {"Widgets.p", "unit Widgets;\n{* Doc }\ninterface\nimplementation\nend.", false},
      {"Widgets.pas", "program Widgets;\n{* Doc }\nbegin\nend.", false},
      {"Widgets.pas", "", false},
      // The comment must come before any code after the header.
      {"Widgets.pas", "unit Widgets;\ninterface\n{* Late }\nimplementation\nend.", false},
      {"Widgets.pas", "unit Widgets;\n\n{ plain }\n  {* Doc }\ninterface\nend.", true},
      {"Widgets.pas", "unit Widgets; {* Same line }\ninterface\nend.", false},
      {"Widgets.pas", "UNIT Widgets;\n{* Doc }\ninterface\nend.", true},
      // The header spreads over lines: the comment follows its last line.
      {"Widgets.pas", "unit\n  Widgets\n  ;\n{* Doc }\ninterface\nend.", true},
      {"Widgets.pas", "unit Widgets;", false},
  };
  for (const SkipCase& c : cases) {
    ResetRun();
    std::string dump = Build(c.path, c.source);
    EXPECT_EQ(!dump.empty(), c.documented) << c.path << ": " << c.source;
    std::filesystem::remove(folder_.File(c.path));
  }
}

TEST_F(BuildUnitItemsTest, FilesInSubfoldersAndMissingFiles) {
  std::string sub = std::string("nested") + platform::PathSeparator() + "Deep.pas";
  EXPECT_EQ(Build(sub, "unit Deep;\n{* Deep doc }\ninterface\nend."),
            "0 Deep = unit Deep | Deep doc\n");
  Program().FileList.push_back(TSourceFile{"Gone.pas", {}, false});
  BuildUnitItems(static_cast<int>(Program().FileList.size()) - 1, DiskSourceReader());
  BuildUnitItems(99, DiskSourceReader());
  EXPECT_EQ(scrivane::Run().UnitItems.size(), 1u);
}

TEST_F(BuildUnitItemsTest, AnUnterminatedCommentTakesTheRestOfTheFile) {
  EXPECT_EQ(Build("Open.pas", "unit Open;\n{* Never closed\n  interface\nconst A = 1;\n"),
            "0 Open = unit Open | Never closed|  interface|const A = 1;\n");
}

struct DeclCase {
  const char* interface_part;  // between "interface" and "implementation"
  const char* children;        // the dump of the unit's children
};

TEST_F(BuildUnitItemsTest, WhichDeclarationsAreDocumented) {
  const DeclCase cases[] = {
      // The parenthesis rule: a blank line after a parameter list ends it.
      {"procedure A(X: Integer);\n\n{* a }\n", ""},
      {"procedure A(X: Integer); stdcall;\n{* a }\n",
       "5 A = procedure A( X: Integer ); stdcall; | a\n"},
      {"procedure A(X,\n  Y: Integer);\n{* a }\n", "5 A = procedure A( X, Y: Integer ); | a\n"},
      // Without parentheses the search runs on past blank lines.
      {"procedure A;\n\n{* a }\n", "5 A = procedure A; | a\n"},
      // Other declarations keep the code rule.
      {"const A = 1;\n\n{* a }\n", "4 A = A = 1; | a\n"},
      {"const A = 1;\n  B = 2;\n  {* b }\n", "4 B = B = 2; | b\n"},
      // "record" must end the cleaned first line of the type.
      {"type TR = record\n{* r }\n  X: Integer;\nend;\n",
       "2 TR = TR = record | r\n  lines:   X: Integer;\n  code:   X: Integer;\n"},
      {"type TR = record // trailing\n{* r }\nend;\n", "2 TR = TR = record | r\n"},
      {"type TR = record X: Integer;\n{* r }\nend;\n", ""},
      // A record without members has no member lines.
      {"type TE = record\n{* e }\nend;\n{* tasks }\n", "2 TE = TE = record | e\n  tasks: tasks\n"},
      // Classes, objects and interfaces.
      {"type TI = interface\n{* i }\nend;\n", "1 TI = TI = interface | i\n  ancestor: TObject\n"},
      {"type TO = object\n{* o }\nend;\n", "1 TO = TO = object | o\n"},
      {"type TC = class(TBase, IOne)\n{* c }\n  procedure Run;\n  {* run }\nend;\n",
       "1 TC = TC = class( TBase, IOne ) | c\n  ancestor: TBase\n  5 Run = procedure Run; | run\n"},
      // Written on one line, the comment after a class is its description
      // and its tasks at once.
      {"type TC = class end;\n{* both }\n",
       "1 TC = TC = class | both\n  ancestor: TObject\n  tasks: both\n"},
      // The comment belongs after the header, not after the class body.
      {"type TC = class\n  procedure Run;\nend;\n{* tasks }\n", ""},
      // Kind 3 types and variables.
      {"type TProc = procedure(A: Integer) of object; stdcall;\n{* p }\n",
       "3 TProc = TProc = procedure( A: Integer ) of object; stdcall; | p\n"},
      // Both end on the line before the comment.
      {"var V: Integer; W: string;\n{* w }\n", "6 V = V: Integer; | w\n6 W = W: string; | w\n"},
  };
  for (const DeclCase& c : cases) {
    ResetRun();
    std::string source =
        std::string("unit U;\n{* u }\ninterface\n") + c.interface_part + "implementation\nend.\n";
    std::string dump = Build("U.pas", source);
    std::string expected = "0 U = unit U | u\n";
    for (std::string rest = c.children; !rest.empty();) {
      size_t eol = rest.find('\n');
      expected += "  " + rest.substr(0, eol + 1);
      rest.erase(0, eol + 1);
    }
    EXPECT_EQ(dump, expected) << c.interface_part;
  }
}

// A library that misses one include file in many units is told so once,
// with the count, after its units are read; each missing name is told apart.
TEST_F(BuildUnitItemsTest, AMissingIncludeFileIsToldOncePerName) {
  const std::string unit_text = "\n{* Doc }\ninterface\n{$I kylix.inc}\n{$I KYLIX.INC}\n";
  ::testing::internal::CaptureStderr();
  Build("A.pas", "unit A;" + unit_text + "{$I gone.inc}\nimplementation\nend.");
  Build("B.pas", "unit B;" + unit_text + "implementation\nend.");
  std::string while_reading = ::testing::internal::GetCapturedStderr();
  ::testing::internal::CaptureStderr();
  TellMissingIncludes();
  TellMissingIncludes();  // told once
  std::string told = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(while_reading, "");
  EXPECT_EQ(told, folder_.File("A.pas") + ": include file 'kylix.inc' not found, 4 times in all\n" +
                      folder_.File("A.pas") + ": include file 'gone.inc' not found\n");
}

}  // namespace
}  // namespace scrivane
