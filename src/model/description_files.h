// Description files: the XML files whose root is "fpdoc-descriptions", read
// once per run, before the units, into descriptions of units and their
// declarations. A module describes the unit of its name, an element the
// declaration of its qualified name ("TFoo", "TFoo.Bar", "Routine"), letter
// case aside, every overload at once; the elements one level below a routine
// or an enumerated type ("Routine.Param", "Routine.Result", "TEnum.Value")
// give its parameters, its result or its values. The value is only looked
// up while the units are read, so the threads that read them share it.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "markup/markup.h"
#include "support/calendar_time.h"
#include "support/source_reader.h"

namespace scrivane {

struct TSourceUnit;

struct DescriptionElement {
  std::string Name;  // as written: "TFoo.Bar"
  // The first paragraph (short), the rest (descr, notes, version, the
  // examples as code samples), a "Raises" block (errors) and a "See also"
  // line (seealso), with the text a link= names in place of its own. Empty
  // when the element has no text: it counts as absent.
  Markup Doc;
  bool Skip = false;  // skip="1": the declaration is to be left out
};

struct DescriptionModule {
  std::string Name;  // as the first file that has it writes it
  std::string File;  // that file
  // The unit's description, as an element's, and the module's topics after
  // it as sample pages (kSample nodes).
  Markup Doc;
  // By lower-case qualified name; Order holds the keys in the order of the
  // files, Children the keys one level below each key, in that order.
  std::unordered_map<std::string, DescriptionElement> Elements;
  std::vector<std::string> Order;
  std::unordered_map<std::string, std::vector<std::string>> Children;
};

struct DescriptionFiles {
  std::map<std::string, DescriptionModule> Modules;  // by lower-case name
  // Every file read (description files and example files) with the time of
  // the bytes read, which the configuration records so that a change starts
  // the next run.
  std::map<std::string, TCalendarTime> FilesRead;
  // What reading has to tell: files that cannot be read or are no
  // description files, examples left out, links to elements of no file read.
  std::vector<std::string> Warnings;
  // The elements read as their text because they mean nothing here ("<img>").
  std::set<std::string> UnknownTags;
};

// How many bytes of a candidate file tell whether it is a description file.
inline constexpr size_t kDescriptionHeadBytes = 512;

// The XML text begins with a root element named fpdoc-descriptions (after a
// UTF-8 byte-order mark, blanks, the XML declaration, comments and a
// document type); false when `head` ends before the root does.
bool StartsDescriptionFile(std::string_view head);

// Reads the files (full paths, in order; a module of several files gathers
// their elements, the first text of an element winning) through the
// reader. An example file is read relative to its description file, with
// ".pp" added to a name without extension, when it lies in the source folder
// or in the folder of its description file.
DescriptionFiles ReadDescriptionFiles(const std::vector<std::string>& files,
                                      const SourceReader& reader, const std::string& source_folder);

// The module of the unit, or none.
const DescriptionModule* FindModule(const DescriptionFiles& files, std::string_view unit);
// The element of a declaration of the unit, or none (also when it has no
// text, which Doc then says).
const DescriptionElement* FindElement(const DescriptionFiles& files, std::string_view unit,
                                      std::string_view qualified_name);
// The description of the unit, or of a declaration, when one with text is
// there.
const Markup* ModuleDescription(const DescriptionFiles& files, std::string_view unit);
const Markup* ElementDescription(const DescriptionFiles& files, std::string_view unit,
                                 std::string_view qualified_name);

// Which elements below a declaration's own belong to its description.
enum class Subelements : unsigned char {
  kNone,        // only its own element (a class's members are items of their own)
  kParameters,  // a routine: a parameters table, and "Result" as a "Returns" block
  kValues,      // an enumerated type: a table of its values
};

// The description of a declaration as its item takes it: its element's text
// with the table of the elements below it (and the result) before the
// "Raises" and "See also" blocks; empty when none of them has text. A table
// row of one paragraph holds the paragraph's text.
Markup DescribeDeclaration(const DescriptionFiles& files, std::string_view unit,
                           std::string_view qualified_name, Subelements subelements);

// The elements with text of the unit's module that name nothing the parsed
// unit declares, as written, in the order of the files: not a declaration,
// a member, a routine's parameter or "Result", or a value of an
// enumerated type.
std::vector<std::string> UnmatchedElements(const DescriptionModule& module, TSourceUnit& unit);
// Adds the one warning of the parsed unit's module about its elements that
// match nothing (how many, the first few names), when there are such.
void NoteUnmatchedElements(const DescriptionFiles& files, TSourceUnit& unit,
                           std::vector<std::string>& warnings);
// One warning for each module with text that describes none of the units
// read (their names, any letter case).
std::vector<std::string> UnusedModuleWarnings(const DescriptionFiles& files,
                                              const std::vector<std::string>& unit_names);

}  // namespace scrivane
