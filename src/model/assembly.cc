#include "model/assembly.h"

#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/decl_text.h"
#include "model/doc_comment.h"
#include "model/lookup.h"
#include "model/members.h"
#include "model/run_state.h"
#include "pascal/conditionals.h"
#include "pascal/tokenizer.h"
#include "pascal/unit_parser.h"
#include "support/files.h"
#include "support/named_node.h"
#include "support/program_state.h"
#include "support/text.h"
#include "support/warnings.h"

namespace scrivane {

namespace {

// The routine variant of the comment search: a documentation comment counts
// until the search passes a line that follows a line with a ")" in its code
// (the end of a parameter list).
bool FindRoutineComment(TSourceUnit& unit, int start) {
  for (int line = start < 0 ? 0 : start; line < unit.Lines.Count(); ++line) {
    if (BeginsDocComment(unit.Lines.ItemText(line))) return true;
    if (line > 0 && CharPos(TrimText(CleanLine(unit, line - 1)), ')') != -1) return false;
  }
  return false;
}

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

std::unique_ptr<TTextList> CommentFrom(TSourceUnit& unit, int line, bool* bang = nullptr) {
  auto list = std::make_unique<TTextList>();
  bool mark = CollectComment(*list, unit, line);
  if (bang) *bang = mark;
  return list;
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

void AddTasks(TDocItem* item, TSourceUnit& unit, const TTypeDecl& t) {
  int after = t.EndPos.Line + 1;
  if (FindDocComment(unit, after)) CollectComment(item->Tasks, unit, after);
}

void AddSimpleItem(TDocItem* unit_item, TSourceUnit& unit, const TMemberDecl& d,
                   TTopicAnchors* anchors) {
  int after = d.EndPos.Line + 1;
  bool found =
      d.Kind == DeclKind::kRoutine ? FindRoutineComment(unit, after) : FindDocComment(unit, after);
  if (!found) return;
  ItemKind kind = UnitItemKind(d.Kind);
  if (kind == ItemKind::kNone) return;
  TDocItem* item = NewDocItem(unit_item, kind, d.Name, CommentFrom(unit, after),
                              QualifiedText(d.Name, DeclarationText(unit, d)), nullptr, anchors);
  item->Keyword = d.Keyword;
  item->TypeParams = d.TypeParams;
}

void AddRecordItem(TDocItem* unit_item, TSourceUnit& unit, const TTypeDecl& t,
                   TTopicAnchors* anchors) {
  int after_header = t.HeaderEnd.Line + 1;
  if (!FindDocComment(unit, after_header)) return;
  if (t.HasClassFeatures || t.IsHelper) return;  // documented as a class
  // The header's line ends with "record"; a record without members on one
  // line ("X = record end;") is a whole declaration as well.
  const bool one_line = t.IsRecord && t.Members.empty() && t.EndPos.Line == t.StartPos.Line;
  if (!one_line && !SameTextAscii(TextTail(CleanLine(unit, t.StartPos.Line), 6), "record")) return;
  TDocItem* item = NewDocItem(unit_item, ItemKind::kRecord, t.Name, CommentFrom(unit, after_header),
                              TypeHeaderText(unit, t), nullptr, anchors);
  item->TypeParams = t.TypeParams;
  if (!t.Members.empty()) {
    for (int line = t.Members.front()->StartPos.Line; line < t.EndPos.Line; ++line) {
      item->MemberLines.Append(unit.Lines.ItemText(line));
      item->MemberCode.Append(CleanLine(unit, line));
    }
  }
  ExtractMembers(item, t, unit, anchors);
  // After a record of one line, the comment that follows is its description.
  if (!one_line) AddTasks(item, unit, t);
}

void AddClassItem(TDocItem* unit_item, TSourceUnit& unit, const TTypeDecl& t,
                  TTopicAnchors* anchors) {
  int after_header = t.HeaderEnd.Line + 1;
  if (!FindDocComment(unit, after_header)) return;
  std::string header = TypeHeaderText(unit, t);
  if (!DocumentedAsClass(t, header)) return;
  bool bang = false;
  auto description = CommentFrom(unit, after_header, &bang);
  TDocItem* item = NewDocItem(unit_item, ItemKind::kClass, t.Name, std::move(description), header,
                              nullptr, anchors);
  item->Bang = bang;
  item->Ancestor = t.Ancestor;
  item->TypeParams = t.TypeParams;
  ExtractMembers(item, t, unit, anchors);
  AddTasks(item, unit, t);
}

// Places a class item under a tree node and appends it to the Prev/Next
// chain that ends at `prev`.
void PlaceClass(TDocItem* c, TNamedNode* parent, TDocItem*& prev) {
  TNamedNode* node = NewTreeNode(parent, c->Name);
  node->Data = c;
  c->Mark = true;
  c->TreeNode = node;
  if (prev) {
    prev->Next = c;
    c->Prev = prev;
  }
  prev = c;
}

// Loads the file of a file-list entry and notes what was seen: the time of
// the text read, which the configuration save records, or that the file
// could not be read, which is told (and which leaves it out of the record,
// so the next start tries again).
bool ReadListedUnit(TSourceUnit& unit, const SourceReader& reader, const std::string& relative_path,
                    TUnitRead& read) {
  const std::string path = Program().SourcePath + relative_path;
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
void ReadIncludes(TSourceUnit& unit, const SourceReader& reader, TUnitRead& read) {
  TIncludeResult included = ExpandIncludes(unit, reader, Program().SourcePath);
  for (std::string& warning : included.Warnings) read.Warnings.push_back(std::move(warning));
  read.MissingIncludes = std::move(included.Missing);
  for (const TIncludedFile& file : included.Files) read.IncludedFiles.emplace(file.Path, file.Time);
}

}  // namespace

void ReadUnitItemsOf(TSourceUnit& unit, const SourceReader& reader,
                     const std::string& relative_path, TUnitRead& read) {
  std::string ext = LowerText(FileExtPart(relative_path));
  int after_header = 0;
  if (!ReadHeader(unit, relative_path, ext, after_header)) return;
  ReadIncludes(unit, reader, read);
  ReadSplitConditionals(unit);
  // An include before the header's end moves it.
  if (!ReadHeader(unit, relative_path, ext, after_header)) return;
  if (!FindDocComment(unit, after_header)) return;

  ParseUnit(unit);
  for (std::string& warning : unit.Warnings) read.Warnings.push_back(std::move(warning));
  bool bang = false;
  auto description = CommentFrom(unit, after_header, &bang);
  TTopicAnchors* anchors = &read.TopicAnchors;
  TDocItem* unit_item = NewDocItem(nullptr, ItemKind::kUnit, unit.Name, std::move(description),
                                   "unit " + unit.Name, &read.UnitItem, anchors);
  unit_item->Bang = bang;
  unit_item->Uses = unit.Uses;
  unit_item->FileExt = ext;

  // Simple declarations and records in source order, then the classes: a
  // record whose header names a class word is documented in both passes.
  for (const TDeclaration& d : unit.Declarations) {
    if (d.IsSimple())
      AddSimpleItem(unit_item, unit, *d.simple, anchors);
    else
      AddRecordItem(unit_item, unit, *d.type, anchors);
  }
  for (const TDeclaration& d : unit.Declarations)
    if (!d.IsSimple()) AddClassItem(unit_item, unit, *d.type, anchors);
}

TUnitRead ReadUnitItems(int index, const SourceReader& reader) {
  TUnitRead read;
  const TFileList& files = Program().FileList;
  std::string path;
  if (index >= 0 && static_cast<size_t>(index) < files.size())
    path = files[static_cast<size_t>(index)].Path;
  TSourceUnit unit;
  if (ReadListedUnit(unit, reader, path, read)) ReadUnitItemsOf(unit, reader, path, read);
  return read;
}

void AddUnitRead(int index, TUnitRead&& read) {
  RunState& run = Run();
  for (const std::string& warning : read.Warnings) ShowWarning(warning);
  for (const auto& [path, time] : read.IncludedFiles) run.IncludedFiles.emplace(path, time);
  for (TMissingInclude& missing : read.MissingIncludes) {
    auto [at, added] =
        run.MissingIncludeIndex.emplace(LowerText(missing.Name), run.MissingIncludes.size());
    if (added)
      run.MissingIncludes.push_back({std::move(missing.Name), std::move(missing.Including), 0});
    ++run.MissingIncludes[at->second].Count;
  }
  if (index >= 0 && read.Source) {
    auto& reads = run.SourceReads;
    if (reads.size() <= static_cast<size_t>(index)) reads.resize(static_cast<size_t>(index) + 1);
    reads[static_cast<size_t>(index)] = *read.Source;
  }
  for (auto& anchor : read.TopicAnchors) run.TopicAnchors.push_back(std::move(anchor));
  if (read.UnitItem) {
    run.UnitItems.push_back(std::move(read.UnitItem));
    ++run.ItemsVersion;
  }
}

void TellMissingIncludes() {
  RunState& run = Run();
  for (const RunState::MissingInclude& m : run.MissingIncludes)
    ShowWarning(m.FirstIncluding + ": include file '" + m.Name + "' not found" +
                (m.Count > 1 ? ", " + IntToText(m.Count) + " times in all" : ""));
  run.MissingIncludes.clear();
  run.MissingIncludeIndex.clear();
}

void BuildUnitItemsOf(TSourceUnit& unit, const SourceReader& reader,
                      const std::string& relative_path) {
  TUnitRead read;
  ReadUnitItemsOf(unit, reader, relative_path, read);
  AddUnitRead(-1, std::move(read));
}

void BuildUnitItems(int index, const SourceReader& reader) {
  AddUnitRead(index, ReadUnitItems(index, reader));
}

void OrderUnits(const std::function<void(TDocItem*)>& on_chosen) {
  auto& units = Run().UnitItems;
  size_t n = units.size();
  // outstanding[i]: the names in unit i's Uses that name a unit not chosen
  // yet; users[j]: one entry per such name naming unit j. Choosing a unit
  // lowers the counts of its users, and the ordered set yields the first
  // unit with the smallest count, as a scan in UnitItems order would.
  std::vector<size_t> outstanding(n, 0);
  std::vector<std::vector<size_t>> users(n);
  std::unordered_map<const TDocItem*, size_t> position;
  for (size_t i = 0; i < n; ++i) {
    units[i]->Mark = false;
    position.emplace(units[i].get(), i);
  }
  for (size_t i = 0; i < n; ++i) {
    for (const std::string& name : units[i]->Uses.items) {
      TDocItem* used = FindUnitItem(name);
      if (!used) continue;
      ++outstanding[i];
      users[position[used]].push_back(i);
    }
  }
  std::set<std::pair<size_t, size_t>> waiting;  // (outstanding count, index)
  for (size_t i = 0; i < n; ++i) waiting.emplace(outstanding[i], i);

  TDocItem* prev = nullptr;
  while (!waiting.empty()) {
    size_t best = waiting.begin()->second;
    waiting.erase(waiting.begin());
    TDocItem* chosen = units[best].get();
    chosen->Mark = true;
    if (prev) {
      prev->Next = chosen;
      chosen->Prev = prev;
    }
    prev = chosen;
    for (size_t user : users[best]) {
      if (units[user]->Mark) continue;
      waiting.erase({outstanding[user], user});
      waiting.emplace(--outstanding[user], user);
    }
    if (on_chosen) on_chosen(chosen);
  }
}

void BuildClassTree() {
  RunState& run = Run();
  run.ClassTreeRoot = NewRootNode("");
  TNamedNode* root = run.ClassTreeRoot.get();
  TDocItem* prev = nullptr;

  // Roots: classes without a documented ancestor. The links of an earlier
  // tree are cleared first, since its nodes are gone.
  for (const auto& unit : run.UnitItems) {
    for (const auto& child : unit->Children) {
      TDocItem* c = child.get();
      c->Mark = false;
      if (c->Kind != ItemKind::kClass) continue;
      c->TreeNode = nullptr;
      c->Prev = c->Next = nullptr;
      TDocItem* ancestor = c->Ancestor.empty() ? nullptr : FindAncestorItem(c->Ancestor);
      if (!ancestor) PlaceClass(c, root, prev);
    }
  }
  // Descendants, pass after pass, each under the first documented class of
  // its ancestor's name. A pass that places nothing ends the passes: the
  // classes still waiting then belong to an ancestor cycle and stay out of
  // the tree and the chain.
  bool again = true;
  while (again) {
    again = false;
    bool placed = false;
    for (const auto& unit : run.UnitItems) {
      for (const auto& child : unit->Children) {
        TDocItem* c = child.get();
        if (c->Kind != ItemKind::kClass || c->Mark || c->Ancestor.empty()) continue;
        TDocItem* ancestor = FindAncestorItem(c->Ancestor);
        if (ancestor && ancestor->TreeNode) {
          PlaceClass(c, ancestor->TreeNode, prev);
          placed = true;
        } else {
          again = true;
        }
      }
    }
    if (!placed) break;
  }
}

}  // namespace scrivane
