// The class tree outline. A node whose children all are leaves is written in
// the leaf form: one visible table of plain rows. Any other node is written
// in the folding form, whose glyphs call the index script's doOutline(); its
// table starts hidden below level 1. The outermost table also marks its
// first row (FirstClassNode) and ends with the LastClassNode row.
#include "output/classic/class_tree.h"

#include <vector>

#include "model/doc_item.h"
#include "output/classic/links.h"

namespace scrivane {

namespace {

constexpr const char* kVisibleTable =
    "<table dynoutline border=0 cellpadding=0 cellspacing=0 width=\"100%\">";
constexpr const char* kHiddenTable =
    "<table dynoutline border=0 cellpadding=0 cellspacing=0 width=\"100%\" "
    "style=\"display:none\">";
constexpr const char* kFirstNodeCell = "  <td valign=baseline width=16 id=\"FirstClassNode\">";
constexpr const char* kPlainCell = "  <td valign=baseline width=16>";

enum class Glyph { kFoldable, kFoldingLeaf, kLeafForm };

const char* GlyphLine(bool webdings, Glyph glyph) {
  if (webdings) {
    switch (glyph) {
      case Glyph::kFoldable:
        return "<font face=\"Webdings\" onClick=\"doOutline();\">&#99;</font>&nbsp;&nbsp;</td>";
      case Glyph::kFoldingLeaf:
        return "<font face=\"Webdings\">&#110;</font>&nbsp;&nbsp;</td>";
      case Glyph::kLeafForm:
        return "  <font face=\"Webdings\">&#110;</font>&nbsp;&nbsp;</td>";
    }
  }
  if (glyph == Glyph::kFoldable)
    return "  <img src=\"bullet.gif\" width=8 height=8 align=baseline hspace=2 "
           "onClick=\"doOutline();\"></td>";
  return "  <img src=\"roundbul.gif\" width=8 height=8 align=baseline hspace=2></td>";
}

// A node is written in the folding form when it has grandchildren: its
// number of descendants differs from its number of children exactly when
// one of its children has children of its own.
bool HasGrandchildren(const TNamedNode* node) {
  for (int i = 0; i < ChildCount(node); ++i)
    if (ChildCount(ChildAt(node, i)) > 0) return true;
  return false;
}

// One table being written: its node and level, the next child to write, and
// its depth (the tree depth is 1 for the outermost table and grows by one
// per nesting, as the node's level does).
struct OpenTable {
  const TNamedNode* node;
  int level;
  int next_child;
  int tree_depth;
  bool folding;
};

void OpenTableFor(TTextList& out, std::vector<OpenTable>& open, const TNamedNode* node) {
  int depth = open.empty() ? 1 : open.back().tree_depth + 1;
  int level = open.empty() ? Level(node) : open.back().level + 1;
  bool folding = HasGrandchildren(node);
  out.Append(folding && level > 1 ? kHiddenTable : kVisibleTable);
  open.push_back({node, level, 0, depth, folding});
}

void CloseTable(TTextList& out, const OpenTable& table) {
  if (table.folding && table.tree_depth == 1)
    out.Append("  <tr><td width=16 id=\"LastClassNode\" style=\"display:none\">&nbsp;</td><td>");
  out.Append("</table>");
}

void CloseRow(TTextList& out) {
  out.Append("  </td>");
  out.Append("</tr>");
}

}  // namespace

// The nesting is kept on an explicit stack rather than in recursion, so that
// a long chain of descendants cannot exhaust the call stack.
void WriteClassTree(const Settings& settings, TTextList& out, const TNamedNode* node) {
  if (node == nullptr) return;
  std::vector<OpenTable> open;
  OpenTableFor(out, open, node);
  while (!open.empty()) {
    OpenTable& table = open.back();
    if (table.next_child >= ChildCount(table.node)) {
      CloseTable(out, table);
      open.pop_back();
      if (!open.empty()) CloseRow(out);  // the row that held the nested table
      continue;
    }
    int i = table.next_child++;
    const TNamedNode* child = ChildAt(table.node, i);
    const auto* item = static_cast<const TDocItem*>(child->Data);
    if (item == nullptr) continue;  // skipped with its subtree
    bool has_children = ChildCount(child) > 0;
    out.Append("<tr>");
    out.Append(table.folding && table.tree_depth == 1 && i == 0 ? kFirstNodeCell : kPlainCell);
    if (!table.folding)
      out.Append(GlyphLine(settings.UseWebdings, Glyph::kLeafForm));
    else
      out.Append(
          GlyphLine(settings.UseWebdings, has_children ? Glyph::kFoldable : Glyph::kFoldingLeaf));
    out.Append("  <td valign=top width=\"*\">");
    std::string label = item->Bang ? "<b>" + item->Name + "</b>" : item->Name;
    out.Append("  <a href=" + PageName(item) + ">" + label + "</a>");
    if (has_children)
      OpenTableFor(out, open, child);  // `table` is not used after this
    else
      CloseRow(out);
  }
}

}  // namespace scrivane
