/*
 * Checks how fpdoc XML description files are read and how their texts reach the declarations of a
 * unit. The tests put files into a reader in memory, pass the paths to ReadDescriptionFiles, then
 * look up modules and elements by name and compare the dumped markup, the warnings and the record
 * of files read. Later tests also parse a Pascal unit, to find elements that match no declaration,
 * or read it with ReadUnitItems, to see which source of text wins. Files have to be added before
 * they are read, and a result does not follow later changes of the reader.
 */
#include "model/description_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/assembly.h"
#include "pascal/unit_parser.h"
#include "snippet.h"

namespace scrivane {
namespace {

using Strings = std::vector<std::string>;

// The time of the files stored through the fixture's Add. The examples test gives one file a time
// of its own, so that the two can be told apart in FilesRead.
constexpr TCalendarTime kTime{2024, 5, 0, 17, 9, 30, 0, 0};

// A description file of one package holding the modules' XML.
std::string Descriptions(const std::string& modules) {
  // The package is named "pkg" for every file built here; the link tests rely on it with targets
  // such as "#pkg.Alpha.TA".
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<fpdoc-descriptions>\n<package "
         "name=\"pkg\">\n" +
         modules + "\n</package>\n</fpdoc-descriptions>\n";
}

// One module "Widgets" with the elements' XML.
std::string WidgetsFile(const std::string& elements) {
  return Descriptions("<module name=\"Widgets\">" + elements + "</module>");
}

// The framework builds a new fixture for each test, so reader and files start empty and nothing
// passes from one test to the next.
class DescriptionFilesTest : public ::testing::Test {
 protected:
  void Add(const std::string& path, const std::string& text) { reader.Add(path, text, kTime); }
  DescriptionFiles Read(const Strings& paths) {
    // "/src/" is the source folder. It also bounds which example files may be read, as the
    // examples test shows with one path inside it and one outside.
    return ReadDescriptionFiles(paths, reader, "/src/");
  }
  // The description of the element of Widgets in the one file /src/w.xml.
  std::string ElementDump(const std::string& elements, const std::string& name) {
    // Several rows of one test call this in turn, so the reader is replaced first and just the
    // file of the current row is left in it.
    reader = MemorySourceReader();
    Add("/src/w.xml", WidgetsFile(elements));
    // The result goes into the fixture and not into a local, because tests go on using it after
    // the dump: one looks at files.UnknownTags, another describes declarations from it.
    files = Read({"/src/w.xml"});
    const Markup* doc = ElementDescription(files, "Widgets", name);
    // A null description becomes "(none)", which keeps an element without text apart from markup
    // that dumps as an empty string.
    return doc == nullptr ? "(none)" : DumpMarkup(*doc);
  }

