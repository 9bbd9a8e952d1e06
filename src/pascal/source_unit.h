// The unit model: one Pascal unit while it is read. It holds the raw lines
// (with the file and line each comes from once include files are read in
// place), the cache of cleaned lines, the positions the parsers record, the
// interface declarations (plain ones and structured types with members) and
// what the reader tells about the text.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/source_reader.h"
#include "support/text_list.h"

namespace scrivane {

// The extensions of unit files, letter case aside: ".pas" and ".pp".
bool IsUnitFileExtension(std::string_view ext);
// The names IsUnitFileExtension takes, as messages show them.
inline constexpr std::string_view kUnitFilePatterns = "*.pas, *.pp";

struct TSourcePos {
  int Col = 0;   // 0-based character index within the line
  int Line = 0;  // 0-based line index; -1 means no position
};

// -1 when a lies before b, 1 when after, 0 when equal (lines first).
int ComparePos(const TSourcePos& a, const TSourcePos& b);

struct TSourceUnit;
struct TTypeDecl;

// Where a line of the text comes from: an index into the unit's
// OriginFiles and the 0-based line of that file.
struct TLineOrigin {
  int File = 0;
  int Line = 0;
};

// Kinds of TMemberDecl.
enum class DeclKind : unsigned char {
  kVariable = 0,  // unit-level variable, or a field inside a type
  kRoutine = 1,   // routine, or a method inside a type
  kProperty = 2,  // inside a type only
  kType = 3,      // unit-level type other than class/object/interface/record
  kConstant = 4,
  kThreadvar = 5,
};

enum class MemberVisibility : unsigned char { kPrivate = 0, kProtected = 1, kPublic = 2 };

struct TMemberDecl {
  static constexpr bool IsSimple = true;
  TTypeDecl* Owner = nullptr;  // none at unit level
  TSourceUnit* Unit = nullptr;
  std::string Name;
  DeclKind Kind = DeclKind::kVariable;
  MemberVisibility Visibility = MemberVisibility::kPrivate;
  TSourcePos StartPos;
  TSourcePos EndPos;
  // Constants of a resourcestring section: that keyword as written.
  std::string Keyword;
  // Generic types: the type parameters as written ("<T1, T2>").
  std::string TypeParams;
};

// One entry of a unit's declaration list: exactly one of the two is set.
struct TDeclaration {
  std::unique_ptr<TMemberDecl> simple;
  std::unique_ptr<TTypeDecl> type;
  bool IsSimple() const { return simple != nullptr; }
};

struct TTypeDecl {
  static constexpr bool IsSimple = false;
  TSourceUnit* Unit = nullptr;
  std::vector<std::unique_ptr<TMemberDecl>> Members;
  std::string Name;
  std::string Ancestor;
  TSourcePos StartPos;
  TSourcePos EndPos;
  TSourcePos HeaderEnd;
  // Newer Pascal: the type parameters of a generic type as written
  // ("<T>", "<TKey, TValue>"); a class, record or type helper; a record; a
  // body with visibility sections, methods, properties, nested sections or
  // types (which makes a record one that reads like a class); and the types
  // declared in the body's type sections, in source order (the unit parser
  // moves them into the unit's declarations after this one, under
  // qualified names).
  std::string TypeParams;
  bool IsHelper = false;
  bool IsRecord = false;
  bool HasClassFeatures = false;
  std::vector<TDeclaration> Nested;
  // Where the body's first newer word stands (strict, type, var, const,
  // class var, threadvar or an attribute); line -1 when none does. The
  // header text ends there at the latest.
  TSourcePos NewerBodyPos{0, -1};

