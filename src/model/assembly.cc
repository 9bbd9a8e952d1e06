#include "model/assembly.h"

#include <memory>
#include <utility>
#include <vector>

#include "model/comment_rule.h"
#include "model/decl_text.h"
#include "model/describe.h"
#include "model/members.h"
#include "model/source_place.h"
#include "pascal/conditionals.h"
#include "pascal/includes.h"
#include "pascal/tokenizer.h"
#include "pascal/unit_parser.h"
#include "support/files.h"
#include "support/text.h"

namespace scrivane {

namespace {

ItemKind UnitItemKind(DeclKind decl_kind) {
  switch (decl_kind) {
    case DeclKind::kVariable:
      return ItemKind::kVar;
    case DeclKind::kRoutine:
      return ItemKind::kRoutine;
    case DeclKind::kType:
      return ItemKind::kType;
    case DeclKind::kConstant:
      return ItemKind::kConst;
    case DeclKind::kThreadvar:
      return ItemKind::kThreadvar;
    case DeclKind::kProperty:
      return ItemKind::kProperty;  // a property declared at unit level
  }
  return ItemKind::kNone;
}

// A nested declaration is named TOuter.TInner; its text names it so too.
// A text that begins with the whole name (a name that holds a "." of its
// own, "'a.b'") names it so already.
std::string QualifiedText(const std::string& name, const std::string& text) {
  size_t dot = name.rfind('.');
  if (dot == std::string::npos || text.compare(0, name.size(), name) == 0) return text;
  std::string scope = name.substr(0, dot + 1);
  if (text.compare(0, 8, "generic ") == 0) return "generic " + scope + text.substr(8);
  return scope + text;
}

// The header text of a class or record: up to its first member, or the whole
// declaration when it has none, and no further than the body's first newer
// word (a nested section, "strict", an attribute).
std::string TypeHeaderText(TSourceUnit& unit, const TTypeDecl& t) {
  TSourcePos to = t.Members.empty() ? t.EndPos : t.Members.front()->StartPos;
  if (t.NewerBodyPos.Line != -1 && ComparePos(t.NewerBodyPos, to) < 0) to = t.NewerBodyPos;
  return QualifiedText(t.Name, DeclarationText(unit, t.StartPos, to, DeclText::kType));
}

// A class, object or interface, a helper, or a record that reads like a
// class (with methods, properties, visibility or nested sections).
bool DocumentedAsClass(const TTypeDecl& t, const std::string& header) {
  if (t.IsHelper || (t.IsRecord && t.HasClassFeatures)) return true;
  std::string lower = LowerText(header);
  return TextPos(lower, "class") != -1 || TextPos(lower, "object") != -1 ||
         TextPos(lower, "interface") != -1;
}

// The comment after the type's "end" is its tasks.
void AddTasks(UnitDescriber& d, TDocItem* item, const TTypeDecl& t) {
  CommentFrom(d.unit, t.EndPos.Line + 1, DeclShape::kPlain, d.special, item->Tasks, nullptr,
              d.read_comments);
}

// The names after the first of a variable declaration that lists several
// ("A, B, C: Integer"): B and C.
std::vector<std::string> MoreNames(TSourceUnit& unit, const TMemberDecl& decl) {
  std::vector<std::string> names;
  if (decl.Kind != DeclKind::kVariable && decl.Kind != DeclKind::kThreadvar) return names;
  TSourcePos pos = decl.StartPos;
  if (!SameTextAscii(NextToken(unit, pos), decl.Name)) return names;
  while (NextToken(unit, pos) == ",") {
    std::string name = NextToken(unit, pos);
    if (name.empty() || name == ":") break;
    names.push_back(name);
  }
  return names;
}

bool HasValuesTable(const Markup& doc) {
  for (const MarkupNode& node : doc)
    if (node.Kind == MarkupKind::kParams && node.MacroName == 'v') return true;
  return false;
}

// A type declaration of an enumerated type: "TKind = (kOne, kTwo);".
bool IsEnumeration(const std::string& text) {
  size_t equals = text.find('=');
  if (equals == std::string::npos) return false;
  size_t open = text.find_first_not_of(" \t", equals + 1);
  return open != std::string::npos && text[open] == '(';
}

void AddSimpleItem(UnitDescriber& d, TDocItem* unit_item, const TMemberDecl& decl) {
  ItemKind kind = UnitItemKind(decl.Kind);
  if (kind == ItemKind::kNone) return;
  DeclShape shape = decl.Kind == DeclKind::kRoutine ? DeclShape::kRoutine : DeclShape::kPlain;
  std::string text = QualifiedText(decl.Name, DeclarationText(d.unit, decl));
  DescribedAs as;
  if (decl.Kind == DeclKind::kRoutine) as.subelements = Subelements::kParameters;
  if (decl.Kind == DeclKind::kType && IsEnumeration(text)) as.subelements = Subelements::kValues;
  Found found = Describe(d, decl.Name, decl.StartPos, decl.EndPos, shape, -1, as);
  // A description file's table of the values comes before their comments.
  if (as.subelements == Subelements::kValues && !HasValuesTable(found.doc))
    found.extra = ValuesFromComments(d, decl.StartPos, decl.EndPos);
  // Beyond the classic rules every name of "A, B: Integer" is an item, with
  // the same text.
  std::vector<std::string> others;
  std::vector<Found> others_found;
  if (d.read_comments || d.document_all) others = MoreNames(d.unit, decl);
  for (size_t i = 0; i < others.size(); ++i) {
    // Each name has an element of its own in the description files.
    Found copy = FileFound(d, others[i], as.subelements);
    if (copy.from == Found::From::kFile || copy.skip || found.from == Found::From::kFile) {
      others_found.push_back(std::move(copy));
      continue;
    }
    copy.from = found.from;
    copy.bang = found.bang;
    if (found.lines) copy.lines = std::make_unique<TTextList>(*found.lines);
    others_found.push_back(std::move(copy));
  }
  TDocItem* item = AddDescribed(d, unit_item, kind, decl.Name, std::move(found), text);
  if (item) {
    item->Keyword = decl.Keyword;
    item->TypeParams = decl.TypeParams;
    PlaceDeclaration(item, d.unit, d.places, d.conditions, decl.StartPos, decl.EndPos);
  }
  for (size_t i = 0; i < others.size(); ++i) {
    TDocItem* more = AddDescribed(d, unit_item, kind, others[i], std::move(others_found[i]), text);
    if (!more) continue;
    more->Keyword = decl.Keyword;
    PlaceDeclaration(more, d.unit, d.places, d.conditions, decl.StartPos, decl.EndPos);
  }
}

// The description of a class or record: the classic comment after its
// header, or what the other rules give the type.
Found TypeDescription(UnitDescriber& d, const TTypeDecl& t) {
  return Describe(d, t.Name, t.StartPos, t.HeaderEnd, DeclShape::kPlain, t.HeaderEnd.Line + 1);
}

// The member table of a record: one row per line of its members' code, with
// the text after a "//" on the line and the documentation comment that
// begins on the line after it.
void AddRecordRows(UnitDescriber& d, TDocItem* item, const TTypeDecl& t) {
  if (t.Members.empty()) return;
  TTextList raw;
  TTextList code;
  for (int line = t.Members.front()->StartPos.Line; line < t.EndPos.Line; ++line) {
    raw.Append(d.unit.Lines.ItemText(line));
    code.Append(CleanLine(d.unit, line));
  }
  for (int j = 0; j < code.Count(); ++j) {
    TRecordRow row;
    row.Line = t.Members.front()->StartPos.Line + j;
    row.Code = TrimText(code.ItemText(j));
    if (row.Code.empty()) continue;
    std::string w = TrimText(raw.ItemText(j));
    int slashes = TextPos(w, "//");
    row.HasNote = w != row.Code && slashes > 0;
    if (row.HasNote) row.Note = TrimText(TextFrom(w, slashes + 2));
    if (j < raw.Count() - 1)
      row.HasComment = CommentAtLine(raw, j + 1, d.special, row.Comment, d.read_comments);
    item->Rows.push_back(std::move(row));
  }
}

// The fields of each row of the member table, and the description of the
// first one where no classic comment follows the row.
void NameRowFields(UnitDescriber& d, TDocItem* item, const TTypeDecl& t) {
  for (TRecordRow& row : item->Rows) {
    for (const auto& member : t.Members) {
      if (member->Kind != DeclKind::kVariable) continue;
      if (FirstTokenAt(d.unit, member->StartPos).Line != row.Line) continue;
      row.Fields.push_back(member->Name);
      if (row.HasComment || row.HasNote || row.FieldDoc) continue;
      for (const auto& child : item->Children)
        if (child->Name == member->Name && child->DocParsed && !child->Doc.empty())
          row.FieldDoc = std::make_unique<Markup>(CloneMarkup(child->Doc));
    }
  }
}

void AddRecordItem(UnitDescriber& d, TDocItem* unit_item, const TTypeDecl& t) {
  if (t.HasClassFeatures || t.IsHelper) return;  // documented as a class
  Found found = TypeDescription(d, t);
  if (found.from == Found::From::kNone && !d.document_all) return;
  // The member table shows the lines of a record whose header ends its
  // first line; a record without members on one line ("X = record end;") is
  // a whole declaration as well. Beyond the classic rules, any record is an
  // item.
  bool table = SameTextAscii(TextTail(CleanLine(d.unit, t.StartPos.Line), 6), "record");
  const bool one_line = t.IsRecord && t.Members.empty() && t.EndPos.Line == t.StartPos.Line;
  if (!table && !one_line && (!t.IsRecord || (!d.read_comments && !d.document_all))) return;
  TDocItem* item = AddDescribed(d, unit_item, ItemKind::kRecord, t.Name, std::move(found),
                                TypeHeaderText(d.unit, t));
  if (!item) return;
  item->TypeParams = t.TypeParams;
  PlaceDeclaration(item, d.unit, d.places, d.conditions, t.StartPos, t.EndPos);
  if (table) AddRecordRows(d, item, t);
  ExtractMembers(item, t, d);
  if (d.read_comments || d.document_all) NameRowFields(d, item, t);
  // After a record of one line, the comment that follows is its description.
  if (!one_line) AddTasks(d, item, t);
}

void AddClassItem(UnitDescriber& d, TDocItem* unit_item, const TTypeDecl& t) {
  std::string header = TypeHeaderText(d.unit, t);
  if (!DocumentedAsClass(t, header)) return;
  Found found = TypeDescription(d, t);
  bool bang = found.bang;
  TDocItem* item = AddDescribed(d, unit_item, ItemKind::kClass, t.Name, std::move(found), header);
  if (!item) return;
  item->Bang = bang;
  PlaceDeclaration(item, d.unit, d.places, d.conditions, t.StartPos, t.EndPos);
  item->Ancestor = t.Ancestor;
  item->TypeParams = t.TypeParams;
  ExtractMembers(item, t, d);
  AddTasks(d, item, t);
}

// Loads the file of a file-list entry and notes what was seen: the time of
// the text read, which the configuration save records, or that the file
// could not be read, which is told (and which leaves it out of the record,
// so the next start tries again).
bool ReadListedUnit(TSourceUnit& unit, const SourceReader& reader, const std::string& source_path,
                    const std::string& relative_path, TUnitRead& read) {
  const std::string path = source_path + relative_path;
  platform::FileRead file;
  bool loaded = LoadUnitFile(unit, reader, path, &file);
  read.Source = TSourceRead{loaded, file.last_write};
  if (!loaded)
    read.Warnings.push_back("Cannot read the unit " + path + ": " + file.error +
                            "; it is left out.");
  return loaded;
}

// Reads the unit header; false unless the file is the unit its name says.
// `after_header` receives the line after the header's ";".
bool ReadHeader(TSourceUnit& unit, const std::string& relative_path, const std::string& ext,
                int& after_header) {
  TSourcePos pos;
  if (!SameTextAscii(NextToken(unit, pos), "unit")) return false;
  std::string name = ReadUnitName(unit, pos);
  if (!IsUnitFileExtension(ext) || !SameTextAscii(FileNamePart(relative_path), name + ext))
    return false;
  ReadHeaderEnd(unit, pos);
  after_header = pos.Line + 1;
  return true;
}

// Reads the unit's include files in place (looked for in the source folder,
// then in the include folders) and notes which were read, which could not
// be.
void ReadIncludes(TSourceUnit& unit, const SourceReader& reader, const Settings& settings,
                  TUnitRead& read) {
  std::vector<std::string> folders{settings.SourcePath};
  folders.insert(folders.end(), settings.IncludeFolders.begin(), settings.IncludeFolders.end());
  TIncludeResult included = ExpandIncludes(unit, reader, folders);
  for (std::string& warning : included.Warnings) read.Warnings.push_back(std::move(warning));
  read.MissingIncludes = std::move(included.Missing);
  for (const TIncludedFile& file : included.Files) read.IncludedFiles.emplace(file.Path, file.Time);
}

// Where the unit's "interface" keyword stands; the end of its text when it
// has none.
TSourcePos InterfacePos(TSourceUnit& unit, TSourcePos from) {
  TSourcePos pos = from;
  for (std::string t = NextToken(unit, pos); !t.empty(); t = NextToken(unit, pos))
    if (SameTextAscii(t, "interface")) return unit.LastTokenPos;
  return TSourcePos{0, unit.Lines.Count()};
}

// The unit's description: the classic comment after the header; beyond the
// classic rules also the first comment between the header and "interface",
// or else the comments right before "unit" (a licence never).
Found UnitDescription(UnitDescriber& d, int after_header) {
  Found found;
  found.lines = std::make_unique<TTextList>();
  if (CommentFrom(d.unit, after_header, DeclShape::kPlain, d.special, *found.lines, &found.bang,
                  d.read_comments)) {
    found.from = Found::From::kClassic;
    return found;
  }
  found = ModuleFound(d);
  if (found.from != Found::From::kNone || !d.comments) return found;
  TSourcePos unit_word = FirstTokenAt(d.unit, TSourcePos{0, 0});
  TSourcePos header_end{0, after_header};
  TTextList text = CommentsBetween(*d.comments, header_end, InterfacePos(d.unit, header_end));
  if (text.Count() == 0) text = CommentsBefore(d.unit, *d.comments, unit_word, d.unit.Name);
  if (text.Count() == 0) return found;
  found.lines = std::make_unique<TTextList>(std::move(text));
  found.from = Found::From::kPlain;
  return found;
}

}  // namespace

void ReadUnitItemsOf(TSourceUnit& unit, const std::string& relative_path, const Settings& settings,
                     const SourceReader& reader, TUnitRead& read,
                     const DescriptionFiles* descriptions) {
  std::string ext = LowerText(FileExtPart(relative_path));
  int after_header = 0;
  if (!ReadHeader(unit, relative_path, ext, after_header)) return;
  ReadIncludes(unit, reader, settings, read);
  // The conditions of declarations, which only the modern pages show (the
  // scan costs a reading of the interface), come before the split groups
  // are read by one branch each, which blanks the others in the cleaned
  // lines.
  TConditions conditions;
  if (settings.Theme == PageTheme::kModern) conditions = ConditionsOfInterface(unit);
  ReadSplitConditionals(unit);
  // An include before the header's end moves it.
  if (!ReadHeader(unit, relative_path, ext, after_header)) return;
  bool classic = !settings.ReadComments && !settings.DocumentAll;
  // The classic rules document a unit only when its comment follows the
  // header: the rest need not be parsed otherwise.
  if (classic) {
    TTextList probe;
    if (!CommentFrom(unit, after_header, DeclShape::kPlain, settings.SpecialChar, probe)) return;
  }

  ParseUnit(unit);
  for (std::string& warning : unit.Warnings) read.Warnings.push_back(std::move(warning));
  if (descriptions != nullptr) NoteUnmatchedElements(*descriptions, unit, read.Warnings);
  UnitDescriber d =
      NewDescriber(unit, settings, &read.TopicAnchors, &read.UnknownTags, descriptions);
  d.places = PlacesOf(unit);
  d.conditions = &conditions;
  Found found = UnitDescription(d, after_header);
  bool bang = found.bang;
  // Beyond the classic rules a unit without a description of its own is in
  // the help when one of its declarations is described.
  bool undescribed = found.from == Found::From::kNone && !d.document_all;
  TDocItem* unit_item = undescribed
                            ? NewDocItem(nullptr, ItemKind::kUnit, unit.Name, nullptr,
                                         "unit " + unit.Name, &read.UnitItem)
                            : AddDescribed(d, nullptr, ItemKind::kUnit, unit.Name, std::move(found),
                                           "unit " + unit.Name, &read.UnitItem);
  if (!unit_item) return;
  unit_item->Bang = bang;
  unit_item->Uses = unit.Uses;
  unit_item->FileExt = ext;
  PlaceDeclaration(unit_item, unit, d.places, d.conditions, TSourcePos{}, TSourcePos{0, -1});

  // Simple declarations and records in source order, then the classes: a
  // record whose header names a class word is documented in both passes.
  for (const TDeclaration& decl : unit.Declarations) {
    if (decl.IsSimple())
      AddSimpleItem(d, unit_item, *decl.simple);
    else
      AddRecordItem(d, unit_item, *decl.type);
  }
  for (const TDeclaration& decl : unit.Declarations)
    if (!decl.IsSimple()) AddClassItem(d, unit_item, *decl.type);
  if (undescribed && unit_item->Children.empty()) read.UnitItem.reset();
}

TUnitRead ReadUnitItems(const std::string& relative_path, const Settings& settings,
                        const SourceReader& reader, const DescriptionFiles* descriptions) {
  TUnitRead read;
  TSourceUnit unit;
  if (ReadListedUnit(unit, reader, settings.SourcePath, relative_path, read))
    ReadUnitItemsOf(unit, relative_path, settings, reader, read, descriptions);
  return read;
}

bool HasClassicUnitComment(const std::string& relative_path, const Settings& settings,
                           const SourceReader& reader) {
  TSourceUnit unit;
  if (!LoadUnitFile(unit, reader, settings.SourcePath + relative_path)) return false;
  std::string ext = LowerText(FileExtPart(relative_path));
  int after_header = 0;
  if (!ReadHeader(unit, relative_path, ext, after_header)) return false;
  TTextList lines;
  return CommentFrom(unit, after_header, DeclShape::kPlain, settings.SpecialChar, lines, nullptr,
                     true);
}

void AddUnitRead(Library& library, TReadRecord& record, int index, TUnitRead& read) {
  for (const auto& [path, time] : read.IncludedFiles) record.IncludedFiles.emplace(path, time);
  if (index >= 0 && read.Source) {
    auto& reads = record.SourceReads;
    if (reads.size() <= static_cast<size_t>(index)) reads.resize(static_cast<size_t>(index) + 1);
    reads[static_cast<size_t>(index)] = *read.Source;
  }
  for (auto& anchor : read.TopicAnchors) library.TopicAnchors.push_back(std::move(anchor));
  read.TopicAnchors.clear();
  if (read.UnitItem) library.Units.push_back(std::move(read.UnitItem));
}

}  // namespace scrivane
