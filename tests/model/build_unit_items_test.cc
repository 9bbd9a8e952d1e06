#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/assembly.h"
#include "support/platform.h"
#include "support/source_reader.h"

namespace scrivane {
namespace {

// The bar goes between lines only, so a bar at the end stands for a last line that is empty. An
// empty list and a single empty line both give an empty string.
std::string JoinedLines(const TTextList& list) {
  std::string out;
  for (int i = 0; i < list.Count(); ++i) out += (i > 0 ? "|" : "") + list.ItemText(i);
  return out;
}

// One line per item, indented by depth:
// "kind name = decl | description [!]" plus "tasks:", "uses:", "ancestor:"
// and "row:" lines (a record's member table: code, "// note", {comment})
// where those are set.
void DumpItem(const TDocItem& item, int depth, std::string& out) {
  std::string indent(static_cast<size_t>(depth) * 2, ' ');
  out += indent + std::to_string(static_cast<int>(item.Kind)) + " " + item.Name + " = " +
         item.DeclText + " | " + (item.Description ? JoinedLines(*item.Description) : "-") +
         (item.Bang ? " !" : "") + "\n";
  if (item.Uses.Count() > 0) out += indent + "  uses: " + JoinedLines(item.Uses) + "\n";
  if (!item.Ancestor.empty()) out += indent + "  ancestor: " + item.Ancestor + "\n";
  if (item.Tasks.Count() > 0) out += indent + "  tasks: " + JoinedLines(item.Tasks) + "\n";
  for (const TRecordRow& row : item.Rows) {
    out += indent + "  row: " + row.Code;
    if (row.HasNote) out += " // " + row.Note;
    if (row.HasComment) out += " {" + JoinedLines(row.Comment) + "}";
    out += "\n";
  }
  for (const auto& child : item.Children) DumpItem(*child, depth + 1, out);
}

// The units are files in memory below a source folder.
class BuildUnitItemsTest : public ::testing::Test {
 protected:
  BuildUnitItemsTest() {
    settings.SourcePath = std::string(1, platform::PathSeparator()) + "src" +
                          std::string(1, platform::PathSeparator());
  }

  // Adds the file, reads it and joins it to the library as the next entry of
  // the file list; the dump of every unit item made so far.
  std::string Build(const std::string& relative_path, const std::string& source) {
    files.Add(settings.SourcePath + relative_path, source);
    return Read(relative_path);
  }
  std::string Read(const std::string& relative_path) {
    last = ReadUnitItems(relative_path, settings, files);
    AddUnitRead(library, record, next_index++, last);
    std::string out;
    for (const auto& unit : library.Units) DumpItem(*unit, 0, out);
    return out;
  }
  void Reset() {
    library = Library();
    record = TReadRecord();
    next_index = 0;
  }

