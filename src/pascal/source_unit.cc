/*
 * Loads a Pascal unit's text into the unit model and creates the declarations that the parsers
 * fill in. Loading empties the model, reads and decodes the bytes, then splits them into lines.
 * Declarations keep plain pointers to their unit, which must outlive them.
 */
#include "pascal/source_unit.h"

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
  // A negative index must be caught before the cast, which would turn it into a huge one.
  if (index < 0 || index >= MemberCount()) return nullptr;
  return Members[static_cast<size_t>(index)].get();
}

const TDeclaration* TSourceUnit::DeclarationAt(int index) const {
  if (index < 0 || index >= DeclarationCount()) return nullptr;
  // Points into the vector itself, so adding declarations may invalidate it; MemberAt's pointer
  // survives growth.
  return &Declarations[static_cast<size_t>(index)];
}

void ResetSource(TSourceUnit& unit) {
  unit.Lines.RemoveAll();
  unit.LineOrigins.clear();
  unit.LineFiles.clear();
  unit.CleanLines.RemoveAll();
  unit.Uses.RemoveAll();
  // Released from the last to the first, as every owner here does.
  while (!unit.Declarations.empty()) unit.Declarations.pop_back();
  unit.ImplementationPos.Line = -1;
}

bool LoadUnitFile(TSourceUnit& unit, const SourceReader& reader, const std::string& path,
                  platform::FileRead* read) {
  if (path == unit.FileName) return true;
  ResetSource(unit);
  unit.FileName = path;
  if (unit.Lines.Count() != 0 || unit.FileName.empty()) return false;
  std::string bytes;
  if (!reader.Read(unit.FileName, bytes, read)) return false;
  // Decoding comes before the split, since line breaks in UTF-16 are two bytes wide.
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
  // ParseTypeDecl reads from StartPos and does nothing without a Unit, so both are set first.
  decl->StartPos = start;
  ParseTypeDecl(*decl);
  return decl;
}

}  // namespace scrivane
