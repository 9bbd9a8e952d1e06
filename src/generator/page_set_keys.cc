#include "generator/page_set_keys.h"

#include <cstdint>
#include <string_view>

#include "model/page_names.h"
#include "support/task_group.h"
#include "support/text.h"

namespace scrivane {

namespace {

std::string HexOf(uint64_t n) {
  static const char kDigits[] = "0123456789abcdef";
  std::string hex(16, '0');
  for (int i = 15; i >= 0; --i, n >>= 4) hex[static_cast<size_t>(i)] = kDigits[n & 15];
  return hex;
}

// Two 64-bit FNV-1a digests of different seeds, each piece preceded by its
// length, so that no two sequences of pieces run together.
class Digest {
 public:
  void Add(std::string_view text) {
    Number(text.size());
    for (char c : text) Byte(static_cast<unsigned char>(c));
  }
  void Number(uint64_t n) {
    for (int i = 0; i < 8; ++i) Byte(static_cast<unsigned char>(n >> (8 * i)));
  }
  void Lines(const TTextList& lines) {
    Number(static_cast<uint64_t>(lines.Count()));
    for (const std::string& line : lines.items) Add(line);
  }
  std::string Hex() const { return HexOf(a_) + HexOf(b_); }

 private:
  void Byte(unsigned char c) {
    a_ = (a_ ^ c) * 0x100000001b3ULL;
    b_ = (b_ ^ c) * 0x9e3779b97f4a7c15ULL;
  }
  uint64_t a_ = 0xcbf29ce484222325ULL;
  uint64_t b_ = 0x84222325cbf29ce4ULL;
};

void AddMarkup(Digest& d, const Markup& markup);

void AddNode(Digest& d, const MarkupNode& node) {
  d.Number(static_cast<uint64_t>(node.Kind));
  d.Number(static_cast<unsigned char>(node.MacroName));
  d.Add(node.Text);
  d.Number(node.Block ? 1 : 0);
  if (!node.Block) return;
  d.Number(node.Block->Code.size());
  for (const CodeLine& line : node.Block->Code) {
    d.Number(static_cast<uint64_t>(line.Kind));
    d.Add(line.Text);
    AddMarkup(d, line.Description);
  }
  AddMarkup(d, node.Block->Content);
  d.Lines(node.Block->SampleLines);
  d.Add(node.Block->PageName);
}

void AddMarkup(Digest& d, const Markup& markup) {
  d.Number(markup.size());
  for (const MarkupNode& node : markup) AddNode(d, node);
}

void AddOptionalMarkup(Digest& d, const std::unique_ptr<Markup>& markup) {
  d.Number(markup ? 1 : 0);
  if (markup) AddMarkup(d, *markup);
}

// Where another item is: what a link to it and its name show.
void AddReference(Digest& d, const TDocItem* item) {
  d.Number(item != nullptr ? 1 : 0);
  if (item == nullptr) return;
  d.Add(item->Name);
  d.Add(PageName(item));
}

// The item as the pages of its unit read it: every field, and its children.
void AddItem(Digest& d, const TDocItem& item) {
  d.Add(item.Name);
  d.Number(static_cast<uint64_t>(item.Kind));
  d.Add(item.DeclText);
  d.Number(item.Description ? 1 : 0);
  if (item.Description) d.Lines(*item.Description);
  d.Number(item.DocParsed ? 1 : 0);
  d.Number(item.Rows.size());
  for (const TRecordRow& row : item.Rows) {
    d.Add(row.Code);
    d.Number(static_cast<uint64_t>(row.Line));
    d.Number(row.HasNote ? 1 : 0);
    d.Add(row.Note);
    d.Number(row.HasComment ? 1 : 0);
    d.Lines(row.Comment);
    AddMarkup(d, row.NoteDoc);
    AddMarkup(d, row.CommentDoc);
    d.Number(row.Fields.size());
    for (const std::string& field : row.Fields) d.Add(field);
    AddOptionalMarkup(d, row.FieldDoc);
  }
  d.Number(item.IsProtected ? 1 : 0);
  d.Number(item.PropAccess);
  d.Lines(item.Uses);
  d.Add(item.FileExt);
  d.Add(item.Keyword);
  d.Add(item.TypeParams);
  d.Add(item.Ancestor);
  d.Lines(item.Tasks);
  AddReference(d, item.Prev);
  AddReference(d, item.Next);
  d.Number(item.Bang ? 1 : 0);
  d.Add(item.Condition);
  d.Add(item.File ? *item.File : std::string());
  d.Number(static_cast<uint64_t>(item.Line));
  d.Add(item.PageFile);
  d.Add(item.Anchor);
  AddReference(d, item.AncestorItem);
  AddMarkup(d, item.Doc);
  AddOptionalMarkup(d, item.TasksDoc);
  AddOptionalMarkup(d, item.DeclDoc);
  AddOptionalMarkup(d, item.InheritedDoc);
  d.Number(item.Children.size());
  for (const auto& child : item.Children) AddItem(d, *child);
}

// What the pages of every unit read of the library as a whole.
void AddSettings(Digest& d, const Settings& settings) {
  const TPageColors& c = settings.Colors;
  for (const std::string* colour :
       {&c.HLink, &c.VLink, &c.ALink, &c.BgColor, &c.TxColor, &c.HdColor, &c.Class, &c.Name,
        &c.ReservedWord, &c.String, &c.Comment, &c.Other})
    d.Add(*colour);
  d.Add(settings.Title);
  d.Number(static_cast<uint64_t>(settings.SpecialChar));
  d.Number(settings.UseWebdings ? 1 : 0);
  d.Number(settings.UseJavaScript ? 1 : 0);
  d.Number(settings.ReadComments ? 1 : 0);
  d.Number(settings.DocumentAll ? 1 : 0);
  d.Number(static_cast<uint64_t>(settings.Theme));
  d.Number(settings.IndexOnly ? 1 : 0);
}

// What the pages of other units read of this one: where it and its items
// are, and the whole of its classes, with their pictures.
void AddShape(Digest& d, const TDocItem& unit, const PageSink& sink) {
  d.Add(unit.Name);
  d.Add(unit.FileExt);
  AddReference(d, &unit);
  AddReference(d, unit.Prev);
  AddReference(d, unit.Next);
  d.Number(unit.Children.size());
  for (const auto& child : unit.Children) {
    const TDocItem& item = *child;
    if (item.Kind == ItemKind::kClass) {
      AddItem(d, item);
      // The picture beside its block, when the result folder has one.
      std::string base = LowerText(item.Name);
      d.Number(sink.HasFile(base + ".gif") ? 1 : 0);
      d.Number(sink.HasFile(base + ".jpg") ? 1 : 0);
      continue;
    }
    d.Number(static_cast<uint64_t>(item.Kind));
    d.Add(item.Name);
    d.Add(item.TypeParams);
    d.Add(PageName(&item));
    d.Number(item.Children.size());
    for (const auto& member : item.Children) {
      d.Add(member->Name);
      d.Add(PageName(member.get()));
    }
  }
}

}  // namespace

std::vector<std::string> PageSetKeys(const Settings& settings, const Library& library,
                                     const PageSink& sink, int threads) {
  // Each unit's own items and its shape on every core, then the library's
  // digest from the shapes in order, and each key from the two.
  const size_t n = library.Units.size();
  std::vector<std::string> own(n), shapes(n);
  TaskGroup group(threads, static_cast<int>(n), [&](int i) {
    const TDocItem& unit = *library.Units[static_cast<size_t>(i)];
    Digest items;
    AddItem(items, unit);
    own[static_cast<size_t>(i)] = items.Hex();
    Digest shape;
    AddShape(shape, unit, sink);
    shapes[static_cast<size_t>(i)] = shape.Hex();
  });
  group.Wait();
  Digest whole;
  AddSettings(whole, settings);
  whole.Number(n);
  for (const std::string& shape : shapes) whole.Add(shape);
  whole.Number(library.TopicAnchors.size());
  for (const TTopicAnchor& topic : library.TopicAnchors) {
    whole.Add(topic.Name);
    whole.Add(topic.Title);
    AddReference(whole, topic.Unit);
    AddReference(whole, topic.Class);
    AddReference(whole, topic.Item);
  }
  const std::string library_key = whole.Hex();
  std::vector<std::string> keys;
  keys.reserve(n);
  for (const std::string& items : own) {
    Digest d;
    d.Add(library_key);
    d.Add(items);
    keys.push_back(d.Hex());
  }
  return keys;
}

}  // namespace scrivane