  int MemberCount() const { return static_cast<int>(Members.size()); }
  // None for an index out of range.
  TMemberDecl* MemberAt(int index) const;
};

// A section of the interface as the unit parser read it: its keyword in
// lower case, where the keyword stands, and where the token that ended the
// section stands (line -1 while the section is read).
struct TSectionSpan {
  std::string Keyword;
  TSourcePos Start;
  TSourcePos End{0, -1};
};

// A branch after the first of a conditional group whose branches are all
// read: where the group's first branch begins and where this one does (each
// just after its directive).
struct TLaterBranch {
  TSourcePos Group;
  TSourcePos Branch;
};

struct TSourceUnit {
  std::string Name;
  std::string FileName;
  TTextList Lines;
  TTextList CleanLines;
  TSourcePos ImplementationPos{0, -1};
  TSourcePos LastTokenPos;
  std::vector<TDeclaration> Declarations;
  TTextList Uses;
  // How deeply scans of nested type sections are running inside one another;
  // the skippers bound it so that hostile input cannot exhaust the stack.
  int ScanDepth = 0;
  // How deeply the declarations being read lie inside one another (types in
  // the bodies of types, variant parts in variant parts). Past the bound
  // (EnterNesting) the reading stops: StopPos records where (line -1 while
  // it goes on), and from there on the unit holds no more text to read.
  int NestingDepth = 0;
  TSourcePos StopPos{0, -1};
  // The files the lines come from, the unit's own first, and the origin of
  // each line; both empty while every line is the unit file's own.
  std::vector<std::string> OriginFiles;
  std::vector<TLineOrigin> LineOrigins;
  // The later branches of the groups read whole, in text order (see
  // ReadSplitConditionals), and the sections the unit parser read: a branch
  // that continues the section its group began in, after another branch
  // left it, is read in that section.
  std::vector<TLaterBranch> LaterBranches;
  std::vector<TSectionSpan> Sections;
  // What the reader tells about the unit, in the order it read the text:
  // text it did not expect and read past, a nesting it did not follow.
  std::vector<std::string> Warnings;
  // When set, the line cleaner records here where each brace or
  // parenthesis comment of a line it cleans begins (compiler directives
  // are found so).
  std::vector<TSourcePos>* CommentStarts = nullptr;

  int DeclarationCount() const { return static_cast<int>(Declarations.size()); }
  // None for an index out of range.
  const TDeclaration* DeclarationAt(int index) const;
};

// Empties Lines, CleanLines, Uses, Declarations, the line origins, the
// branches, sections and warnings and clears ImplementationPos and StopPos;
// Name and FileName stay.
void ResetSource(TSourceUnit& unit);

// "Unit Name (file, line n)": the unit and the place of a line as the user
// finds it, in the include file that holds the line when it comes from one.
std::string UnitPlace(const TSourceUnit& unit, int line);
// "line n" of another line as the user finds it, after a warning about the
// line `from`; "line n of file" when the two lie in different files.
std::string LinePlace(const TSourceUnit& unit, int line, int from);
// Appends "<UnitPlace>: <what>" to the unit's warnings.
void AddReaderWarning(TSourceUnit& unit, int line, const std::string& what);

// How deeply declarations may lie inside one another. Real code nests two
// or three levels; the bound keeps the reader's recursion far from the end
// of any thread's stack.
inline constexpr int kMaxNestingDepth = 32;

// One more level of nested declarations while it lives. Past the bound it
// is no level (Entered() is false): the reading of the unit stops at `at`,
// with a warning, and the unit is documented up to there.
class NestingLevel {
 public:
  NestingLevel(TSourceUnit& unit, const TSourcePos& at);
  ~NestingLevel();
  NestingLevel(const NestingLevel&) = delete;
  NestingLevel& operator=(const NestingLevel&) = delete;
  bool Entered() const { return entered_; }

 private:
  TSourceUnit& unit_;
  bool entered_;
};
// Loads the file through the reader unless the same path is loaded already;
// a file that cannot be read (missing, or no regular file) leaves the unit
// empty and gives false. `read`, when given, gets the time of the text read
// or the reason. A byte-order mark is dropped and UTF-16 becomes UTF-8
// (DecodeSourceText).
bool LoadUnitFile(TSourceUnit& unit, const SourceReader& reader, const std::string& path,
                  platform::FileRead* read = nullptr);

std::unique_ptr<TMemberDecl> NewSimpleDecl(TTypeDecl* owner, TSourceUnit* unit);
// Creates the declaration and parses it at once from the given position.
std::unique_ptr<TTypeDecl> NewTypeDecl(TSourceUnit* unit, TSourcePos start);

}  // namespace scrivane
