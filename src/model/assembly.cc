#include "model/assembly.h"

#include <utility>
#include <vector>

#include "model/comment_rule.h"
#include "model/decl_text.h"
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

// What the reading of one unit works with.
struct UnitReader {
  TSourceUnit& unit;
  char special;  // the special character of the documentation comments
  TTopicAnchors* anchors;
  const TConditions* conditions;  // of the unit's interface
};

// The description of a declaration that ends before `end`, or none.
std::unique_ptr<TTextList> Described(UnitReader& r, TSourcePos end, DeclShape shape,
                                     bool* bang = nullptr) {
  auto lines = std::make_unique<TTextList>();
  if (!DescribingComment(r.unit, end, shape, r.special, *lines, bang)) return nullptr;
  return lines;
}

// A nested declaration is named TOuter.TInner; its text names it so too.
std::string QualifiedText(const std::string& name, const std::string& text) {
  size_t dot = name.rfind('.');
  if (dot == std::string::npos) return text;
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
  return QualifiedText(t.Name, DeclarationText(unit, t.StartPos, to));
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
void AddTasks(UnitReader& r, TDocItem* item, const TTypeDecl& t) {
  CommentFrom(r.unit, t.EndPos.Line + 1, DeclShape::kPlain, r.special, item->Tasks);
}

void AddSimpleItem(UnitReader& r, TDocItem* unit_item, const TMemberDecl& d) {
  ItemKind kind = UnitItemKind(d.Kind);
  DeclShape shape = d.Kind == DeclKind::kRoutine ? DeclShape::kRoutine : DeclShape::kPlain;
  std::unique_ptr<TTextList> description = Described(r, d.EndPos, shape);
  if (!description || kind == ItemKind::kNone) return;
  TDocItem* item =
      NewDocItem(unit_item, kind, d.Name, std::move(description),
                 QualifiedText(d.Name, DeclarationText(r.unit, d)), nullptr, r.anchors);
  item->Keyword = d.Keyword;
  PlaceDeclaration(item, r.unit, r.conditions, d.StartPos, d.EndPos);
}

// The description of a class or record: the comment after its header.
std::unique_ptr<TTextList> HeaderDescription(UnitReader& r, const TTypeDecl& t,
                                             bool* bang = nullptr) {
  auto lines = std::make_unique<TTextList>();
  if (!CommentFrom(r.unit, t.HeaderEnd.Line + 1, DeclShape::kPlain, r.special, *lines, bang))
    return nullptr;
  return lines;
}

// The member table of a record: one row per line of its members' code, with
// the text after a "//" on the line and the documentation comment that
// begins on the line after it.
void AddRecordRows(UnitReader& r, TDocItem* item, const TTypeDecl& t) {
  if (t.Members.empty()) return;
  TTextList raw;
  TTextList code;
  for (int line = t.Members.front()->StartPos.Line; line < t.EndPos.Line; ++line) {
    raw.Append(r.unit.Lines.ItemText(line));
    code.Append(CleanLine(r.unit, line));
  }
  for (int j = 0; j < code.Count(); ++j) {
    TRecordRow row;
    row.Code = TrimText(code.ItemText(j));
    if (row.Code.empty()) continue;
    std::string w = TrimText(raw.ItemText(j));
    int slashes = TextPos(w, "//");
    row.HasNote = w != row.Code && slashes > 0;
    if (row.HasNote) row.Note = TrimText(TextFrom(w, slashes + 2));
    if (j < raw.Count() - 1) row.HasComment = CommentAtLine(raw, j + 1, r.special, row.Comment);
    item->Rows.push_back(std::move(row));
  }
}

void AddRecordItem(UnitReader& r, TDocItem* unit_item, const TTypeDecl& t) {
  std::unique_ptr<TTextList> description = HeaderDescription(r, t);
  if (!description) return;
  if (t.HasClassFeatures || t.IsHelper) return;  // documented as a class
  if (!SameTextAscii(TextTail(CleanLine(r.unit, t.StartPos.Line), 6), "record")) return;
  TDocItem* item = NewDocItem(unit_item, ItemKind::kRecord, t.Name, std::move(description),
                              TypeHeaderText(r.unit, t), nullptr, r.anchors);
  PlaceDeclaration(item, r.unit, r.conditions, t.StartPos, t.EndPos);
  AddRecordRows(r, item, t);
  ExtractMembers(item, t, r.unit, r.special, r.anchors, r.conditions);
  AddTasks(r, item, t);
}

void AddClassItem(UnitReader& r, TDocItem* unit_item, const TTypeDecl& t) {
  bool bang = false;
  std::unique_ptr<TTextList> description = HeaderDescription(r, t, &bang);
  if (!description) return;
  std::string header = TypeHeaderText(r.unit, t);
  if (!DocumentedAsClass(t, header)) return;
  TDocItem* item = NewDocItem(unit_item, ItemKind::kClass, t.Name, std::move(description), header,
                              nullptr, r.anchors);
  item->Bang = bang;
  item->Ancestor = t.Ancestor;
  item->TypeParams = t.TypeParams;
  PlaceDeclaration(item, r.unit, r.conditions, t.StartPos, t.EndPos);
  ExtractMembers(item, t, r.unit, r.special, r.anchors, r.conditions);
  AddTasks(r, item, t);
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

// Reads the unit's include files in place and notes which were read and
// which could not be.
void ReadIncludes(TSourceUnit& unit, const SourceReader& reader, const std::string& source_path,
                  TUnitRead& read) {
  TIncludeResult included = ExpandIncludes(unit, reader, source_path);
  for (std::string& warning : included.Warnings) read.Warnings.push_back(std::move(warning));
  for (const TIncludedFile& file : included.Files) read.IncludedFiles.emplace(file.Path, file.Time);
}

}  // namespace

void ReadUnitItemsOf(TSourceUnit& unit, const std::string& relative_path, const Settings& settings,
                     const SourceReader& reader, TUnitRead& read) {
  std::string ext = LowerText(FileExtPart(relative_path));
  int after_header = 0;
  if (!ReadHeader(unit, relative_path, ext, after_header)) return;
  ReadIncludes(unit, reader, settings.SourcePath, read);
  // The conditions of declarations, which only the modern pages show (the
  // scan costs a reading of the interface), come before the split groups
  // are read by one branch each, which blanks the others in the cleaned
  // lines.
  TConditions conditions;
  if (settings.Theme == PageTheme::kModern) conditions = ConditionsOfInterface(unit);
  ReadSplitConditionals(unit);
  // An include before the header's end moves it.
  if (!ReadHeader(unit, relative_path, ext, after_header)) return;
  bool bang = false;
  auto description = std::make_unique<TTextList>();
  if (!CommentFrom(unit, after_header, DeclShape::kPlain, settings.SpecialChar, *description,
                   &bang))
    return;

  ParseUnit(unit);
  UnitReader r{unit, settings.SpecialChar, &read.TopicAnchors, &conditions};
  TDocItem* unit_item = NewDocItem(nullptr, ItemKind::kUnit, unit.Name, std::move(description),
                                   "unit " + unit.Name, &read.UnitItem, r.anchors);
  unit_item->Bang = bang;
  unit_item->Uses = unit.Uses;
  unit_item->FileExt = ext;
  PlaceDeclaration(unit_item, unit, r.conditions, TSourcePos{}, TSourcePos{0, -1});

  // Simple declarations and records in source order, then the classes: a
  // record whose header names a class word is documented in both passes.
  for (const TDeclaration& d : unit.Declarations) {
    if (d.IsSimple())
      AddSimpleItem(r, unit_item, *d.simple);
    else
      AddRecordItem(r, unit_item, *d.type);
  }
  for (const TDeclaration& d : unit.Declarations)
    if (!d.IsSimple()) AddClassItem(r, unit_item, *d.type);
}

TUnitRead ReadUnitItems(const std::string& relative_path, const Settings& settings,
                        const SourceReader& reader) {
  TUnitRead read;
  TSourceUnit unit;
  if (ReadListedUnit(unit, reader, settings.SourcePath, relative_path, read))
    ReadUnitItemsOf(unit, relative_path, settings, reader, read);
  return read;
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
