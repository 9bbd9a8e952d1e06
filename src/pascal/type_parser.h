// The structured-type parser: reads one class, object, interface or record
// declaration into a TTypeDecl (name, ancestor, header end, extent) with one
// TMemberDecl per field, method and property. Member insides are skipped.
#pragma once

#include <string>

#include "pascal/source_unit.h"

namespace scrivane {

// Reads name and body from the declaration's StartPos; does nothing when the
// declaration already has members.
void ParseTypeDecl(TTypeDecl& decl);

// The state the body readers share while ParseTypeDecl runs.
struct TTypeReader {
  TSourceUnit& unit;
  TTypeDecl& decl;
  TSourcePos pos;
  MemberVisibility visibility = MemberVisibility::kPublic;
};

void ParseTypeBody(TTypeReader& reader);
// The method keyword (procedure, function, constructor, destructor or
// operator) has just been read.
void ParseMethod(TTypeReader& reader, const std::string& keyword);
// "property" has just been read.
void ParseProperty(TTypeReader& reader);
// `first` is the first field name, just read.
void ParseFields(TTypeReader& reader, const std::string& first);

// Type parameters as written, "<" already read: "<T>", "<TKey, TValue>",
// "<T: class, constructor>": a blank after ",", ":" and ";" and between two
// words, nothing elsewhere.
std::string TypeParamsText(TSourceUnit& unit, TSourcePos& pos);

// After "operator": the operator's name as the help shows it, "operator +",
// "operator :=", "operator and", "operator Implicit".
std::string ReadOperatorName(TSourceUnit& unit, TSourcePos& pos);

}  // namespace scrivane