  Settings settings;
  MemorySourceReader files;
  Library library;
  TReadRecord record;
  TUnitRead last;
  int next_index = 0;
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
            "    row: X, Y: Integer; {coordinate}\n"
            "    6 X = X, Y: Integer; | coordinate\n"
            "    6 Y = Y: Integer; | coordinate\n"
            "  2 TClassInfo = TClassInfo = record | Info about a class.\n"
            "    row: Name: string;\n"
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
    Reset();
    files = MemorySourceReader();
    std::string dump = Build(c.path, c.source);
    EXPECT_EQ(!dump.empty(), c.documented) << c.path << ": " << c.source;
  }
}

TEST_F(BuildUnitItemsTest, FilesInSubfoldersAndMissingFiles) {
  std::string sub = std::string("nested") + platform::PathSeparator() + "Deep.pas";
  EXPECT_EQ(Build(sub, "unit Deep;\n{* Deep doc }\ninterface\nend."),
            "0 Deep = unit Deep | Deep doc\n");
  // A file that cannot be read is told, and noted as not read.
  Read("Gone.pas");
  EXPECT_EQ(library.Units.size(), 1u);
  ASSERT_EQ(last.Warnings.size(), 1u);
  EXPECT_EQ(last.Warnings[0].rfind("Cannot read the unit " + settings.SourcePath + "Gone.pas: ", 0),
            0u)
      << last.Warnings[0];
  ASSERT_EQ(record.SourceReads.size(), 2u);
  EXPECT_TRUE(record.SourceReads[0]->Read);
  EXPECT_FALSE(record.SourceReads[1]->Read);
}

// The constant is swallowed by the comment and becomes its last description line, so the unit has
// no children.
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
       "2 TR = TR = record | r\n  row: X: Integer;\n"},
      // Its rows: the code of each line of the members, the text after
      // "//" and the comment on the next line.
      {"type TR = record\n{* r }\n  X: Integer; // the x\n  {* about x }\n\n  Y: Byte;\nend;\n",
       "2 TR = TR = record | r\n  row: X: Integer; // the x {about x}\n  row: Y: Byte;\n"
       "  6 X = X: Integer; | about x\n"},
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
      // A last field without ";" keeps its own comment, and one without a
      // comment takes none: the comment after "end" is the tasks.
      {"type TC = class\n{* c }\n  G: Integer\n  {* g }\nend;\n{* tasks }\n",
       "1 TC = TC = class | c\n  ancestor: TObject\n  tasks: tasks\n  6 G = G: Integer | g\n"},
      {"type TC = class\n{* c }\n  G: Integer\nend;\n{* tasks }\n",
       "1 TC = TC = class | c\n  ancestor: TObject\n  tasks: tasks\n"},
      // The comment belongs after the header, not after the class body.
      {"type TC = class\n  procedure Run;\nend;\n{* tasks }\n", ""},
      // Kind 3 types and variables.
      {"type TProc = procedure(A: Integer) of object; stdcall;\n{* p }\n",
       "3 TProc = TProc = procedure( A: Integer ) of object; stdcall; | p\n"},
      // Both end on the line before the comment.
      {"var V: Integer; W: string;\n{* w }\n", "6 V = V: Integer; | w\n6 W = W: string; | w\n"},
  };
  for (const DeclCase& c : cases) {
    Reset();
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

TEST_F(BuildUnitItemsTest, TheDescriptionFilesOfTheRunTellElementsThatMatchNothing) {
  const std::string xml = settings.SourcePath + "u.xml";
  files.Add(xml,
            "<fpdoc-descriptions><package name=\"p\"><module name=\"U\">"
            "<element name=\"Run\"><short>Runs.</short></element>"
            "<element name=\"Run.ACount\"><short>How often.</short></element>"
            "<element name=\"Walk\"><short>Gone.</short></element>"
            "</module></package></fpdoc-descriptions>");
  files.Add(settings.SourcePath + "U.pas",
            "unit U;\n{* u }\ninterface\nprocedure Run(ACount: Integer);\nimplementation\nend.\n");
  DescriptionFiles descriptions = ReadDescriptionFiles({xml}, files, settings.SourcePath);
  EXPECT_EQ(ReadUnitItems("U.pas", settings, files, &descriptions).Warnings,
            std::vector<std::string>{
                xml + ": 1 element of the module U matches no declaration of the unit: Walk."});
  EXPECT_TRUE(ReadUnitItems("U.pas", settings, files).Warnings.empty());
}

// An include is looked for in the source folder, then in the include
// folders of the settings; one that is in none of them is not read.
TEST_F(BuildUnitItemsTest, IncludesAreFoundInTheIncludeFoldersToo) {
  const std::string sep(1, platform::PathSeparator());
  const std::string include_folder = sep + "lib" + sep + "include" + sep;
  files.Add(include_folder + "common.inc", "const\n  Shared = 1;\n  {* shared }\n");
  files.Add(sep + "elsewhere" + sep + "other.inc", "const\n  Other = 2;\n  {* other }\n");
  const char* source =
      "unit U;\n{* u }\ninterface\n{$I common.inc}\n{$I other.inc}\nimplementation\nend.\n";
  EXPECT_EQ(Build("U.pas", source), "0 U = unit U | u\n");
  EXPECT_EQ(last.MissingIncludes.size(), 2u);
  Reset();
  settings.IncludeFolders = {include_folder};
  EXPECT_EQ(Build("U.pas", source), "0 U = unit U | u\n  4 Shared = Shared = 1; | shared\n");
  ASSERT_EQ(last.MissingIncludes.size(), 1u);
  EXPECT_EQ(last.MissingIncludes[0].Name, "other.inc");
  ASSERT_EQ(record.IncludedFiles.size(), 1u);
  EXPECT_EQ(record.IncludedFiles.begin()->first, include_folder + "common.inc");
}

// Each item knows where its declaration stands: the unit's file or the
// include file's, and the line there, whatever the includes added before.
TEST_F(BuildUnitItemsTest, EachItemKnowsItsFileAndLine) {
  files.Add(settings.SourcePath + "parts.inc",
            "\n"
            "const\n"
            "  FromInclude = 1;\n"
            "  {* from the include }\n");
  const char* source =
      "unit Placed;\n"                 // 1
      "{* placed }\n"                  // 2
      "interface\n"                    // 3
      "const\n"                        // 4
      "  First = 1;\n"                 // 5
      "  {* first }\n"                 // 6
      "{$I parts.inc}\n"               // 7
      "type\n"                         // 8
      "  TShape = class(TObject)\n"    // 9
      "  {* shape }\n"                 // 10
      "  public\n"                     // 11
      "    procedure Draw;\n"          // 12
      "    {* draws }\n"               // 13
      "  end;\n"                       // 14
      "procedure Free(A: Integer);\n"  // 15
      "{* free }\n"                    // 16
      "implementation\n"
      "end.\n";
  Build("Placed.pas", source);
  ASSERT_EQ(library.Units.size(), 1u);
  std::string places;
  std::function<void(const TDocItem&)> walk = [&](const TDocItem& item) {
    std::string file = item.File ? *item.File : "-";
    if (file.rfind(settings.SourcePath, 0) == 0) file.erase(0, settings.SourcePath.size());
    places += item.Name + "@" + file + ":" + std::to_string(item.Line) + " ";
    for (const auto& child : item.Children) walk(*child);
  };
  walk(*library.Units[0]);
  EXPECT_EQ(places,
            "Placed@Placed.pas:1 First@Placed.pas:5 FromInclude@parts.inc:3 Free@Placed.pas:15 "
            "TShape@Placed.pas:9 Draw@Placed.pas:12 ");
}

}  // namespace
}  // namespace scrivane