  MemorySourceReader reader;
  DescriptionFiles files;
};

// The first element has to be fpdoc-descriptions, and its name must be seen to end: "-extra" makes
// it another name, and a head cut off right after the name leaves the question open, so both give
// false. A byte order mark, the XML declaration, comments and a DOCTYPE may come before it; the
// "<other>" inside the comment must not be taken for the root.
TEST(DescriptionFileStart, TheRootDecidesAfterWhatMayStandBeforeIt) {
  const struct {
    const char* head;
    bool fpdoc;
  } cases[] = {
      {"<fpdoc-descriptions>", true},
      {"\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<fpdoc-descriptions><package", true},
      {"<!-- licence\n<other> -->\n<!DOCTYPE x>\n  <fpdoc-descriptions\n>", true},
      {"<fpdoc-descriptions/>", true},
      {"<?xml version=\"1.0\"?><project><fpdoc-descriptions>", false},
      {"<fpdoc-descriptions-extra>", false},
      // The head ends before it could tell.
      {"<?xml version=\"1.0\"?><!-- a long comment", false},
      {"<fpdoc-descriptions", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(StartsDescriptionFile(c.head), c.fpdoc) << c.head;
}

// The order of the output is fixed by the kind of section and not by the file: the second row has
// seealso first and short last, yet the short text leads and the links end the dump. Text around
// the links in seealso is dropped, so a seealso without a link leaves nothing.
TEST_F(DescriptionFilesTest, TheSectionsOfAnElementMapOntoTheDescriptionTree) {
  const struct {
    const char* xml;
    const char* dump;
  } cases[] = {
      // short is the first paragraph, descr the rest.
      {"<element name=\"TFoo\"><short>Holds <var>Count</var> items.</short>"
       "<descr><p>First <b>bold</b>.</p><p>See <link id=\"TFoo.Add\">Add</link>.</p></descr>"
       "</element>",
       "para[text{Holds } tt{Count} text{ items.}] para[text{First } b[text{bold}] text{.}] "
       "para[text{See } link{TFoo.Add}[text{Add}] text{.}]"},
      // errors give a Raises block, seealso a line of links (a package name
      // goes), whatever stands around them; the order of the file does not
      // matter.
      {"<element name=\"TFoo\"><seealso>Also <link id=\"#pkg.Other.TBar\"/> <p><link "
       "id=\"Run\">run</link></p></seealso><errors>An <var>EFoo</var> when full.</errors>"
       "<short>S.</short></element>",
       "para[text{S.}] raises[param{}[para[text{An } tt{EFoo} text{ when full.}]]] "
       "seealso[link{Other.TBar}[] link{Run}[text{run}]]"},
      // Lists, definition lists, code, notes and the version.
      {"<element name=\"TFoo\"><descr><ul><li>one</li><li><p>two</p></li></ul>"
       "<dl><dt>T</dt><dd>term</dd></dl><code>X := 1;</code></descr>"
       "<notes><note>Careful.</note></notes><version>Since 2.0.</version></element>",
       "list[li[text{one}] li[text{two}]] list[li[b[text{T}] text{ term}]] code{c:X := 1;} "
       "para[text{Careful.}] para[text{Since 2.0.}]"},
      // Names are found without letter case.
      {"<element name=\"TFOO\"><short>Upper.</short></element>", "para[text{Upper.}]"},
      // An element without text counts as absent, as makeskel leaves them.
      {"<element name=\"TFoo\"><short/><descr>\n</descr><seealso/><errors/></element>", "(none)"},
      {"<element name=\"TFoo\"><seealso><p>no link</p></seealso></element>", "(none)"},
  };
  // The name asked for is "tfoo" while the rows write TFoo or TFOO, so each row also depends on
  // the lookup ignoring letter case.
  for (const auto& c : cases) EXPECT_EQ(ElementDump(c.xml, "tfoo"), c.dump) << c.xml;
}

TEST_F(DescriptionFilesTest, UnknownElementsAreTheirTextAndNamed) {
  // The text of an unknown tag inside a paragraph runs on with the text around it, so "A " and "b"
  // give the single run "A b". An unknown section below the element becomes a paragraph of its
  // own, as "d" does, and the empty img adds no text.
  EXPECT_EQ(ElementDump("<element name=\"TFoo\"><short>A <blink>b</blink></short>"
                        "<descr><img file=\"x.png\"/>c</descr><future>d</future></element>",
                        "TFoo"),
            "para[text{A b}] para[text{c}] para[text{d}]");
  // UnknownTags is a set, so the names come sorted and not in the order of the file, where img
  // stands before future.
  EXPECT_EQ(files.UnknownTags, (std::set<std::string>{"<blink>", "<future>", "<img>"}));
}

// An element with a dotted name, such as Add.A, belongs to the declaration before the dot. The
// Subelements argument says what such elements mean for that declaration: parameters and a result,
// values, or nothing to show.
TEST_F(DescriptionFilesTest, DeclarationsTakeTablesOfTheElementsBelowTheirOwn) {
  const char* elements =
      "<element name=\"Add\"><short>Adds.</short><errors>Full.</errors>"
      "<seealso><link id=\"Sub\"/></seealso></element>"
      "<element name=\"Add.A\"><short>the first</short></element>"
      "<element name=\"Add.B\"><short/></element>"
      "<element name=\"Add.Result\"><short>the sum</short></element>"
      "<element name=\"Add.C\"><descr><p>one</p><p>two</p></descr></element>"
      "<element name=\"Sub.X\"><short>only below</short></element>"
      "<element name=\"TKind\"><short>Kinds.</short></element>"
      "<element name=\"TKind.kOne\"><short>The first.</short></element>"
      "<element name=\"TKind.Result\"><short>A value named so.</short></element>";
  // Called for its side effect, with the dump ignored: it reads the elements into files, which the
  // lambda below then queries.
  ElementDump(elements, "Add");
  auto dump = [&](const char* name, Subelements subelements) {
    return DumpMarkup(DescribeDeclaration(files, "widgets", name, subelements));
  };
  // The tables stand before Raises and See also; an element without text has
  // no row; a row of one paragraph holds its text.
  EXPECT_EQ(dump("Add", Subelements::kParameters),
            "para[text{Adds.}] params[param{A}[text{the first}] param{C}[para[text{one}] "
            "para[text{two}]]] returns[para[text{the sum}]] raises[param{}[para[text{Full.}]]] "
            "seealso[link{Sub}[]]");
  // The same element as before, asked for without its subelements: the rows for A and C and the
  // text of Add.Result go, while the errors and links of Add itself stay.
  EXPECT_EQ(dump("Add", Subelements::kNone),
            "para[text{Adds.}] raises[param{}[para[text{Full.}]]] seealso[link{Sub}[]]");
  // The elements below describe a declaration whose own has no text.
  EXPECT_EQ(dump("sub", Subelements::kParameters), "params[param{X}[text{only below}]]");
  // For values, "Result" is an ordinary name and gets a row like kOne. With kParameters the same
  // ending gave the returns block above.
  EXPECT_EQ(dump("TKind", Subelements::kValues),
            "para[text{Kinds.}] values[param{kOne}[text{The first.}] param{Result}[text{A value "
            "named so.}]]");
  // DescribeDeclaration hands back markup and not a pointer, so an unknown element and an unknown
  // module both give an empty dump where ElementDescription would give null.
  EXPECT_EQ(dump("Missing", Subelements::kParameters), "");
  EXPECT_EQ(DumpMarkup(DescribeDeclaration(files, "NoUnit", "Add", Subelements::kNone)), "");
}

// An element with a link attribute takes over the text of its target. Chains are followed:
// Packaged names Chained, which names Local, which names TA, and all of them end with the text of
// TA.
TEST_F(DescriptionFilesTest, LinksCopyTheTextOfTheElementTheyName) {
  Add("/src/a.xml",
      Descriptions("<module name=\"Alpha\">"
                   "<element name=\"TA\"><short>Alpha's.</short></element>"
                   "<element name=\"Local\" link=\"TA\"/>"
                   "<element name=\"Chained\" link=\"Local\"/>"
                   "<element name=\"Ring1\" link=\"Ring2\"><short>R1.</short></element>"
                   "<element name=\"Ring2\" link=\"Ring1\"/>"
                   "<element name=\"Lost\" link=\"#lcl.Controls.TControl.Align\">"
                   "<short>Own.</short></element>"
                   "<element name=\"ToEmpty\" link=\"Empty\"><short>Kept.</short>"
                   "</element><element name=\"Empty\"/>"
                   "</module>"));
  // Links may name elements of a later file, by package, module and name.
  Add("/src/b.xml", Descriptions("<module name=\"Beta\">"
                                 "<element name=\"Absolute\" link=\"#pkg.Alpha.TA\"/>"
                                 "<element name=\"Qualified\" link=\"alpha.ta\"/>"
                                 "<element name=\"Packaged\" link=\"pkg.Alpha.Chained\"/>"
                                 "</module>"));
  // The file with the links is read before the file that holds their targets, so a link cannot be
  // settled while its own file is being read; the other files have to be in first.
  files = Read({"/src/b.xml", "/src/a.xml"});
  auto text = [&](const char* unit, const char* name) {
    const Markup* doc = ElementDescription(files, unit, name);
    return doc == nullptr ? std::string("(none)") : DumpMarkup(*doc);
  };
  const struct {
    const char* unit;
    const char* name;
    const char* dump;
  } cases[] = {
      {"Alpha", "Local", "para[text{Alpha's.}]"},
      {"Alpha", "Chained", "para[text{Alpha's.}]"},
      {"Beta", "Absolute", "para[text{Alpha's.}]"},
      {"Beta", "Qualified", "para[text{Alpha's.}]"},
      {"Beta", "Packaged", "para[text{Alpha's.}]"},
      // A ring settles once: each takes what the other had.
      {"Alpha", "Ring2", "para[text{R1.}]"},
      // A target without text, or none at all, leaves the element's own.
      {"Alpha", "ToEmpty", "para[text{Kept.}]"},
      {"Alpha", "Lost", "para[text{Own.}]"},
  };
  for (const auto& c : cases) EXPECT_EQ(text(c.unit, c.name), c.dump) << c.name;
  // Only Lost is reported, as its target is in no file read. Empty exists but has no text, and the
  // ring consists of known elements, so neither causes a warning.
  EXPECT_EQ(files.Warnings, Strings{"1 element of the description files links to elements that no "
                                    "file read holds (#lcl.Controls.TControl.Align); the files "
                                    "that hold them can be named in DescriptionFiles."});
}

// Five examples cover the cases: a name without extension, a missing file, a path outside both
// permitted folders, a path above the description file but still in the source folder, and code
// written in the element itself.
TEST_F(DescriptionFilesTest, ExamplesAreReadBesideTheirFileAsCodeSamples) {
  Add("/src/docs/w.xml", WidgetsFile("<element name=\"Run\"><short>Runs.</short>"
                                     "<example file=\"ex/run\"/><example file=\"gone.pas\"/>"
                                     "<example file=\"../../etc/secret.pas\"/>"
                                     "<example file=\"../other.pas\"/><example>\nX := 1;</example>"
                                     "</element>"));
  // Stored directly through the reader to give it another time than kTime. The text begins with a
  // byte order mark and ends with a blank line, neither of which may show up in the code sample.
  reader.Add("/src/docs/ex/run.pp", "\xEF\xBB\xBFprogram Run;\nbegin\nend.\n\n",
             TCalendarTime{2023, 1, 0, 2, 3, 4, 5, 0});
  // The file does exist in the reader, so its absence from the result comes from where the path
  // leads and not from a failed read. From /src/docs, "../../etc/secret.pas" leads to
  // /etc/secret.pas.
  Add("/etc/secret.pas", "secret");
  // From /src/docs, "../other.pas" leads here, above the folder of the description file but still
  // below /src/.
  Add("/src/other.pas", "Other;");
  files = Read({"/src/docs/w.xml"});
  ASSERT_NE(ElementDescription(files, "Widgets", "Run"), nullptr);
  // The name without extension gets ".pp"; the mark goes, and the trailing
  // blank lines. Inside the source folder, a file beside the folder of its
  // description file is read too. An example without a file is its text.
  EXPECT_EQ(DumpMarkup(*ElementDescription(files, "Widgets", "Run")),
            "para[text{Runs.}] code{c:program Run; c:begin c:end.} code{c:Other;} code{c:X := 1;}");
  // One warning for each example left out, in the order of the elements. The second path is
  // reported as it was put together, with its ".." parts.
  EXPECT_EQ(
      files.Warnings,
      (Strings{"/src/docs/w.xml: the example /src/docs/gone.pas is not there; it is left out.",
               "/src/docs/w.xml: the example /src/docs/../../etc/secret.pas lies outside "
               "the source folder and the folder of its description file; it is not read."}));
  // Every file read is recorded with the time of what was read.
  ASSERT_EQ(files.FilesRead.size(), 3u);
  EXPECT_EQ(files.FilesRead.count("/src/docs/w.xml"), 1u);
  // The year 2023 is that of ex/run.pp alone; kTime would give 2024 here.
  EXPECT_EQ(files.FilesRead.at("/src/docs/ex/run.pp").Year, 2023);
  // The key is the path as it was joined, not the shorter /src/other.pas under which the text was
  // stored. Code that looks up a file in FilesRead has to use the same spelling.
  EXPECT_EQ(files.FilesRead.count("/src/docs/../other.pas"), 1u);
}

TEST_F(DescriptionFilesTest, TopicsAreSamplePagesOfTheUnitDescription) {
  // Intro takes its title from its short text, where the bold tag goes and the ampersand stays
  // escaped. Deeper and Later have no short text and are titled by their names. Deeper lies inside
  // Intro, and its sample is nested in the same way.
  Add("/src/w.xml", WidgetsFile("<short>The widgets.</short>"
                                "<topic name=\"Intro\"><short>Intro &amp; <b>overview</b></short>"
                                "<descr><p>Read me.</p></descr>"
                                "<topic name=\"Deeper\"><descr>More.</descr></topic></topic>"
                                "<element name=\"TFoo\"><short>Foo.</short></element>"));
  // A later file adds its topics to the module; its own text stays the
  // first file's.
  Add("/src/x.xml", WidgetsFile("<short>Ignored.</short><topic name=\"Later\"/>"));
  files = Read({"/src/w.xml", "/src/x.xml"});
  const Markup* doc = ModuleDescription(files, "WIDGETS");
  // Stops the test on null, since the next checks dereference doc and index its second block, the
  // sample of Intro that follows the paragraph of the module.
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(DumpMarkup(*doc),
            "para[text{The widgets.}] sample{Intro &amp; overview|}[para[text{Read me.}] "
            "sample{Deeper|}[para[text{More.}]]] sample{Later|}[]");
  // The lines that tell a topic's page from every other sample page.
  EXPECT_EQ((*doc)[1].Block->SampleLines.items, Strings{"topic Widgets.Intro"});
  // The module keeps the path of the file that first described it, although /src/x.xml added a
  // topic.
  EXPECT_EQ(FindModule(files, "widgets")->File, "/src/w.xml");
}

// Two files describe the module Widgets, with a missing file and one of another kind between them,
// so the test also shows that neither stops the reading of the files after it.
TEST_F(DescriptionFilesTest, FilesOfOneModuleGatherAndTheFirstTextWins) {
  Add("/src/a.xml", WidgetsFile("<element name=\"A\"/><element name=\"B\"><short>From a.</short>"
                                "</element><element name=\"Skipped\" skip=\"1\"/>"));
  Add("/src/b.xml", WidgetsFile("<element name=\"a\"><short>From b.</short></element>"
                                "<element name=\"B\"><short>Not this.</short></element>"
                                "<element name=\"C\"><short>New.</short></element>"));
  Add("/src/notes.xml", "<?xml version=\"1.0\"?><project/>");
  files = Read({"/src/a.xml", "/src/missing.xml", "/src/notes.xml", "/src/b.xml"});
  const DescriptionModule* module = FindModule(files, "Widgets");
  ASSERT_NE(module, nullptr);
  // Names are kept in lower case in the order they first appear. The "a" and "B" of the second
  // file meet entries that exist already and add none, so only "c" is new.
  EXPECT_EQ(module->Order, (Strings{"a", "b", "skipped", "c"}));
  // The A of the first file has no text, so the text of the second fills it. B has text already
  // and keeps it: the first text wins, not the first element.
  EXPECT_EQ(DumpMarkup(*ElementDescription(files, "Widgets", "A")), "para[text{From b.}]");
  EXPECT_EQ(DumpMarkup(*ElementDescription(files, "Widgets", "B")), "para[text{From a.}]");
  EXPECT_EQ(DumpMarkup(*ElementDescription(files, "Widgets", "C")), "para[text{New.}]");
  ASSERT_NE(FindElement(files, "Widgets", "skipped"), nullptr);
  EXPECT_TRUE(FindElement(files, "Widgets", "skipped")->Skip);
  // The skipped element can be found and carries its flag, yet it has no text, so asking for its
  // description gives null. Code that must honour skip has to look at the element itself.
  EXPECT_EQ(ElementDescription(files, "Widgets", "Skipped"), nullptr);
  // Guards the two index accesses below, which would run past the end if a warning were missing.
  ASSERT_EQ(files.Warnings.size(), 2u);
  // Only the beginning is compared; rfind from position 0 gives 0 just when the text starts with
  // the prefix. The reason that follows it is left open.
  EXPECT_EQ(files.Warnings[0].rfind("/src/missing.xml: cannot be read: ", 0), 0u);
  EXPECT_EQ(files.Warnings[1],
            "/src/notes.xml: is no description file (its root is not fpdoc-descriptions); it is "
            "not read.");
  // The two files counted are a.xml and b.xml. The missing file and the one with another root are
  // not recorded as read.
  EXPECT_EQ(files.FilesRead.size(), 2u);
}

// A name may reach through several levels: TFoo.Run.ACount is a parameter of a method and
// TFoo.TInner.Value a field of a nested record. For overloads one fitting declaration is enough,
// as S belongs only to the second Add. Empty and Classes match nothing either but have no text, so
// they are not reported.
TEST_F(DescriptionFilesTest, ElementsMatchDeclarationsMembersParametersAndValues) {
  Add("/src/w.xml", WidgetsFile("<element name=\"TKind\"><short>k</short></element>"
                                "<element name=\"TKind.kOne\"><short>k</short></element>"
                                "<element name=\"TKind.kNone\"><short>k</short></element>"
                                "<element name=\"TFoo\"><short>k</short></element>"
                                "<element name=\"TFoo.Run\"><short>k</short></element>"
                                "<element name=\"TFoo.Run.ACount\"><short>k</short></element>"
                                "<element name=\"TFoo.Run.Result\"><short>k</short></element>"
                                "<element name=\"TFoo.Gone\"><short>k</short></element>"
                                "<element name=\"TFoo.TInner.Value\"><short>k</short></element>"
                                "<element name=\"Add\"><short>k</short></element>"
                                "<element name=\"Add.S\"><short>k</short></element>"
                                "<element name=\"Add.Result\"><short>k</short></element>"
                                "<element name=\"TProc.Result\"><short>k</short></element>"
                                "<element name=\"TFunc.Result\"><short>k</short></element>"
                                "<element name=\"Missing\"><short>k</short></element>"
                                "<element name=\"Empty\"/>"
                                "<element name=\"Classes\"/>"));
  files = Read({"/src/w.xml"});
  auto unit = UnitFromText(
      "unit Widgets;\ninterface\ntype\n"
      "  TKind = (kOne, kTwo);\n"
      "  TProc = procedure(A: Integer);\n"
      "  TFunc = function: Boolean;\n"
      "  TFoo = class\n"
      "  public type\n"
      "    TInner = record Value: Integer; end;\n"
      "  public\n"
      "    procedure Run(ACount: Integer);\n"
      "  end;\n"
      "function Add(I: Integer): Integer; overload;\n"
      "function Add(const S: string): Integer; overload;\n"
      "implementation\nend.\n");
  // The check compares with the declarations of the unit, so the text has to be parsed first.
  ParseUnit(*unit);
  // Run is a procedure, so its Result names nothing.
  EXPECT_EQ(UnmatchedElements(*FindModule(files, "Widgets"), *unit),
            (Strings{"TKind.kNone", "TFoo.Run.Result", "TFoo.Gone", "TProc.Result", "Missing"}));
  // The warnings go to a list of the caller and not to files.Warnings, which holds those from the
  // reading.
  Strings warnings;
  NoteUnmatchedElements(files, *unit, warnings);
  EXPECT_EQ(warnings, Strings{"/src/w.xml: 5 elements of the module Widgets match no declaration "
                              "of the unit: TKind.kNone, TFoo.Run.Result, TFoo.Gone, "
                              "TProc.Result, Missing."});
}

// Seven elements go one way past the limit: five are named and the other two counted. With five,
// as in the test before, all are named and no "and more" follows.
TEST_F(DescriptionFilesTest, WarningsNameTheFirstFewAndTheModulesWithoutAUnit) {
  std::string elements;
  for (int i = 1; i <= 7; ++i)
    elements += "<element name=\"E" + std::to_string(i) + "\"><short>k</short></element>";
  Add("/src/w.xml", WidgetsFile(elements) + "");
  // Two modules that no unit answers to: Other has an element with text and is reported, while the
  // only element of Bare is empty, so Bare stays unmentioned.
  Add("/src/o.xml", Descriptions("<module name=\"Other\"><element name=\"X\"><short>x</short>"
                                 "</element></module><module name=\"Bare\"><element "
                                 "name=\"Y\"/></module>"));
  files = Read({"/src/w.xml", "/src/o.xml"});
  // The unit declares nothing, so all seven elements are without a match.
  auto unit = UnitFromText("unit Widgets;\ninterface\nimplementation\nend.\n");
  ParseUnit(*unit);
  Strings warnings;
  NoteUnmatchedElements(files, *unit, warnings);
  EXPECT_EQ(warnings, Strings{"/src/w.xml: 7 elements of the module Widgets match no declaration "
                              "of the unit: E1, E2, E3, E4, E5 and 2 more."});
  // A module without text is no news.
  EXPECT_EQ(UnusedModuleWarnings(files, {"WIDGETS"}),
            Strings{"/src/o.xml: the module Other describes no unit of the help (1 element with "
                    "text)."});
}

// Where the description files stand among the comment rules: a classic
// comment comes first, the element of a description file next, the other
// comments after it; skip="1" leaves the declaration out, each name of
// "A, B: T" and each member looks up its own element, and the classic
// settings read no file at all.
TEST_F(DescriptionFilesTest, TheirElementsDescribeAfterTheClassicCommentAndBeforeTheOthers) {
  // The texts say where they come from, so the dump shows which source won. There are elements for
  // both TBox.Draw and a plain Draw: the method must take the first, and "Not the member." must
  // not turn up.
  Add("/src/w.xml",
      WidgetsFile("<short>From the file.</short>"
                  "<element name=\"Classic\"><short>File text of Classic.</short></element>"
                  "<element name=\"Filed\"><short>File text of Filed.</short></element>"
                  "<element name=\"Filed.N\"><short>The count.</short></element>"
                  "<element name=\"Skipped\" skip=\"1\"/>"
                  "<element name=\"B\"><short>Only B.</short></element>"
                  "<element name=\"TBox\"><short>A box.</short></element>"
                  "<element name=\"TBox.Draw\"><short>Draws it.</short></element>"
                  "<element name=\"Draw\"><short>Not the member.</short></element>"));
  const std::string source =
      "unit Widgets;\ninterface\n"
      "procedure Classic;\n{* Classic text. }\n"
      "// Plain text of Filed.\nprocedure Filed(N: Integer);\n"
      "// Plain text of Plain.\nprocedure Plain;\n"
      "// Plain text of Skipped.\nprocedure Skipped;\n"
      "var A, B: Integer;\n"
      "type TBox = class\n  public\n    procedure Draw;\n  end;\n"
      "implementation\nend.\n";
  Add("/src/Widgets.pas", source);
  DescriptionFiles descriptions = Read({"/src/w.xml"});
  // Captures by reference, so it reads with whatever reader and descriptions hold at the time of
  // the call. The second half of the test replaces both and uses the same lambda.
  auto dump = [&](const Settings& settings) {
    TUnitRead read = ReadUnitItems("Widgets.pas", settings, reader, &descriptions);
    std::string out;
    // No unit item means that the unit is not in the help at all, shown as an empty string. This
    // differs from a listed unit without a description, which gives "Widgets: -".
    if (!read.UnitItem) return out;
    std::vector<const TDocItem*> items{read.UnitItem.get()};
    // The list grows while it is walked: children are put at its end, so the items come level by
    // level and Draw follows TBox. An index is needed here, as push_back may move the storage and
    // would invalidate an iterator; item is a copy of the pointer and stays valid. The list owns
    // nothing, the items belong to read.
    for (size_t i = 0; i < items.size(); ++i) {
      const TDocItem* item = items[i];
      out += item->Name + ": " +
             (item->DocParsed ? DumpMarkup(item->Doc)
                              : (item->Description ? item->Description->JoinedText() : "-")) +
             "\n";
      for (const auto& child : item->Children) items.push_back(child.get());
    }
    return out;
  };
  Settings settings;
  settings.SourcePath = "/src/";
  settings.ReadComments = true;
  // DocumentAll is not set, so A, which has neither element nor comment, is missing while B from
  // the same declaration is listed. Skipped is missing in spite of its plain comment. JoinedText
  // ends its line with \r\n and the lambda adds \n, hence the \r\n\n after the classic text.
  EXPECT_EQ(dump(settings),
            "Widgets: para[text{From the file.}]\n"
            "Classic: Classic text.\r\n\n"
            "Filed: para[text{File text of Filed.}] params[param{N}[text{The count.}]]\n"
            "Plain: para[text{Plain text of Plain.}]\n"
            "B: para[text{Only B.}]\n"
            "TBox: para[text{A box.}]\n"
            "Draw: para[text{Draws it.}]\n");
  // Classic settings: no unit comment, no help of the unit.
  settings.ReadComments = false;
  // The descriptions are still passed in but do not count with ReadComments off. The {* comment of
  // Classic alone does not bring the unit into the help either.
  EXPECT_EQ(dump(settings), "");

  // A unit that its module does not describe is in the help when one of its
  // declarations is described, and only then.
  settings.ReadComments = true;
  // Starts again with an empty reader. The descriptions have to be read anew below, because the
  // earlier result still holds the old elements.
  reader = MemorySourceReader();
  Add("/src/w.xml", WidgetsFile("<short/><element name=\"Filed\"><short>Filed.</short></element>"));
  Add("/src/Widgets.pas", source);
  descriptions = Read({"/src/w.xml"});
  // The unit has no text of its own but is listed because of its declarations. Skipped is back
  // with its plain comment, since the new file has no element that leaves it out, and Filed has
  // lost its parameter table along with Filed.N.
  EXPECT_EQ(
      dump(settings),
      "Widgets: -\nClassic: Classic text.\r\n\nFiled: para[text{Filed.}]\n"
      "Plain: para[text{Plain text of Plain.}]\nSkipped: para[text{Plain text of Skipped.}]\n");
  // Replaces the unit under the same path. The element Filed does not match Filed2, as whole names
  // are compared, so no declaration is described and the unit drops out of the help.
  Add("/src/Widgets.pas", "unit Widgets;\ninterface\nprocedure Filed2;\nimplementation\nend.\n");
  EXPECT_EQ(dump(settings), "");
}

}  // namespace
}  // namespace scrivane
