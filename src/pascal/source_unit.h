// The unit model: one Pascal unit while it is read. It holds the raw lines,
// the cache of cleaned lines, the positions the parsers record, and the
// interface declarations (plain ones and structured types with members).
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

// Where a line of a unit's text comes from: a file of TSourceUnit::LineFiles
// and the 0-based line there.
struct TLineOrigin {
  int File = 0;
  int Line = 0;
};

struct TSourceUnit {
  std::string Name;
  std::string FileName;
  TTextList Lines;
  // Once include files are read in place: for each line of Lines, the file
  // and line it comes from, with the files (the unit's own first, then each
  // include file by its path as found, once). Both stay empty while every
  // line is the unit's own, line for line.
  std::vector<TLineOrigin> LineOrigins;
  std::vector<std::string> LineFiles;
  TTextList CleanLines;
  TSourcePos ImplementationPos{0, -1};
  TSourcePos LastTokenPos;
  std::vector<TDeclaration> Declarations;
  TTextList Uses;
  // How deeply scans of nested type sections are running inside one another;
  // the skippers bound it so that hostile input cannot exhaust the stack.
  int ScanDepth = 0;
  // When set, the line cleaner records here where each brace or
  // parenthesis comment of a line it cleans begins (compiler directives
  // are found so).
  std::vector<TSourcePos>* CommentStarts = nullptr;

  int DeclarationCount() const { return static_cast<int>(Declarations.size()); }
  // None for an index out of range.
  const TDeclaration* DeclarationAt(int index) const;
};

// Empties Lines (with their origins), CleanLines, Uses and Declarations and clears
// ImplementationPos; Name and FileName stay.
void ResetSource(TSourceUnit& unit);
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
