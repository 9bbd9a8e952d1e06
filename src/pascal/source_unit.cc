#include "pascal/source_unit.h"

#include <utility>

#include "pascal/source_text.h"
#include "pascal/type_parser.h"
#include "support/platform.h"
#include "support/text.h"

namespace scrivane {

bool IsUnitFileExtension(std::string_view ext) {
  return SameTextAscii(ext, ".pas") || SameTextAscii(ext, ".pp");
}

int ComparePos(const TSourcePos& a, const TSourcePos& b) {
  if (a.Line != b.Line) return a.Line < b.Line ? -1 : 1;
  if (a.Col != b.Col) return a.Col < b.Col ? -1 : 1;
  return 0;
}

TMemberDecl* TTypeDecl::MemberAt(int index) const {
  if (index < 0 || index >= MemberCount()) return nullptr;
  return Members[static_cast<size_t>(index)].get();
}

const TDeclaration* TSourceUnit::DeclarationAt(int index) const {
  if (index < 0 || index >= DeclarationCount()) return nullptr;
  return &Declarations[static_cast<size_t>(index)];
}

void ResetSource(TSourceUnit& unit) {
  unit.Lines.RemoveAll();
  unit.CleanLines.RemoveAll();
  unit.Uses.RemoveAll();
  // Released from the last to the first, as every owner here does.
  while (!unit.Declarations.empty()) unit.Declarations.pop_back();
  unit.ImplementationPos.Line = -1;
  unit.StopPos.Line = -1;
  unit.OriginFiles.clear();
  unit.LineOrigins.clear();
  unit.Warnings.clear();
  unit.LaterBranches.clear();
  unit.Sections.clear();
}

namespace {

// The file and the 0-based line of that file a line of the text comes from.
std::pair<std::string, int> OriginOf(const TSourceUnit& unit, int line) {
  if (line >= 0 && static_cast<size_t>(line) < unit.LineOrigins.size()) {
    const TLineOrigin& origin = unit.LineOrigins[static_cast<size_t>(line)];
    if (origin.File >= 0 && static_cast<size_t>(origin.File) < unit.OriginFiles.size())
      return {unit.OriginFiles[static_cast<size_t>(origin.File)], origin.Line};
  }
  return {unit.FileName, line};
}

}  // namespace

std::string UnitPlace(const TSourceUnit& unit, int line) {
  auto [file, file_line] = OriginOf(unit, line);
  return "Unit " + unit.Name + " (" + file + ", line " + IntToText(file_line + 1) + ")";
}

std::string LinePlace(const TSourceUnit& unit, int line, int from) {
  auto [file, file_line] = OriginOf(unit, line);
  std::string place = "line " + IntToText(file_line + 1);
  return file == OriginOf(unit, from).first ? place : place + " of " + file;
}

void AddReaderWarning(TSourceUnit& unit, int line, const std::string& what) {
  unit.Warnings.push_back(UnitPlace(unit, line) + ": " + what);
}

NestingLevel::NestingLevel(TSourceUnit& unit, const TSourcePos& at)
    : unit_(unit), entered_(unit.NestingDepth < kMaxNestingDepth) {
  if (entered_) {
    ++unit_.NestingDepth;
    return;
  }
  if (unit_.StopPos.Line != -1) return;
  unit_.StopPos = at;
  AddReaderWarning(unit_, at.Line,
                   "declarations nest more than " + IntToText(kMaxNestingDepth) +
                       " deep here; the unit is documented up to this line");
}

NestingLevel::~NestingLevel() {
  if (entered_) --unit_.NestingDepth;
}

bool LoadUnitFile(TSourceUnit& unit, const SourceReader& reader, const std::string& path,
                  platform::FileRead* read) {
  if (path == unit.FileName) return true;
  ResetSource(unit);
  unit.FileName = path;
  if (unit.Lines.Count() != 0 || unit.FileName.empty()) return false;
  std::string bytes;
  if (!reader.Read(unit.FileName, bytes, read)) return false;
  DecodeSourceText(bytes);
  ResetSource(unit);
  unit.Lines.AssignText(bytes, false);
  return true;
}

std::unique_ptr<TMemberDecl> NewSimpleDecl(TTypeDecl* owner, TSourceUnit* unit) {
  auto decl = std::make_unique<TMemberDecl>();
  decl->Owner = owner;
  decl->Unit = unit;
  return decl;
}

std::unique_ptr<TTypeDecl> NewTypeDecl(TSourceUnit* unit, TSourcePos start) {
  auto decl = std::make_unique<TTypeDecl>();
  decl->Unit = unit;
  decl->StartPos = start;
  ParseTypeDecl(*decl);
  return decl;
}

}  // namespace scrivane
